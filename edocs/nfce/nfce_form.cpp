/*
 * Takes one consumer invoice from its stored data to an authorised, printed receipt. A send
 * reserves the invoice, builds the document, signs and validates it, submits it as a batch and,
 * after a wait, asks for the result by receipt number; a status query joins that path at the
 * receipt step. NumeroNFSaida names the invoice throughout, and ParametroWS must have filled
 * parametros_ before anything is signed, sent or given a consult URL. xmlAssinado_, tempoMedio_
 * and tentativa_ carry the signed text, the authority's mean time and the query count between
 * steps. Printing starts from the stored XML and is refused unless the invoice is authorised.
 */
#include "nfce_form.h"

#include "nfce_document.h"
#include "nfce_receipt.h"

#include "core/access/form_launcher.h"
#include "core/config/deployment.h"
#include "core/data/connection.h"
#include "core/data/query.h"
#include "core/kernel/main_data_module.h"
#include "core/kernel/query_helpers.h"
#include "core/kernel/working_context.h"
#include "core/report/report_page.h"
#include "core/ui/dialogs.h"
#include "edocs/component/nfe_util.h"
#include "invoicing/nfe/emission_form.h"
#include "invoicing/nfe/off_screen.h"
#include "invoicing/nfe/transmission.h"
#include "invoicing/invoice_records.h"

#include <algorithm>

#include <QComboBox>
#include <QFileInfo>
#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStatusBar>
#include <QVBoxLayout>

namespace {

Connection &conexao() { return VIVudorov->CONEXAO; }

// the receipt queries one send makes of a batch in processing
constexpr int kTentativas = 10;
// Stands in when the mean time of the reply is empty, not a number, zero or negative.
constexpr int kEsperaPadraoSegundos = 3;
// Upper limit of one wait: a mean time of 45 still waits 30 seconds.
constexpr int kEsperaMaximaSegundos = 30;

// No caller here passes false for leitura, so the fields made by it change through code alone and
// the user cannot type into them.
QLineEdit *edit(QWidget *pai, const char *nome, bool leitura = true)
{
    auto *e = new QLineEdit(pai);
    e->setObjectName(QString::fromLatin1(nome));
    e->setReadOnly(leitura);
    return e;
}

QPlainTextEdit *oculto(QWidget *pai, const char *nome)
{
    auto *e = new QPlainTextEdit(pai);
    e->setObjectName(QString::fromLatin1(nome));
    e->setVisible(false);
    return e;
}

// Codes that leave the invoice without a final answer. Transmitir refuses a new send on any of the
// three, and consultar stores them all as 105.
bool emProcessamento(int codigo) { return codigo == 103 || codigo == 104 || codigo == 105; }
// Both codes are stored as kNFeAutorizada, so the other checks in the form compare with that one
// value.
bool autorizada(int codigo) { return codigo == 100 || codigo == 150; }
bool denegada(int codigo) { return codigo == 301 || codigo == 302; }

// what the receipt needs of the invoice beyond its NF-e state
struct ExtrasNFCe {
    QString url, dhRecibo;
    int pedido = 0;
};
// When the query does not open on a row, the defaults come back: empty texts and order 0. A NULL
// column also reads as empty text, and toInt turns an empty PEDIDO into 0. The two values follow
// the order of the placeholders, company first.
ExtrasNFCe lerExtras(int empresa, int numero)
{
    ExtrasNFCe e;
    Query q(&conexao());
    q.setSQL(QStringLiteral("SELECT NFCE_URL, NFCE_DHEMISSAO, PEDIDO FROM NF_SAIDA WHERE EMPRESA = :EMPRESA AND "
                            "NUMERO = :NUMERO"));
    if (!AbrirConsultaSQL(q, {empresa, numero}))
        return e;
    auto texto = [&q](const char *c) {
        const QVariant v = q.value(QString::fromLatin1(c));
        return dbvalue::isNull(v) ? QString() : dbvalue::toString(v).trimmed();
    };
    e.url = texto("NFCE_URL");
    e.dhRecibo = texto("NFCE_DHEMISSAO");
    e.pedido = texto("PEDIDO").toInt();
    return e;
}

// gives the invoice back at the end of the send or query that took it
struct DevolverEnvio {
    QString marca;
    int numero;
    ~DevolverEnvio()
    {
        // A destructor is noexcept by default, so an exception leaving it would end the program; a
        // failed release is therefore swallowed.
        try {
            LiberarEnvioNFe(conexao(), EmpresaAtual, numero, marca);
        } catch (...) {
            // a mark left behind lapses by itself (kValidadeEnvioNFeSegundos)
        }
    }
};

// Shown until a send fills in a receipt time. gravarAutorizacao compares the field with this same
// constant to learn that no time is known, so the text must not be changed in one place only.
constexpr char kSemRecibo[] = "00/00/0000 - 00:00";

const QString kNaoAutorizado = QStringLiteral("Cupom fiscal eletrônico ainda não foi transmitido/autorizado !!!");

} // namespace

