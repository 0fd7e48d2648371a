/*
 * Runs the issuing of one outgoing NF-e from a form: the XML is generated, signed, validated
 * against a schema and sent, then its receipt is queried and the result stored, with the DANFE and
 * the e-mail to the customer as further steps. The steps pass text to each other through hidden
 * editors and through a state shared by successive form objects, so their order matters. A send or
 * a receipt query first reserves the invoice in the database and releases it on normal and failing
 * exits alike. The stored status, with 100 for authorised, decides between the final DANFE and a
 * preview.
 */
#include "emission_form.h"

#include "danfe.h"
#include "events/event_forms.h"
#include "inbound/inbound_emission_form.h"
#include "period/period_forms.h"
#include "nfe_document.h"
#include "nfe_email.h"
#include "off_screen.h"
#include "transmission.h"

#include "core/access/form_launcher.h"
#include "core/config/deployment.h"
#include "core/data/conflict_retry.h"
#include "core/data/connection.h"
#include "core/data/dberror.h"
#include "core/data/query.h"
#include "core/kernel/main_data_module.h"
#include "core/kernel/query_helpers.h"
#include "core/kernel/working_context.h"
#include "core/ui/dialogs.h"
#include "edocs/component/certificate_picker_form.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QStatusBar>
#include <QTimer>
#include <QVBoxLayout>

#include <atomic>
#include <exception>
#include <optional>
#include <thread>

namespace {

// what the form keeps from one opening to the next in a run of the program
struct EstadoEmissao {
    ParametrosEmissaoNFe parametros;
    // Last code received for the invoice or read from the database. At 0, ConsultarReciboNFe
    // refuses to query, and EnviarEmailNFe requires 100 here as well as in the stored row.
    int ultimoStatus = 0;
    // Receipt of the last batch. A send answered with anything but 103 leaves the receipt that was
    // stored before it.
    QString recibo;
    // The text being worked on, not necessarily signed: CarregarXML puts the file's text here as
    // read, and AssinarXML replaces it with the signed one.
    QString xmlAssinado;
    QString mensagem;
    // 1 during a send and 0 during a receipt query started by hand; it only feeds the text of
    // pnl_tentativa.
    int tentativa = 0;
};
// Built on first use and kept until the program ends. The registry creates a new form object on
// each request, so what must outlast a form has to live here and not in its members.
EstadoEmissao &estado()
{
    static EstadoEmissao e;
    return e;
}

// Holds the replacement set by DefinirAjustesComponente. While it is empty, AjustesAtuais falls
// back to the settings with the certificate picker.
TfrmSPEDNFe::AjustesComponente &ajustesComponente()
{
    static TfrmSPEDNFe::AjustesComponente a;
    return a;
}

// the layout flags of the DANFE call, in their order
const QStringList FlagsDANFE{QStringLiteral("S"), QStringLiteral("N"), QStringLiteral("S"), QString(),
                             QStringLiteral("T")};

// the longest the form waits before the first receipt query
constexpr int kEsperaMaximaSegundos = 30;
// Used when the average time in the reply is missing, not a number, zero or negative.
constexpr int kEsperaPadraoSegundos = 3;

Connection &conexao() { return VIVudorov->CONEXAO; }

// Hidden editors are the buffers between steps: rtfXML holds the document being prepared,
// rtfAssinado the text handed to the receipt query. The parent widget owns them.
QPlainTextEdit *oculto(QWidget *pai, const char *nome)
{
    auto *e = new QPlainTextEdit(pai);
    e->setObjectName(QString::fromLatin1(nome));
    e->setVisible(false);
    return e;
}

QLabel *painel(QStatusBar *barra, const char *nome, const QString &texto, int largura)
{
    auto *l = new QLabel(texto, barra);
    l->setObjectName(QString::fromLatin1(nome));
    l->setMinimumWidth(largura);
    return l;
}

} // namespace

// Affects forms whose NFeUtil is not built yet: util() reads the settings once and then keeps its
// object.
void TfrmSPEDNFe::DefinirAjustesComponente(AjustesComponente ajustes) { ajustesComponente() = std::move(ajustes); }