QString PastaXMLNFCe()
{
    // absolutePath drops the trailing separator, so one is put back; callers append a bare file
    // name to the result.
    return QDir(Deployment::current().mapDriveC(QStringLiteral("c:\\xml\\"))).absolutePath() + QLatin1Char('/');
}

QString ArquivoNFCeTermica(int nf)
{
    // Pads to seven digits with zeros: 1234 gives NFCe0001234.xml. Seven is a minimum width, so a
    // longer number is kept whole.
    return PastaXMLNFCe() + QStringLiteral("NFCe%1.xml").arg(nf, 7, 10, QLatin1Char('0'));
}

// Builds all the controls in code. The visible ones go into layouts; the hidden ones are only
// children of the form and hold working texts between steps.
TfrmNFCe::TfrmNFCe(QWidget *parent) : Form(parent)
{
    setObjectName(QStringLiteral("frmNFCe"));
    setCaption(QStringLiteral("NFCe"));
    setKeyPreview(true);
    setWindowState(windowState() | Qt::WindowMaximized);

    auto *raiz = new QVBoxLayout(this);
    auto *sefaz = new QGroupBox(QStringLiteral("Secretaria Fazenda"), this);
    auto *campos = new QFormLayout(sefaz);
    txtNumero = edit(sefaz, "txtNumero");
    txtStatus = edit(sefaz, "txtStatus");
    txtRecibo = edit(sefaz, "txtRecibo");
    txtDHRecibo = edit(sefaz, "txtDHRecibo");
    txtDHRecibo->setText(QLatin1String(kSemRecibo));
    txtPedido = edit(sefaz, "txtPedido");
    campos->addRow(QStringLiteral("Número Lançamento"), txtNumero);
    campos->addRow(QStringLiteral("Status"), txtStatus);
    campos->addRow(QStringLiteral("Recibo"), txtRecibo);
    campos->addRow(QStringLiteral("Data/Hora"), txtDHRecibo);
    campos->addRow(QStringLiteral("Pedido"), txtPedido);
    // The letters after the ampersands differ for each button of the form (S, T, C, O, M, L, F).
    // Two buttons sharing a letter would make the shortcut ambiguous, and Qt would no longer click
    // either of them directly.
    cmdConsultarStatus = BotaoForm(sefaz, "cmdConsultarStatus", QStringLiteral("Consultar &Status"));
    campos->addRow(cmdConsultarStatus);
    qrCode = new QLabel(this);
    qrCode->setObjectName(QStringLiteral("qrCode"));
    qrCode->setMinimumSize(160, 160);
    pnl_tentativa = new QLabel(this);
    pnl_tentativa->setObjectName(QStringLiteral("pnl_tentativa"));
    auto *topo = new QHBoxLayout;
    topo->addWidget(sefaz, 1);
    topo->addWidget(qrCode);
    raiz->addLayout(topo);
    raiz->addWidget(pnl_tentativa);

    auto *barra = new QHBoxLayout;
    // every button by keyboard: Alt and the underlined letter
    cmdTransmitir = BotaoForm(this, "cmdTransmitir", QStringLiteral("&Transmittir"));
    cmdCertificado = BotaoForm(this, "cmdCertificado", QStringLiteral("Seleciona &Certificado Digital"));
    Button4 = BotaoForm(this, "Button4", QStringLiteral("Teste C&onexão "));
    cmdTermica = BotaoForm(this, "cmdTermica", QStringLiteral("NFCe - Impressora Tér&mica"));
    cmdLaser = BotaoForm(this, "cmdLaser", QStringLiteral("NFCe - Impressora &Lazer"));
    cmdFinalizar = BotaoForm(this, "cmdFinalizar", QStringLiteral("&Finalizar"));
    for (QPushButton *b : {cmdTransmitir, cmdCertificado, Button4, cmdTermica, cmdLaser, cmdFinalizar})
        barra->addWidget(b);
    raiz->addLayout(barra);

    mErro = new QPlainTextEdit(this);
    mErro->setObjectName(QStringLiteral("mErro"));
    mErro->setReadOnly(true);
    raiz->addWidget(mErro, 1);
    edResultado = edit(this, "edResultado");
    raiz->addWidget(edResultado);
    sb = new QStatusBar(this);
    sb->setObjectName(QStringLiteral("sb"));
    sb->setSizeGripEnabled(false);
    pnlTotais = new QLabel(sb);
    pnlTotais->setObjectName(QStringLiteral("pnlTotais"));
    sb->addWidget(pnlTotais, 1);
    raiz->addWidget(sb);

    rtfXML = oculto(this, "rtfXML");
    rtfAssinado = oculto(this, "rtfAssinado");
    rtfRetWS = oculto(this, "rtfRetWS");
    txtCaminho = edit(this, "txtCaminho");
    txtCaminho->setVisible(false);
    txtCertNome = edit(this, "txtCertNome");
    txtCertNome->setVisible(false);
    cbTpXML = new QComboBox(this);
    cbTpXML->setObjectName(QStringLiteral("cbTpXML"));
    // The schema's index is kept as item data, because ValidarXML finds its entry by that value
    // and not by its position in the list.
    for (const NFeUtil::Esquema &e : NFeUtil::Esquemas())
        cbTpXML->addItem(e.descricao, e.indice);
    cbTpXML->setVisible(false);
    tpDoc = new QComboBox(this);
    tpDoc->setObjectName(QStringLiteral("tpDoc"));
    tpDoc->addItem(QStringLiteral("Nota Fiscal eletrônica"), QStringLiteral("infNFe"));
    tpDoc->setVisible(false);

    connect(cmdTransmitir, &QPushButton::clicked, this, [this] { cmdTransmitirClick(); });
    connect(cmdConsultarStatus, &QPushButton::clicked, this, [this] { ConsultarStatus(); });
    connect(cmdCertificado, &QPushButton::clicked, this, [this] { SelecionarCertificado(); });
    connect(Button4, &QPushButton::clicked, this, [this] { Button4Click(); });
    connect(cmdLaser, &QPushButton::clicked, this, [this] { ImprimirNFCeLaser(); });
    connect(cmdTermica, &QPushButton::clicked, this, [this] { ImprimirNFCeTermica(); });
    connect(cmdFinalizar, &QPushButton::clicked, this, [this] { Close(); });
    resize(1024, 640);
}