// Builds the controls in code and connects the buttons. The widgets have the form or its status
// bar as parent, which deletes them, so the member pointers own nothing.
TfrmSPEDNFe::TfrmSPEDNFe(QWidget *parent) : Form(parent)
{
    setObjectName(QStringLiteral("frmSPEDNFe"));
    setCaption(QStringLiteral("Nota Fiscal Eletrônica"));
    setKeyPreview(true);
    setWindowState(windowState() | Qt::WindowMaximized);

    auto *raiz = new QVBoxLayout(this);
    auto *barra = new QHBoxLayout;
    // every button by keyboard: Alt and the underlined letter
    cmdEnviar = BotaoForm(this, "cmdEnviar", QStringLiteral("&Enviar"));
    cmdDANFE = BotaoForm(this, "cmdDANFE", QStringLiteral("&DANFE"));
    cmdEmail = BotaoForm(this, "cmdEmail", QStringLiteral("e-&mail"));
    cmdRecibo = BotaoForm(this, "cmdRecibo", QStringLiteral("&Consulta Recibo"));
    cmdCCe = BotaoForm(this, "cmdCCe", QStringLiteral("Ca&rta Correção"));
    cmdCancelar = BotaoForm(this, "cmdCancelar", QStringLiteral("Cance&lar NFe"));
    cmdInutilizar = BotaoForm(this, "cmdInutilizar", QStringLiteral("&Inutilizar NFe"));
    SpeedButton1 = BotaoForm(this, "SpeedButton1", QStringLiteral("&Finalizar"));
    for (QPushButton *b : {cmdEnviar, cmdDANFE, cmdEmail, cmdRecibo, cmdCCe, cmdCancelar, cmdInutilizar})
        barra->addWidget(b);
    // This label takes the stretch of the row, which pushes SpeedButton1, added after it, to the
    // right end.
    pnl_tentativa = new QLabel(this);
    pnl_tentativa->setObjectName(QStringLiteral("pnl_tentativa"));
    pnl_tentativa->setMinimumWidth(180);
    barra->addWidget(pnl_tentativa, 1);
    barra->addWidget(SpeedButton1);
    raiz->addLayout(barra);

    lblMensagemLogo = new QLabel(this);
    lblMensagemLogo->setObjectName(QStringLiteral("lblMensagemLogo"));
    raiz->addWidget(lblMensagemLogo);
    mErro = new QPlainTextEdit(this);
    mErro->setObjectName(QStringLiteral("mErro"));
    mErro->setReadOnly(true);
    raiz->addWidget(mErro, 1);
    edResultado = new QLineEdit(this);
    edResultado->setObjectName(QStringLiteral("edResultado"));
    edResultado->setReadOnly(true);
    raiz->addWidget(edResultado);

    rtfXML = oculto(this, "rtfXML");
    rtfAssinado = oculto(this, "rtfAssinado");
    rtfRetWS = oculto(this, "rtfRetWS");
    rtfProcNFe = oculto(this, "rtfProcNFe");
    // Each entry carries its schema index as item data. ValidarXML looks the schema up by that
    // index, so the order of the list does not matter.
    cbTpXML = new QComboBox(this);
    cbTpXML->setObjectName(QStringLiteral("cbTpXML"));
    for (const NFeUtil::Esquema &e : NFeUtil::Esquemas())
        cbTpXML->addItem(e.descricao, e.indice);
    cbTpXML->setVisible(false);
    // The item data names the XML element that AssinarXML asks to have signed; the visible text is
    // not used for that.
    tpDoc = new QComboBox(this);
    tpDoc->setObjectName(QStringLiteral("tpDoc"));
    tpDoc->addItem(QStringLiteral("Nota Fiscal eletrônica"), QStringLiteral("infNFe"));
    tpDoc->setVisible(false);

    StatusBar1 = new QStatusBar(this);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    StatusBar1->setSizeGripEnabled(false);
    pnlTotais = painel(StatusBar1, "pnlTotais", QString(), 600);
    pnlMensagens = painel(StatusBar1, "pnlMensagens", QString(), 400);
    pnlCertificado = painel(StatusBar1, "pnlCertificado", QStringLiteral("F10 = Seleciona Certificado"), 200);
    pnlConexao = painel(StatusBar1, "pnlConexao", QStringLiteral("F11 = Teste Conexão"), 0);
    StatusBar1->addWidget(pnlTotais);
    StatusBar1->addWidget(pnlMensagens);
    StatusBar1->addWidget(pnlCertificado);
    StatusBar1->addWidget(pnlConexao, 1);
    raiz->addWidget(StatusBar1);

    connect(cmdEnviar, &QPushButton::clicked, this, [this] { TransmitirNFe(); });
    connect(cmdDANFE, &QPushButton::clicked, this, [this] { GerarDANFE(NumeroNFSaida); });
    connect(cmdEmail, &QPushButton::clicked, this, [this] { EnviarEmailNFe(); });
    // ConsultarRecibo sends the content of rtfAssinado with its query. After a send that is the
    // reply of the batch; here, with no send before, the stored XML has to be put there first.
    connect(cmdRecibo, &QPushButton::clicked, this, [this] {
        rtfAssinado->setPlainText(LerEstadoNFe(conexao(), EmpresaAtual, NumeroNFSaida).xml);
        ConsultarReciboNFe();
    });
    // the event forms work on this form's invoice
    connect(cmdCCe, &QPushButton::clicked, this,
            [] { AbrirEventoNFe(QStringLiteral("TfrmNFeCCe"), OrigemNFe::Saida, NumeroNFSaida); });
    // The lambda captures nothing: the invoice number is read at the click, not when the form is
    // built.
    connect(cmdCancelar, &QPushButton::clicked, this,
            [] { AbrirEventoNFe(QStringLiteral("TfrmNFeCancelamento"), OrigemNFe::Saida, NumeroNFSaida); });
    connect(cmdInutilizar, &QPushButton::clicked, this,
            [] { AbrirEventoNFe(QStringLiteral("TfrmNFeInutilizacao"), OrigemNFe::Saida, NumeroNFSaida); });
    connect(SpeedButton1, &QPushButton::clicked, this, [this] { Close(); });
    resize(1024, 640);
}

TfrmSPEDNFe::~TfrmSPEDNFe() = default;

AjustesNFeUtil TfrmSPEDNFe::AjustesAtuais(QWidget *pai)
{
    return ajustesComponente() ? ajustesComponente()(pai) : AjustesNFeUtilComSeletor(pai);
}

// Creates the component on the first call and reuses it for the life of the form.
NFeUtil &TfrmSPEDNFe::util()
{
    if (!util_)
        util_ = std::make_unique<NFeUtil>(AjustesAtuais(this));
    return *util_;
}

void TfrmSPEDNFe::log(const QString &linha)
{
    // Repaints between long steps so that the line shows at once. User input is held back,
    // otherwise a click could start a second operation in the middle of the running one.
    mErro->appendPlainText(linha);
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

// The return type is deduced from the body, so this definition must stay above the methods that
// use it: AssinarXML, autorizacaoExistente and StatusServico.
template <class F>
auto TfrmSPEDNFe::foraDaTela(const QString &texto, F &&f)
{
    return ChamarForaDaTela(this, Caption(), texto, std::forward<F>(f));
}

// Waits without freezing the window: a local event loop runs until the timer ends it, for example
// after 3000 ms for 3 seconds. The 0 to 0 range shows a busy bar, and there is no way to cancel.
void TfrmSPEDNFe::aguardar(int segundos)
{
    QProgressDialog janela(QStringLiteral("Aguarde... consultando o recibo em %1 segundo(s).").arg(segundos), QString(),
                           0, 0, this);
    janela.setObjectName(QStringLiteral("pgAguarde"));
    janela.setCancelButton(nullptr);
    janela.setWindowModality(Qt::WindowModal);
    janela.show();
    QEventLoop espera;
    QTimer::singleShot(segundos * 1000, &espera, &QEventLoop::quit);
    espera.exec(QEventLoop::ExcludeUserInputEvents);
}

// Sets the buttons from the stored status. The caption of cmdDANFE follows the same test as
// GerarDANFE: the DANFE at status 100, a preview at any other status or when the invoice is not
// found.
void TfrmSPEDNFe::FormShow()
{
    Form::FormShow();
    QDir().mkpath(Deployment::current().mapDriveC(QStringLiteral("c:\\xml\\")));
    const EstadoNFe nota = LerEstadoNFe(conexao(), EmpresaAtual, NumeroNFSaida);
    if (nota.encontrada && nota.status == 100) {
        estado().ultimoStatus = 100;
        cmdEnviar->setEnabled(false);
        cmdDANFE->setText(QStringLiteral("&DANFE"));
    } else {
        cmdEnviar->setEnabled(true);
        cmdDANFE->setText(QStringLiteral("&Preview"));
    }
    cmdDANFE->setEnabled(true);
    // Builds the component before any button can need it, so that the calls made inside foraDaTela
    // find it ready.
    util();
    CarregarParametros();
    mErro->setFocus();
}

// Reloads the company's parameters into the shared state, then the invoice's receipt and status.
// It empties the message area, so nothing logged before it remains visible.
void TfrmSPEDNFe::CarregarParametros()
{
    mErro->clear();
    rtfProcNFe->clear();
    rtfAssinado->clear();
    const ParametrosEmissaoNFe p = CarregarParametrosEmissaoNFe(conexao(), EmpresaAtual);
    EstadoEmissao &e = estado();
    // the certificate is loaded after the Simples check: a company that
    // fails it keeps the one of an earlier opening
    const QString certificadoAnterior = e.parametros.certificado;
    e.parametros = p;
    e.parametros.certificado = certificadoAnterior;
    // Leaving here also skips the logo check and the reading of the receipt and status, which keep
    // their earlier values.
    if (p.simplesSemFaixa) {
        Dialogs::Warning(AvisoSimplesSemFaixa());
        return;
    }
    LogoNFe();
    e.parametros.certificado = p.certificado;
    const EstadoNFe nota = LerEstadoNFe(conexao(), EmpresaAtual, NumeroNFSaida);
    if (nota.encontrada) {
        e.recibo = nota.recibo;
        e.ultimoStatus = nota.status;
    }
}

// Answers the path even when the file does not exist and only shows a notice on the form. A caller
// that needs a real file has to test for it, as GerarDANFE does for an authorised invoice.
QString TfrmSPEDNFe::LogoNFe()
{
    const QString logo = ArquivoLogoNFe(EmpresaAtual);
    if (!QFileInfo::exists(logo))
        lblMensagemLogo->setText(QStringLiteral("* ") + QDir::toNativeSeparators(logo) + QStringLiteral("  - Não encontrado !!!"));
    else
        lblMensagemLogo->clear();
    return logo;
}

// The whole send: reserve, prepare, transmit, wait, ask for the result. cmdEnviar stays disabled
// afterwards whatever the outcome; FormShow enables it again if the invoice is not authorised.
void TfrmSPEDNFe::TransmitirNFe()
{
    cmdEnviar->setEnabled(false);
    pnlTotais->clear();
    const int numero = NumeroNFSaida;
    bool entregue = false;
    try {
        entregue = ProcessarEnvio(numero);
        if (entregue) {
            bool ok = false;
            // The reply gives the time as text. "5" waits 5 seconds, "45" is cut to 30, and "",
            // "abc" or "0" wait the default 3.
            int espera = tempoMedio_.trimmed().toInt(&ok);
            if (!ok || espera <= 0)
                espera = kEsperaPadraoSegundos;
            aguardar(std::min(espera, kEsperaMaximaSegundos));
            // The query runs whenever a send was attempted, even if the batch was not accepted; it
            // then asks about the earlier receipt, or answers 0 if there was none.
            const int codigo = ConsultarRecibo(estado().recibo);
            if (codigo == 100 || codigo == 301 || codigo == 302) {
                GerarDANFE(numero);
            } else if (codigo == 103 || codigo == 104 || codigo == 105) {
                log(QStringLiteral("NFe em processamento. Utilize a função consultar Recibo."));
            } else {
                // no receipt to ask about: the invoice says no batch is known
                if (codigo == 0)
                    GravarStatus(conexao(), EmpresaAtual, numero, 0, QString());
                log(QStringLiteral("Não Autorizada - Status[%1]").arg(codigo));
            }
        }
    } catch (...) {
        // The reservation must be released on failure too, or the invoice would stay marked as
        // being sent by this station. The exception then goes on to the caller.
        LiberarEnvioNFe(conexao(), EmpresaAtual, numero, marcaEnvio_);
        marcaEnvio_.clear();
        throw;
    }
    LiberarEnvioNFe(conexao(), EmpresaAtual, numero, marcaEnvio_);
    // The mark is kept only while a reservation is held; clearing it stops a later release from
    // using an old one.
    marcaEnvio_.clear();
}

// Answers true once the document has been handed to EnviarNFe, not when the batch is accepted; the
// code of the reply is in estado().ultimoStatus. False means that nothing was sent.
bool TfrmSPEDNFe::ProcessarEnvio(int numero)
{
    EstadoEmissao &e = estado();
    // The reservation comes before any work on the XML: it keeps two stations from sending the
    // same invoice and returns the row as it stood before.
    const ReservaEnvioNFe reserva = ReservarEnvioNFe(conexao(), EmpresaAtual, numero, NomeTerminal);
    switch (reserva.resultado) {
    case ReservaEnvioNFe::Inexistente:
        Dialogs::Information(QStringLiteral("Nota Fiscal Não Localizada !!!"));
        return false;
    case ReservaEnvioNFe::Autorizada:
        // nothing is built, sent or stored over an authorised NF-e
        e.ultimoStatus = 100;
        Dialogs::Information(QStringLiteral("NFe já autorizada !"));
        return false;
    case ReservaEnvioNFe::EmEnvio:
        Dialogs::Information(QStringLiteral("Esta NFe está sendo enviada neste momento pela estação %1 !!!\r"
                                            "Aguarde o retorno e utilize a função consultar Recibo.")
                                 .arg(reserva.estacao));
        return false;
    case ReservaEnvioNFe::SemChave:
        Dialogs::Information(QStringLiteral("Falta Chave de Acesso !!!"));
        return false;
    case ReservaEnvioNFe::Reservada:
        break;
    }
    // Stored before anything that can throw, because TransmitirNFe needs the mark to release the
    // invoice.
    marcaEnvio_ = reserva.marca;
    // The XML of the earlier send is kept aside because EnviarNFe stores the new one over it.
    // autorizacaoExistente may need it if that earlier document was the one authorised.
    xmlAnterior_ = reserva.antes.xml;
    e.recibo = reserva.antes.recibo;
    DocumentoNFe documento;
    const QString arquivo = GerarXML(numero, &documento);
    pnlTotais->setText(documento.painelTotais);
    e.tentativa = 1;
    if (!CarregarXML(arquivo))
        return false;
    log(QStringLiteral("Validando Nota Fiscal"));
    if (!ValidarXML())
        return false;
    log(QStringLiteral("Validação OK !"));
    pnl_tentativa->setText(QStringLiteral("Aguarde... Tentativa (%1)").arg(e.tentativa));
    // By now xmlAssinado holds the signed text, since ValidarXML signs before it validates.
    EnviarNFe(e.xmlAssinado);
    return true;
}

// Reads the file as UTF-8 into rtfXML and the shared state. False for an empty path, a missing
// file or one that cannot be opened, and then both keep their content.
bool TfrmSPEDNFe::CarregarXML(const QString &caminho)
{
    if (caminho.isEmpty())
        return false;
    QFile f(caminho);
    if (!f.exists() || !f.open(QIODevice::ReadOnly))
        return false;
    const QString texto = QString::fromUtf8(f.readAll());
    rtfXML->setPlainText(texto);
    estado().xmlAssinado = texto;
    return true;
}

// Signs the text of rtfXML with the company's certificate. On success the signed text replaces
// both editors and xmlAssinado; on failure they stay as they were and the reason is logged.
bool TfrmSPEDNFe::AssinarXML()
{
    EstadoEmissao &e = estado();
    const QString xml = rtfXML->toPlainText();
    if (xml.trimmed().isEmpty())
        return false;
    const QString certificado = e.parametros.certificado;
    if (certificado.isEmpty()) {
        Dialogs::Information(QStringLiteral("Nome do titular do Certificado não informado..."));
        return false;
    }
    const QString elemento = tpDoc->currentData().toString();
    struct Assinatura {
        QString texto, mensagem;
        int codigo = 0;
    };
    const Assinatura a = foraDaTela(QStringLiteral("Aguarde... assinando a Nota Fiscal."), [&] {
        Assinatura r;
        r.texto = util().Assinar(xml, elemento, certificado, r.codigo, r.mensagem);
        return r;
    });
    e.mensagem = a.mensagem;
    if (a.codigo != nfecodigo::Assinado) {
        edResultado->setText(a.mensagem);
        log(QStringLiteral("Processo de assinatura falhou..."));
        log(a.mensagem);
        return false;
    }
    edResultado->setText(a.mensagem);
    rtfAssinado->setPlainText(a.texto);
    rtfXML->setPlainText(a.texto);
    e.xmlAssinado = a.texto;
    return true;
}

// Signs as well as validates: the check runs on the signed text, which is also the one sent. After
// a failed signature no validation takes place.
bool TfrmSPEDNFe::ValidarXML()
{
    // Selects the schema by its index, 68, and not by its position; the call below reads the same
    // number back from currentData. If no entry had it, the selection would be empty and the
    // number read would be 0.
    cbTpXML->setCurrentIndex(cbTpXML->findData(68));
    estado().xmlAssinado = rtfXML->toPlainText();
    if (!AssinarXML())
        return false;
    const ValidacaoNFe v = ValidarNFeForaDaTela(this, util(), estado().xmlAssinado, cbTpXML->currentData().toInt());
    if (v.valida())
        return true;
    edResultado->setText(v.mensagem);
    rtfRetWS->setPlainText(QStringLiteral("Qtde de Erros: %1\r%2").arg(v.erros).arg(v.lista));
    log(QStringLiteral("Processo de validação falhou..."));
    log(v.lista);
    return false;
}

void TfrmSPEDNFe::EnviarNFe(const QString &xmlAssinado)
{
    EstadoEmissao &e = estado();
    log(QStringLiteral("Aguarde... Enviando Nota Fiscal."));
    const EnvioLoteNFe r = EnviarLoteNFeForaDaTela(this, util(), e.parametros, xmlAssinado);
    // From here rtfAssinado holds the reply and no longer the signed XML, because ConsultarRecibo
    // passes this field on to its query.
    rtfAssinado->setPlainText(r.retorno);
    e.ultimoStatus = r.codigo;
    e.mensagem = r.mensagem;
    edResultado->setText(r.mensagem);
    tempoMedio_ = r.tempo;
    // 103 is the code that comes with a batch receipt. With another code nothing is stored here,
    // and the message goes to the log and edResultado.
    if (r.codigo == 103) {
        if (!r.recibo.isEmpty())
            e.recibo = r.recibo;
        log(QStringLiteral("NF-e enviada, recibo do lote: %1 Tempo Médio: %2 segundo(s)").arg(r.recibo, r.tempo));
        // The receipt is stored before the wait. If the program stops during it, the result can
        // still be asked for later with cmdRecibo.
        GravarEnvio(conexao(), EmpresaAtual, NumeroNFSaida, xmlAssinado, 103, r.recibo, QString(), r.mensagem);
    } else {
        log(QStringLiteral("Ocorreu um erro:") + r.mensagem);
    }
}

// Asks for the result of a batch, stores it and answers the code. A blank receipt answers 0
// without a query, which TransmitirNFe takes as no known batch.
int TfrmSPEDNFe::ConsultarRecibo(const QString &recibo)
{
    EstadoEmissao &e = estado();
    const int numero = NumeroNFSaida;
    if (recibo.trimmed().isEmpty()) {
        Dialogs::Error(QStringLiteral("Número do Recibo inexistente..."));
        return 0;
    }
    const ReciboLoteNFe c =
        ConsultarReciboForaDaTela(this, util(), e.parametros, rtfAssinado->toPlainText(), recibo.trimmed());
    edResultado->setText(c.mensagem);
    e.mensagem = c.mensagem;
    if (c.codigo == 100 && !c.autorizado.isEmpty()) {
        GravarAutorizacao(conexao(), EmpresaAtual, numero, 100, recibo, c.protocolo, c.autorizado, c.mensagem);
        log(QStringLiteral("NFe Autorizada !!!"));
        e.ultimoStatus = 100;
        return 100;
    }
    // 204 is not stored straight away: the invoice may already be authorised from an earlier send,
    // so it is looked up by its access key first.
    if (c.codigo == 204)
        return autorizacaoExistente(recibo);
    // These two codes are stored together with the returned document and protocol when there is
    // one; other results store only the status and message.
    if ((c.codigo == 301 || c.codigo == 302) && !c.autorizado.isEmpty())
        GravarAutorizacao(conexao(), EmpresaAtual, numero, c.codigo, recibo, c.protocolo, c.autorizado, c.mensagem);
    else
        GravarStatus(conexao(), EmpresaAtual, numero, c.codigo, recibo, c.mensagem);
    log(c.mensagem);
    e.ultimoStatus = c.codigo;
    return c.codigo;
}

// Looks for an authorisation that already exists. Answers 100 when the authorised document was
// obtained and stored, otherwise 204.
int TfrmSPEDNFe::autorizacaoExistente(const QString &recibo)
{
    EstadoEmissao &e = estado();
    const int numero = NumeroNFSaida;
    log(e.mensagem);
    log(QStringLiteral("Consultando a NFe pela chave de acesso..."));
    const EstadoNFe nota = LerEstadoNFe(conexao(), EmpresaAtual, numero);
    struct Consulta {
        QString nfeProc, mensagem, protocolo, protNFe;
        int codigo = 0;
    };
    // Copies taken before the call, so that it works on fixed values and not on the shared state.
    const ParametrosEmissaoNFe p = e.parametros;
    const QString documento = e.xmlAssinado;
    const Consulta c = foraDaTela(QStringLiteral("Aguarde... consultando a NFe pela chave de acesso."), [&] {
        Consulta s;
        QString pedido, resposta;
        s.nfeProc = util().ConsultaNFe2G(p.ws, p.ambiente, documento, nota.chave, p.certificado, p.versao, pedido,
                                         resposta, s.codigo, s.mensagem, s.protocolo, s.protNFe);
        return s;
    });
    edResultado->setText(c.mensagem);
    e.mensagem = c.mensagem;
    QString nfeProc = c.nfeProc;
    // the authorised document may be the one a send before this stored
    if (nfeProc.isEmpty() && !c.protNFe.isEmpty() && !xmlAnterior_.isEmpty())
        nfeProc = NFeUtil::JuntarProtocolo(xmlAnterior_, c.protNFe, p.versao);
    // Both are required: the code says the invoice is authorised, and nfeProc is the document to
    // keep, either returned by the query or joined from the earlier XML and the protocol.
    if (c.codigo == 100 && !nfeProc.isEmpty()) {
        GravarAutorizacao(conexao(), EmpresaAtual, numero, 100, recibo, c.protocolo, nfeProc, c.mensagem);
        log(QStringLiteral("NFe Autorizada !!!"));
        e.ultimoStatus = 100;
        return 100;
    }
    if (c.codigo == 100)
        log(QStringLiteral("A NFe consta como autorizada, mas o documento autorizado não é o enviado por esta "
                           "estação: faça o download da NFe pela chave de acesso."));
    // Reached even when the query answered 100 but no document could be put together. The status
    // stays 204, so the invoice is not treated as authorised without its XML. The message stored
    // is that of the key query.
    GravarStatus(conexao(), EmpresaAtual, numero, 204, recibo, e.mensagem);
    e.ultimoStatus = 204;
    return 204;
}

// The receipt query on its own, without sending. It takes the same reservation as a send, so no
// other station can send the invoice while its result is being stored.
void TfrmSPEDNFe::ConsultarReciboNFe()
{
    EstadoEmissao &e = estado();
    if (e.ultimoStatus == 0) {
        Dialogs::Information(QStringLiteral("Feche a tela e abre novamente !!!\rPara fazer o procedimento de consultar recibo !"));
        return;
    }
    const ReservaEnvioNFe reserva = ReservarEnvioNFe(conexao(), EmpresaAtual, NumeroNFSaida, NomeTerminal);
    if (reserva.resultado == ReservaEnvioNFe::Autorizada) {
        Dialogs::Information(QStringLiteral("Essa nota fiscal já esta autorizada !\r\rÉ só imprimir a DANFE !"));
        return;
    }
    if (reserva.resultado == ReservaEnvioNFe::EmEnvio) {
        Dialogs::Information(QStringLiteral("Esta NFe está sendo enviada neste momento pela estação %1 !!!").arg(reserva.estacao));
        return;
    }
    if (reserva.resultado != ReservaEnvioNFe::Reservada) {
        Dialogs::Information(QStringLiteral("Nota Fiscal Não Localizada !!!"));
        return;
    }
    marcaEnvio_ = reserva.marca;
    xmlAnterior_ = reserva.antes.xml;
    // Nothing was generated in this path, so the stored XML serves both as the current document
    // and as the earlier one for autorizacaoExistente.
    e.xmlAssinado = reserva.antes.xml;
    try {
        e.tentativa = 0;
        pnl_tentativa->clear();
        e.ultimoStatus = ConsultarRecibo(e.recibo);
    } catch (...) {
        LiberarEnvioNFe(conexao(), EmpresaAtual, NumeroNFSaida, marcaEnvio_);
        marcaEnvio_.clear();
        throw;
    }
    LiberarEnvioNFe(conexao(), EmpresaAtual, NumeroNFSaida, marcaEnvio_);
    marcaEnvio_.clear();
}

void TfrmSPEDNFe::StatusServico()
{
    const ParametrosEmissaoNFe p = estado().parametros;
    mErro->clear();
    log(QStringLiteral("Aguarde... Verificando servidor da Secretaria de fazenda"));
    struct Status {
        int codigo = 0;
        QString mensagem;
    };
    const Status s = foraDaTela(QStringLiteral("Aguarde... Verificando servidor da Secretaria de fazenda"), [&] {
        Status r;
        QString pedido, resposta;
        r.codigo = util().ConsultaStatus2G(p.ws, p.uf, p.ambiente, p.certificado.trimmed(), p.versao, pedido, resposta,
                                           r.mensagem);
        return r;
    });
    edResultado->setText(s.mensagem);
    // The limit is exclusive: 107 counts as a working service, 108 opens the error dialog.
    if (s.codigo < 108) {
        log(QStringLiteral("Servidor OK."));
    } else {
        Dialogs::Error(QStringLiteral("Falha na chamada do WS...\r\r") + s.mensagem);
        log(QStringLiteral("Servidor off line"));
    }
}

// Lets the user pick a certificate and, after confirmation, writes its name to the company's row.
// The parameters in memory do not change until CarregarParametros runs again.
void TfrmSPEDNFe::SelecionarCertificado()
{
    QString certificado, mensagem;
    const int codigo = util().PegaNomeCertificado(certificado, mensagem);
    if (codigo >= nfecodigo::CertificadoPastaInvalida) {
        Dialogs::Information(
            QStringLiteral("Ocorreu uma falha no acesso ao repositório de certificados digitais...\r\r") + mensagem);
        return;
    }
    rtfAssinado->clear();
    if (!Dialogs::Confirm(QStringLiteral("Deseja atualizar o certificado da empresa ?")))
        return;
    // The block may run more than once on a conflict, so the transaction and the query are created
    // inside it and each attempt starts afresh.
    RepetirEmConflito(conexao(), [&] {
        TransactionScope tx(conexao());
        Query q(&conexao());
        q.setSQL(QStringLiteral("UPDATE EMPRESA SET NFE_CERTIFICADO = :CERTIFICADO WHERE EMPRESA = :EMPRESA"));
        q.setParam(QStringLiteral("CERTIFICADO"), certificado.left(255));
        q.setParam(QStringLiteral("EMPRESA"), EmpresaAtual);
        ExecutarAguardando(q);
        tx.commit();
    });
    Dialogs::Information(QStringLiteral("Concluído !"));
}

// Decides by the status read from the database, not by the one in memory. At 100 the stored XML is
// printed; otherwise the XML is generated again and shown as a preview.
void TfrmSPEDNFe::GerarDANFE(int numero)
{
    const EstadoNFe nota = LerEstadoNFe(conexao(), EmpresaAtual, numero);
    if (!nota.encontrada) {
        Dialogs::Information(QStringLiteral("NFe não encontrada !!!"));
        return;
    }
    QString mensagem;
    int codigo = 0;
    if (nota.status == 100) {
        QString logo = LogoNFe();
        if (!QFileInfo::exists(logo)) {
            pnlMensagens->setText(QStringLiteral("Falta Logomarca da NFe :") + QDir::toNativeSeparators(logo));
            // An empty path means no logo: the DANFE is still produced, and the status bar tells
            // which file was not found.
            logo.clear();
        }
        QDir().mkpath(PastaNFeAutorizada());
        codigo = util().GeraPDFDANFE(nota.xml, logo, FlagsDANFE, OpcoesDANFEAutorizada(nota.nf), mensagem);
    } else {
        Dialogs::Information(QStringLiteral("XML Sem Protocolo de autorização !"));
        // The preview takes its name from this file: 123.xml gives 123-preview.pdf. Loading it
        // also replaces the text in rtfXML and xmlAssinado.
        const QString arquivo = GerarXML(numero);
        if (!CarregarXML(arquivo) || rtfXML->toPlainText().trimmed().isEmpty())
            return;
        // the preview of a document not authorised goes beside it, named by its key
        const QString opcoes = QStringLiteral("[RODAPE=][VISUALIZAR][ARQUIVO=%1][PASTA=C:\\xml\\]")
                                   .arg(QFileInfo(arquivo).completeBaseName() + QStringLiteral("-preview.pdf"));
        codigo = util().GeraPDFDANFE(rtfXML->toPlainText(), LogoNFe(), FlagsDANFE, opcoes, mensagem);
    }
    if (codigo != nfecodigo::DanfeGerado)
        Dialogs::Error(QStringLiteral("Falha na geração do PDF..\r\r") + mensagem);
    else if (mensagem.endsWith(QString::fromUtf8(AvisoSemVisualizadorPDF)))
        Dialogs::Information(mensagem); // written, but nothing showed it
}

void TfrmSPEDNFe::EnviarEmailNFe()
{
    const EstadoNFe nota = LerEstadoNFe(conexao(), EmpresaAtual, NumeroNFSaida);
    // only an authorised NF-e goes to the customer, whoever asks
    if (estado().ultimoStatus != 100 || nota.status != 100) {
        Dialogs::Information(QStringLiteral("Nota Fiscal Ainda Não Foi Autorizada !!!"));
        return;
    }
    EmailDestinatarioNFe = EmailClienteNFe(conexao(), nota.cliente);
    NumeroNFSaida = nota.numero;
    QString erro;
    // The files are prepared and registered before the e-mail form opens; if they are not ready,
    // the reason is shown and the form does not open.
    const ArquivosEmailNFe arquivos = PrepararArquivosEmailNFe(util(), nota, erro);
    if (!arquivos.pronto) {
        Dialogs::Error(erro);
        return;
    }
    PrepararEmailNFe(EmailDestinatarioNFe, arquivos);
    AbrirFormulario(QStringLiteral("TfrmEnviarEmail"));
}

// Reads the database at each call, so a result stored by another station is seen too.
bool TfrmSPEDNFe::Autorizada() const { return LerEstadoNFe(conexao(), EmpresaAtual, NumeroNFSaida).status == 100; }

// True means that the key was handled here; other keys go to the base form. F10 and F11 are the
// keys announced in the status bar.
bool TfrmSPEDNFe::FormKeyDown(QKeyEvent *e)
{
    switch (e->key()) {
    case Qt::Key_Escape:
        Close();
        return true;
    case Qt::Key_F10:
        SelecionarCertificado();
        return true;
    case Qt::Key_F11:
        StatusServico();
        return true;
    default:
        return Form::FormKeyDown(e);
    }
}

// Shows the stored XML read-only in a modal window, and does nothing if the invoice is not found.
// The window is a local object and deletes its child widgets when the function returns.
void MostrarXMLNFe(QWidget *pai, int numero)
{
    const EstadoNFe nota = LerEstadoNFe(conexao(), EmpresaAtual, numero);
    if (!nota.encontrada)
        return;
    Form janela(pai);
    janela.setObjectName(QStringLiteral("frmXMLNFe"));
    janela.setCaption(QStringLiteral("XML da NFe %1").arg(nota.nf));
    janela.setNavigationKeys(true);
    auto *raiz = new QVBoxLayout(&janela);
    auto *texto = new QPlainTextEdit(&janela);
    texto->setObjectName(QStringLiteral("mXML"));
    texto->setReadOnly(true);
    texto->setPlainText(nota.xml.isEmpty() ? QStringLiteral("NFe sem XML gravado.") : nota.xml);
    raiz->addWidget(texto);
    janela.resize(900, 600);
    janela.ShowModal();
}

// Ties form names to functions that create them. It has to run before one of these forms is opened
// by name, and each call of a lambda gives a new object.
[[gnu::cold]] void RegistrarFormulariosNFe()
{
    FormRegistry::registrar(QStringLiteral("TfrmSPEDNFe"), [] { return new TfrmSPEDNFe; });
    FormRegistry::registrar(QStringLiteral("TfrmEnviarNFe"), [] { return new TfrmEnviarNFe; });
    RegistrarFormulariosEventosNFe();
    RegistrarFormulariosPeriodoNFe();
    RegistrarFormularioNFeEntrada();
}