// Defined here because the header only forward-declares NFeUtil, and unique_ptr needs the complete
// type to delete it.
TfrmNFCe::~TfrmNFCe() = default;

// Makes the component on first use and keeps it for the life of the form, so the emission form's
// settings are read once. The test and the creation take no lock, which is why the first call has
// to come before any work off the interface thread.
NFeUtil &TfrmNFCe::util()
{
    if (!util_)
        util_ = std::make_unique<NFeUtil>(TfrmSPEDNFe::AjustesAtuais(this));
    return *util_;
}

void TfrmNFCe::log(const QString &linha)
{
    mErro->appendPlainText(linha);
    // Paints the new line at once while a long step holds the interface thread. User input is left
    // out so that a click cannot start a second send in the middle of the current one.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void TfrmNFCe::FormShow()
{
    Form::FormShow();
    txtPedido->setText(QString::number(PedidoSelecionado));
    txtNumero->setText(QString::number(NumeroNFSaida));
    QDir().mkpath(PastaXMLNFCe());
    util(); // made here, on the interface thread: the calls off it find it made
    ParametroWS();
    mErro->setFocus();
}

// Reloads the settings and the stored state at each show, send, status query and A4 print, so
// changes made in the company's record are picked up without reopening the form. When the invoice
// is not found, the status and receipt fields keep what they had.
void TfrmNFCe::ParametroWS()
{
    rtfAssinado->clear();
    parametros_ = CarregarParametrosNFCe(conexao(), EmpresaAtual);
    if (parametros_.emissao.simplesSemFaixa)
        Dialogs::Warning(AvisoSimplesSemFaixa());
    // Puts the company's certificate back over a name picked by hand in SelecionarCertificado.
    txtCertNome->setText(parametros_.emissao.certificado);
    txtCaminho->setText(QDir::toNativeSeparators(PastaXMLNFCe()));
    const EstadoNFe nota = LerEstadoNFe(conexao(), EmpresaAtual, NumeroNFSaida);
    if (nota.encontrada) {
        txtRecibo->setText(nota.recibo);
        StatusNFCe = nota.status;
        txtStatus->setText(QString::number(StatusNFCe));
    }
}

void TfrmNFCe::cmdTransmitirClick()
{
    const int numero = txtNumero->text().trimmed().toInt();
    const EstadoNFe nota = LerEstadoNFe(conexao(), EmpresaAtual, numero);
    // An early answer from a plain read. Another station may still act after it, so the deciding
    // check is the reservation in Transmitir.
    if (nota.encontrada && nota.status == kNFeAutorizada) {
        Dialogs::Information(QStringLiteral("Cupom fiscal eletrônico já transmitido !"));
        return;
    }
    if (!nota.encontrada) {
        Dialogs::Information(QStringLiteral("Não localizada !"));
        return;
    }
    // Set only once the invoice is known to exist; the later steps read the working number and not
    // the field.
    NumeroNFSaida = numero;
    Transmitir();
}

// Runs the whole send in order, and each step returns early when it fails. The hold on the invoice
// spans everything from the reservation to the last receipt query, waits included.
void TfrmNFCe::Transmitir()
{
    ParametroWS();
    const int numero = NumeroNFSaida;
    // The outcomes other than Reservada leave before the releasing object exists, so they give
    // back no hold.
    const ReservaEnvioNFe reserva = ReservarEnvioNFe(conexao(), EmpresaAtual, numero, NomeTerminal);
    switch (reserva.resultado) {
    case ReservaEnvioNFe::Inexistente:
        Dialogs::Information(QStringLiteral("Não localizada !"));
        return;
    case ReservaEnvioNFe::Autorizada:
        Dialogs::Information(QStringLiteral("Transmissão já realizada !"));
        return;
    case ReservaEnvioNFe::EmEnvio:
        Dialogs::Information(QStringLiteral("Esta NFCe está sendo enviada neste momento pela estação %1 !!!")
                                 .arg(reserva.estacao));
        return;
    case ReservaEnvioNFe::SemChave:
        Dialogs::Information(QStringLiteral("Falta Chave de Acesso !!!"));
        return;
    case ReservaEnvioNFe::Reservada:
        break;
    }
    // Must stay a named local: its destructor releases the invoice at each return below and also
    // when an exception passes through.
    const DevolverEnvio devolver{reserva.marca, numero};

    // Looks at the status from before the reservation. A batch still in processing already has its
    // receipt, and sending again would submit the same invoice twice.
    if (emProcessamento(reserva.antes.status)) {
        Dialogs::Information(QStringLiteral("Utilize o procedimento consultar recibo !"));
        return;
    }
    mErro->clear();
    pnlTotais->clear();
    log(QStringLiteral("Aguarde..."));
    const DocumentoNFCe documento =
        MontarDocumentoNFCe(conexao(), EmpresaAtual, numero, OpcoesDocumentoNFCe{PastaXMLNFCe(), {}, UsuarioAtual});
    pnlTotais->setText(documento.painelTotais);
    // The messages have two roles: when no document was made they are the reasons and are shown as
    // warnings; when one was made they are only logged.
    if (!documento.gerado) {
        for (const QString &m : documento.mensagens)
            Dialogs::Warning(m);
        return;
    }
    for (const QString &m : documento.mensagens)
        log(m);
    // Counts the first receipt query in advance. With kTentativas at 10, ConsultarRecibo asks at
    // counts 1 to 10 and stops after the tenth, so one send makes ten queries at most.
    tentativa_ = 1;
    QFile arquivo(documento.arquivo);
    if (!arquivo.open(QIODevice::ReadOnly))
        return;
    rtfXML->setPlainText(QString::fromUtf8(arquivo.readAll()));
    log(QStringLiteral("Validando Nota Fiscal"));
    if (!ValidarXML())
        return;
    log(QStringLiteral("Validação OK !"));
    if (!EnviarNFE(xmlAssinado_))
        return;
    // The mean time arrives as text. "5" waits 5000 ms, "" or "0" falls back to 3000 ms, and "45"
    // is cut to 30000 ms.
    bool ok = false;
    int espera = tempoMedio_.trimmed().toInt(&ok);
    if (!ok || espera <= 0)
        espera = kEsperaPadraoSegundos;
    pnl_tentativa->setText(QStringLiteral("Aguarde... Tentativa (%1)").arg(tentativa_));
    // The answer of the wait is not read here: the first receipt query follows however the wait
    // ends.
    AguardarComCancelar(this, QStringLiteral("Aguarde... consultando o recibo do lote."),
                        std::min(espera, kEsperaMaximaSegundos) * 1000);
    StatusNFCe = ConsultarRecibo(txtRecibo->text());
    txtStatus->setText(QString::number(StatusNFCe));
}

// Signs the text in rtfXML and leaves the result in xmlAssinado_. Missing text, certificate, CSC
// or identifier ends it before the component is called.
bool TfrmNFCe::AssinarXML()
{
    const QString xml = rtfXML->toPlainText();
    if (xml.trimmed().isEmpty())
        return false;
    const QString certificado = parametros_.emissao.certificado;
    if (certificado.isEmpty()) {
        Dialogs::Information(QStringLiteral("Nome do titular do Certificado não informado..."));
        return false;
    }
    // The signing call also receives the CSC and its identifier for the QR code, so both are
    // required up front. An unreadable stored CSC gets its own message, since the user must enter
    // it again and not merely fill a gap.
    if (parametros_.csc.isEmpty() || parametros_.idToken.isEmpty()) {
        Dialogs::Information(parametros_.cscIlegivel
                                 ? QStringLiteral("O CSC da NFCe gravado no cadastro da empresa não pode ser lido "
                                                  "nesta instalação: informe-o novamente no cadastro da empresa.")
                                 : QStringLiteral("Informe o identificador e o CSC da NFCe no cadastro da empresa."));
        return false;
    }
    struct Assinatura {
        QString texto, mensagem;
        int codigo = 0;
    };
    // The work off the interface thread reads this copy and not the member. Capturing locals by
    // reference holds because the call hands back its result before they go out of scope.
    const ParametrosNFCe p = parametros_;
    const Assinatura a = ChamarForaDaTela(this, Caption(), QStringLiteral("Aguarde... assinando a NFCe."), [&] {
        Assinatura r;
        r.texto = util().AssinarNFCe400(xml, p.emissao.certificado, p.emissao.ambiente, p.idToken, p.csc,
                                        p.enderecoQR, QString(), r.codigo, r.mensagem);
        return r;
    });
    edResultado->setText(a.mensagem);
    // On failure xmlAssinado_ keeps its earlier content, so callers must stop on false, as
    // ValidarXML does.
    if (a.codigo != nfecodigo::Assinado) {
        Dialogs::Information(QStringLiteral("Processo de assinatura falhou..."));
        log(a.mensagem);
        return false;
    }
    rtfAssinado->setPlainText(a.texto);
    // Validation and sending use this string and not the text control. The signature covers the
    // exact characters, while a QPlainTextEdit may normalise line breaks and special spaces;
    // EnviarNFE also overwrites rtfAssinado with the reply.
    xmlAssinado_ = a.texto;
    return true;
}

// Signs first and validates the signed text, so a true answer means xmlAssinado_ is fresh and
// ready for EnviarNFE.
bool TfrmNFCe::ValidarXML()
{
    cbTpXML->setCurrentIndex(cbTpXML->findData(68));
    if (!AssinarXML())
        return false;
    const ValidacaoNFe v = ValidarNFeForaDaTela(this, util(), xmlAssinado_, cbTpXML->currentData().toInt());
    if (v.valida())
        return true;
    edResultado->setText(v.mensagem);
    rtfRetWS->setPlainText(QStringLiteral("Qtde de Erros: %1\r%2").arg(v.erros).arg(v.lista));
    log(QStringLiteral("Processo de validação falhou..."));
    log(v.lista);
    return false;
}

// Stores the outcome of the send whether or not the batch was received. It leaves the receipt
// number and the mean time for the wait and the queries that follow.
bool TfrmNFCe::EnviarNFE(const QString &assinado)
{
    log(QStringLiteral("Aguarde... Enviando Nota Fiscal."));
    const EnvioLoteNFe r = EnviarLoteNFeForaDaTela(this, util(), parametros_.emissao, assinado);
    rtfAssinado->setPlainText(r.retorno);
    edResultado->setText(r.mensagem);
    tempoMedio_ = r.tempo;
    StatusNFCe = r.codigo;
    txtStatus->setText(QString::number(StatusNFCe));
    if (r.codigo != 103) {
        // nothing was received: the document and the code are kept, no
        // receipt is asked for
        GravarEnvio(conexao(), EmpresaAtual, NumeroNFSaida, assinado, r.codigo, QString(), QString(), r.mensagem);
        log(QStringLiteral("Ocorreu um erro:") + r.mensagem);
        return false;
    }
    // Stored before any wait, because ConsultarStatus takes the receipt from the invoice: the
    // batch can still be asked for after the form is closed.
    GravarEnvio(conexao(), EmpresaAtual, NumeroNFSaida, assinado, 103, r.recibo, QString(), r.mensagem);
    txtRecibo->setText(r.recibo);
    txtDHRecibo->setText(r.data);
    log(QStringLiteral("NF-e enviada, recibo do lote: %1 Tempo Médio: %2 segundo(s)").arg(r.recibo, r.tempo));
    return true;
}

// Repeats the query while consultar answers 105, with the authority's mean time between attempts.
// An empty receipt gives 0 and writes nothing to the invoice.
int TfrmNFCe::ConsultarRecibo(const QString &recibo)
{
    if (recibo.trimmed().isEmpty()) {
        Dialogs::Error(QStringLiteral("Número do Recibo inexistente..."));
        return 0;
    }
    // the document the send stored: the protocol joins it
    const QString documento = LerEstadoNFe(conexao(), EmpresaAtual, NumeroNFSaida).xml;
    for (;;) {
        const int codigo = consultar(recibo.trimmed(), documento);
        if (codigo != 105)
            return codigo;
        // Tested after the query, so the last permitted attempt is still made. The invoice stays
        // at 105 and can be queried later.
        if (tentativa_ >= kTentativas) {
            Dialogs::Information(QStringLiteral("Tente em alguns minutos !\rLote em processamento !\r"
                                                "Faça o procedimento consultar recibo."));
            return codigo;
        }
        ++tentativa_;
        pnl_tentativa->setText(QStringLiteral("Aguarde... Tentativa (%1)").arg(tentativa_));
        bool ok = false;
        int espera = tempoMedio_.trimmed().toInt(&ok);
        if (!ok || espera <= 0)
            espera = kEsperaPadraoSegundos;
        if (!AguardarComCancelar(this, QStringLiteral("Aguarde... Lote em processamento."),
                                 std::min(espera, kEsperaMaximaSegundos) * 1000))
            return codigo; // given up: the batch stays queryable
    }
}

// one receipt query, its result stored; 105 while the batch is in processing
int TfrmNFCe::consultar(const QString &recibo, const QString &documento)
{
    const ReciboLoteNFe c = ConsultarReciboForaDaTela(this, util(), parametros_.emissao, documento, recibo);
    edResultado->setText(c.mensagem);
    txtRecibo->setText(recibo);
    StatusNFCe = c.codigo;
    txtStatus->setText(QString::number(StatusNFCe));
    if ((autorizada(c.codigo) || denegada(c.codigo)) && !c.autorizado.isEmpty()) {
        // An authorisation is reduced to one value, so a reply of 150 is stored as kNFeAutorizada;
        // a denial keeps its 301 or 302.
        const int status = autorizada(c.codigo) ? kNFeAutorizada : c.codigo;
        gravarAutorizacao(status, recibo, c.protocolo, c.autorizado, c.mensagem);
        StatusNFCe = status;
        txtStatus->setText(QString::number(StatusNFCe));
        if (status == kNFeAutorizada) {
            log(QStringLiteral("NFe Autorizada !!!"));
            // Has to follow the storing, because it reads the consult URL back from the invoice.
            GerarQRCode();
        } else {
            log(QStringLiteral("Uso denegado"));
        }
        return status;
    }
    // 103 and 104 are written as 105 too, which gives the loop in ConsultarRecibo a single code to
    // test.
    if (emProcessamento(c.codigo)) {
        GravarStatus(conexao(), EmpresaAtual, NumeroNFSaida, 105, recibo, c.mensagem);
        StatusNFCe = 105;
        txtStatus->setText(QStringLiteral("105"));
        return 105;
    }
    if (c.codigo >= 1000) {
        // the call itself failed: the invoice stays as it was, queryable
        Dialogs::Error(QStringLiteral("Falha na chamada do Web Service, verifique o código de erro:\r\r") + c.mensagem);
        return c.codigo;
    }
    // A rejection is stored under its own code. That code is outside emProcessamento, so it does
    // not stop a new send at that check.
    GravarStatus(conexao(), EmpresaAtual, NumeroNFSaida, c.codigo, recibo, c.mensagem);
    log(QStringLiteral("Não Autorizada - Status[%1]").arg(c.codigo));
    Dialogs::Error(QStringLiteral("NF-e não autorizada, verifique o código de erro/rejeição do WS:\r\r%1 - %2")
                       .arg(c.codigo)
                       .arg(c.mensagem));
    return c.codigo;
}

// Writes status, receipt, protocol, document, reason, URL and receipt time in one UPDATE, so the
// invoice never shows an authorisation without its document.
bool TfrmNFCe::gravarAutorizacao(int status, const QString &recibo, const QString &protocolo,
                                 const QString &documento, const QString &motivo)
{
    // A denied invoice has nothing to consult, so it gets neither URL nor, further down, a receipt
    // time.
    const QString url = status == kNFeAutorizada ? URLNFCe(documento) : QString();
    // the send's receipt time; a query of an earlier send: the protocol's
    QString dh = txtDHRecibo->text().trimmed();
    if (dh.isEmpty() || dh == QLatin1String(kSemRecibo)) {
        static const QRegularExpression recebido(QStringLiteral("<dhRecbto>([^<]+)</dhRecbto>"));
        // Searches from the protocol part onward, to take the time recorded there. When "<protNFe"
        // is absent, indexOf gives -1, max turns it into 0 and the whole text is searched; no
        // match leaves the time empty.
        dh = recebido.match(documento.mid(std::max(qsizetype(0), documento.indexOf(QLatin1String("<protNFe"))))).captured(1);
    }
    if (status != kNFeAutorizada)
        dh.clear();
    // The status condition keeps an authorised invoice from being overwritten. COALESCE is needed
    // because a NULL status compared with <> is not true in SQL, and such a row would be skipped.
    // Receipt, protocol and reason are cut to 15, 20 and 255 characters; the XML goes in whole.
    return GravarNaNotaNFe(
        conexao(),
        QStringLiteral("UPDATE NF_SAIDA SET NFESTATUS = :STATUS, NFERECIBO = :RECIBO, PROTOCOLO = :PROTOCOLO, "
                       "XML = :XML, NFE_MOTIVO = :MOTIVO, NFCE_URL = :URL, NFCE_DHEMISSAO = :DH WHERE EMPRESA = "
                       ":EMPRESA AND NUMERO = :NUMERO AND COALESCE(NFESTATUS, 0) <> %1")
            .arg(kNFeAutorizada),
        EmpresaAtual, NumeroNFSaida,
        {{QStringLiteral("STATUS"), status},
         {QStringLiteral("RECIBO"), TextoOuNuloNFe(recibo.left(15))},
         {QStringLiteral("PROTOCOLO"), TextoOuNuloNFe(protocolo.left(20))},
         {QStringLiteral("XML"), documento},
         {QStringLiteral("MOTIVO"), TextoOuNuloNFe(motivo.left(255))},
         {QStringLiteral("URL"), TextoOuNuloNFe(url)},
         {QStringLiteral("DH"), TextoOuNuloNFe(dh)}});
}

void TfrmNFCe::ConsultarStatus()
{
    ParametroWS();
    const int numero = NumeroNFSaida;
    // A query takes the same hold as a send, so the two cannot work on one invoice from different
    // stations at once.
    const ReservaEnvioNFe reserva = ReservarEnvioNFe(conexao(), EmpresaAtual, numero, NomeTerminal);
    if (reserva.resultado == ReservaEnvioNFe::Autorizada) {
        Dialogs::Information(QStringLiteral("Cupom fiscal eletrônico já transmitido !"));
        return;
    }
    if (reserva.resultado == ReservaEnvioNFe::EmEnvio) {
        Dialogs::Information(QStringLiteral("Esta NFCe está sendo enviada neste momento pela estação %1 !!!")
                                 .arg(reserva.estacao));
        return;
    }
    // Unlike a send, a query goes on without an access key, since it asks by receipt number.
    if (reserva.resultado != ReservaEnvioNFe::Reservada && reserva.resultado != ReservaEnvioNFe::SemChave) {
        Dialogs::Information(QStringLiteral("Não localizada !"));
        return;
    }
    const DevolverEnvio devolver{reserva.marca, numero};
    // one query: the attempts of a send are over
    tentativa_ = kTentativas;
    pnl_tentativa->clear();
    // With the count already at 10, a reply of 105 ends the loop after this single query.
    StatusNFCe = ConsultarRecibo(reserva.antes.recibo);
    txtStatus->setText(QString::number(StatusNFCe));
}

QString TfrmNFCe::URLNFCe(const QString &autorizado)
{
    if (autorizado.trimmed().isEmpty())
        return {};
    // Goes in as the base address of the QR code and comes back as the finished URL. If the call
    // fails, the reason is logged and the authorisation is stored without a URL.
    QString url = parametros_.enderecoQR, mensagem;
    const int codigo =
        util().geraUrlNFCe(parametros_.idToken, parametros_.csc, parametros_.versaoQRCode, autorizado, url, mensagem);
    if (codigo != nfecodigo::UrlNFCeGerada) {
        log(mensagem);
        return {};
    }
    return url;
}

void TfrmNFCe::SelecionarCertificado()
{
    QString certificado, mensagem;
    const int codigo = util().PegaNomeCertificado(certificado, mensagem);
    // Codes from this value upward are treated as failures to reach the certificates; the field
    // then keeps its former name.
    if (codigo >= nfecodigo::CertificadoPastaInvalida) {
        Dialogs::Information(
            QStringLiteral("Ocorreu uma falha no acesso ao repositório de certificados digitais...\r\r") + mensagem);
        return;
    }
    // Read by the connection test in Button4Click; signing takes its certificate from parametros_.
    txtCertNome->setText(certificado);
    rtfAssinado->clear();
}

void TfrmNFCe::Button4Click()
{
    if (txtCertNome->text().trimmed().isEmpty())
        SelecionarCertificado();
    mErro->clear();
    log(QStringLiteral("Aguarde..."));
    // Copied before the call leaves the interface thread, like the certificate name below it, so
    // the worker touches no control.
    const ParametrosEmissaoNFe p = parametros_.emissao;
    const QString certificado = txtCertNome->text().trimmed();
    struct Status {
        int codigo = 0;
        QString mensagem;
    };
    const Status s = ChamarForaDaTela(this, Caption(), QStringLiteral("Aguarde... Verificando servidor da Secretaria de fazenda"), [&] {
        Status r;
        QString pedido, resposta;
        r.codigo = util().ConsultaStatus2G(p.ws, p.uf, p.ambiente, certificado, p.versao, pedido, resposta, r.mensagem);
        return r;
    });
    edResultado->setText(s.mensagem);
    // Only 107 counts as a working service. Other codes, including those of a call that never got
    // through, are reported as off line with the component's message.
    if (s.codigo == 107) {
        log(QStringLiteral("Servidor OK."));
    } else {
        log(QStringLiteral("Servidor off line"));
        Dialogs::Error(QStringLiteral("Falha na chamada do WS...\r\r") + s.mensagem);
    }
    log(QStringLiteral("Concluído..."));
}

// Works from the URL stored on the invoice. Without a URL, or when the image cannot be written,
// the label stays blank and the answer is false; the authorisation itself does not depend on it.
bool TfrmNFCe::GerarQRCode()
{
    const QString arquivo = PastaXMLNFCe() + QStringLiteral("QRCode.png");
    // a failed generation leaves no image of an earlier receipt
    QFile::remove(arquivo);
    qrCode->clear();
    const QString url = lerExtras(EmpresaAtual, NumeroNFSaida).url;
    QString mensagem;
    if (url.isEmpty() || NFeUtil::geraQRCode(url, 1, arquivo, mensagem) != nfecodigo::QRCodeGravado)
        return false;
    qrCode->setPixmap(QPixmap(arquivo));
    return true;
}

void TfrmNFCe::ImprimirNFCeLaser()
{
    ParametroWS();
    const EstadoNFe nota = LerEstadoNFe(conexao(), EmpresaAtual, NumeroNFSaida);
    if (!nota.encontrada || nota.status != kNFeAutorizada) {
        Dialogs::Information(kNaoAutorizado);
        return;
    }
    // Refreshes the image on the form only. The printed receipt draws its own code from the URL,
    // so a failure here does not stop the print.
    GerarQRCode();
    CupomNFCe cupom;
    QString erro;
    if (!LerCupomNFCe(nota.xml.toUtf8(), lerExtras(EmpresaAtual, NumeroNFSaida).url, cupom, erro)) {
        Dialogs::Error(erro);
        return;
    }
    VisualizarDesenho(DocumentoCupomNFCe(cupom, FormatoCupomNFCe::A4));
}

void TfrmNFCe::ImprimirNFCeTermica()
{
    const EstadoNFe nota = LerEstadoNFe(conexao(), EmpresaAtual, NumeroNFSaida);
    if (!nota.encontrada) {
        Dialogs::Information(QStringLiteral("Número de Saído não encontrado !"));
        return;
    }
    if (nota.status != kNFeAutorizada) {
        Dialogs::Information(kNaoAutorizado);
        return;
    }
    // the authorised document beside the receipt, replacing an older file
    const QString arquivo = ArquivoNFCeTermica(nota.nf);
    QDir().mkpath(PastaXMLNFCe());
    // QSaveFile writes to a temporary file and puts it in place at commit, so a failed write
    // leaves an earlier file as it was.
    QSaveFile f(arquivo);
    const QByteArray bytes = nota.xml.toUtf8();
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size() || !f.commit()) {
        Dialogs::Error(QStringLiteral("Não foi possível gravar o arquivo %1: %2")
                           .arg(QDir::toNativeSeparators(arquivo), f.errorString()));
        return;
    }
    CupomNFCe cupom;
    QString erro;
    // Reads the same bytes that were just written, so the receipt and the file beside it agree.
    if (!LerCupomNFCe(bytes, lerExtras(EmpresaAtual, NumeroNFSaida).url, cupom, erro)) {
        Dialogs::Error(erro);
        return;
    }
    DocumentoDesenhado doc = DocumentoCupomNFCe(cupom, FormatoCupomNFCe::Bobina80);
    doc.impressora = Deployment::current().value(QStringLiteral("NFCE/IMPRESSORA")).trimmed();
    // A printing error is shown and goes no further; the XML file is already in place by then.
    try {
        ImprimirDesenho(doc);
    } catch (const TextReportError &e) {
        Dialogs::Error(e.mensagem());
    }
}

bool TfrmNFCe::FormKeyDown(QKeyEvent *e)
{
    if (e->key() == Qt::Key_Escape) {
        Close();
        return true;
    }
    return Form::FormKeyDown(e);
}

[[gnu::cold]] void RegistrarFormulariosNFCe()
{
    // Registers a factory and not an instance: each call of the lambda makes a new form without a
    // parent.
    FormRegistry::registrar(QStringLiteral("TfrmNFCe"), [] { return new TfrmNFCe; });
}
