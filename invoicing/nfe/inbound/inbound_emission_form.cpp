/*
 * Takes an own-issued inbound invoice from its stored row to the tax authority's answer, and
 * prints or mails the result. Transmitir checks the row, the user's access and the service, then
 * TransmitirNFe builds the XML, has assinarEValidar sign it, sends it and lets ConsultarRecibo
 * fetch the outcome. The signed text passes between these steps in the hidden editors rtfXML and
 * rtfAssinado, and the attempt count and last code in tentativa_ and ultimoCodigo_. The invoice is
 * named by the globals EmpresaAtual and NumeroNFEntrada, which must be set before the form is
 * shown. Its row is read anew for each operation instead of being kept in the form.
 */
#include "inbound_emission_form.h"

#include "inbound_nfe.h"

#include "invoicing/nfe/emission_form.h"
#include "invoicing/nfe/events/event_forms.h"
#include "invoicing/nfe/nfe_email.h"
#include "invoicing/nfe/off_screen.h"
#include "invoicing/nfe/transmission.h"

#include "core/access/form_launcher.h"
#include "core/access/menu_access.h"
#include "core/config/deployment.h"
#include "core/kernel/main_data_module.h"
#include "core/kernel/working_context.h"
#include "core/ui/dialogs.h"
#include "edocs/component/nfe_util.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QVBoxLayout>

namespace {

// a cancelled or denied NF-e is final: never sent again
bool Encerrada(int status) { return status == 101 || status == 301 || status == 302; }
// Stored as UTF-8 bytes, so it must be shown through QString::fromUtf8; fromLatin1 would garble
// the accented letters.
const char *const AvisoEncerrada = "Esta NF-e foi cancelada ou denegada e não pode ser transmitida !!!";

// Looked up through the main data module at each use, so no connection is held here; VIVudorov
// must exist before the form is shown.
Connection &conexao() { return VIVudorov->CONEXAO; }

// Makes an invisible editor that serves as a text buffer. It is owned by pai and is not put in a
// layout, so it takes no room on the form.
QPlainTextEdit *oculto(QWidget *pai, const char *nome)
{
    auto *e = new QPlainTextEdit(pai);
    e->setObjectName(QString::fromLatin1(nome));
    e->setVisible(false);
    return e;
}

// Handed whole to GeraPDFDANFE, so the order of the entries matters; own and supplier documents
// print with the same set.
const QStringList FlagsDANFE{QStringLiteral("S"), QStringLiteral("N"), QStringLiteral("S"), QString(), QStringLiteral("T")};

// the signed-document schema of the NF-e
constexpr int kEsquemaNFeAssinada = 68;

} // namespace

TfrmSPEDNFeEntrada::TfrmSPEDNFeEntrada(QWidget *parent) : Form(parent)
{
    setObjectName(QStringLiteral("frmSPEDNFeEntrada"));
    setCaption(QStringLiteral("Nota Fiscal Eletrônica"));
    setKeyPreview(true);
    auto *raiz = new QVBoxLayout(this);
    auto *barra = new QHBoxLayout;
    cmdNFe = BotaoForm(this, "cmdNFe", QStringLiteral("Transmitir"));
    cmdDANFE = BotaoForm(this, "cmdDANFE", QStringLiteral("&DANFE"));
    cmdEmail = BotaoForm(this, "cmdEmail", QStringLiteral("Enviar email"));
    cmdConsultarRecibo = BotaoForm(this, "cmdConsultarRecibo", QStringLiteral("Consultar Recibo"));
    cmdCancelar = BotaoForm(this, "cmdCancelar", QStringLiteral("Cancelamento"));
    cmdCCe = BotaoForm(this, "cmdCCe", QStringLiteral("Carta Correção"));
    cmdFechar = BotaoForm(this, "cmdFechar", QStringLiteral("&Fechar"));
    // cmdFechar is left out of this loop because the stretching attempt label goes in after these
    // buttons and pushes it to the right edge.
    for (QPushButton *b : {cmdNFe, cmdDANFE, cmdEmail, cmdConsultarRecibo, cmdCancelar, cmdCCe})
        barra->addWidget(b);
    pnl_tentativa = new QLabel(this);
    pnl_tentativa->setObjectName(QStringLiteral("pnl_tentativa"));
    barra->addWidget(pnl_tentativa, 1);
    barra->addWidget(cmdFechar);
    raiz->addLayout(barra);
    edResultado = new QLineEdit(this);
    edResultado->setObjectName(QStringLiteral("edResultado"));
    edResultado->setReadOnly(true);
    raiz->addWidget(edResultado);
    mErro = new QPlainTextEdit(this);
    mErro->setObjectName(QStringLiteral("mErro"));
    mErro->setReadOnly(true);
    raiz->addWidget(mErro, 1);
    rtfXML = oculto(this, "rtfXML");
    rtfAssinado = oculto(this, "rtfAssinado");
    rtfRetWS = oculto(this, "rtfRetWS");
    rtfProcNFe = oculto(this, "rtfProcNFe");
    StatusBar1 = new QStatusBar(this);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    StatusBar1->setSizeGripEnabled(false);
    pnlTotais = new QLabel(StatusBar1);
    pnlTotais->setObjectName(QStringLiteral("pnlTotais"));
    StatusBar1->addWidget(pnlTotais, 1);
    raiz->addWidget(StatusBar1);

    connect(cmdNFe, &QPushButton::clicked, this, [this] { Transmitir(); });
    connect(cmdDANFE, &QPushButton::clicked, this, [this] { DANFE(); });
    connect(cmdEmail, &QPushButton::clicked, this, [this] { EnviarEmail(); });
    connect(cmdConsultarRecibo, &QPushButton::clicked, this, [this] {
        const EstadoNFeEntrada e = LerEstadoNFeEntrada(conexao(), EmpresaAtual, NumeroNFEntrada);
        if (e.status == 100) {
            Dialogs::Information(QStringLiteral("Essa nota fiscal já esta autorizada !\r\rÉ só imprimir a DANFE !"));
            return;
        }
        // Starting from 0 allows three queries in ConsultarRecibo: pending answers raise the count
        // to 1 and then 2, and the third one stops.
        tentativa_ = 0;
        pnl_tentativa->clear();
        // With this buffer empty, ConsultarRecibo falls back on the XML stored in the row, not on
        // text left from an earlier send.
        rtfAssinado->clear();
        ConsultarRecibo(e.recibo);
    });
    // the event forms work on this invoice, of the inbound kind
    connect(cmdCancelar, &QPushButton::clicked, this,
            [] { AbrirEventoNFe(QStringLiteral("TfrmNFeCancelamento"), OrigemNFe::Entrada, NumeroNFEntrada); });
    connect(cmdCCe, &QPushButton::clicked, this,
            [] { AbrirEventoNFe(QStringLiteral("TfrmNFeCCe"), OrigemNFe::Entrada, NumeroNFEntrada); });
    connect(cmdFechar, &QPushButton::clicked, this, [this] { Close(); });
    resize(1000, 600);
}

// Defined here, where NFeUtil is a complete type, because the unique_ptr in util_ needs that to
// delete it.
TfrmSPEDNFeEntrada::~TfrmSPEDNFeEntrada() = default;

// Builds the NFeUtil on first use and returns the same one afterwards. The environment is read
// from the company's parameters only at that moment, so a later change to it does not reach an
// open form's util_.
NFeUtil &TfrmSPEDNFeEntrada::util()
{
    if (!util_) {
        AjustesNFeUtil a = TfrmSPEDNFe::AjustesAtuais(this);
        a.ambiente = CarregarParametrosEmissaoNFe(conexao(), EmpresaAtual).ambiente;
        util_ = std::make_unique<NFeUtil>(a);
    }
    return *util_;
}

// Lets the new line be painted at once during a long operation. User input is held back meanwhile,
// so a click cannot start a second operation from inside this call.
void TfrmSPEDNFeEntrada::log(const QString &linha)
{
    mErro->appendPlainText(linha);
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void TfrmSPEDNFeEntrada::FormShow()
{
    Form::FormShow();
    mErro->clear();
    const EstadoNFeEntrada e = LerEstadoNFeEntrada(conexao(), EmpresaAtual, NumeroNFEntrada);
    // Seeds the code that ConsultarRecibo returns when there is no receipt to ask about.
    ultimoCodigo_ = e.status;
    util();
}

bool TfrmSPEDNFeEntrada::FormKeyDown(QKeyEvent *e)
{
    switch (e->key()) {
    case Qt::Key_Escape:
        Close();
        return true;
    // F10 only writes the invoice's XML to the folder and shows the builder's messages; nothing is
    // signed, sent or recorded as a status here.
    case Qt::Key_F10: {
        QDir().mkpath(Deployment::current().mapDriveC(QStringLiteral("c:\\xml\\")));
        OpcoesDocumentoNFe o;
        o.pasta = Deployment::current().mapDriveC(QStringLiteral("c:\\xml\\"));
        o.usuario = UsuarioAtual;
        const DocumentoNFe d = MontarDocumentoNFeEntrada(conexao(), EmpresaAtual, NumeroNFEntrada, o);
        for (const QString &m : d.mensagens)
            Dialogs::Information(m);
        if (d.gerado)
            Dialogs::Information(QStringLiteral("OK !"));
        return true;
    }
    default:
        return Form::FormKeyDown(e);
    }
}

// Writes the DANFE of the given XML to the authorised-documents folder, creating the folder first.
// A missing logo file does not stop it: the path is reported in the status bar and the PDF is made
// without a logo.
void TfrmSPEDNFeEntrada::gerarPDF(const QString &documento, bool comLogo, int nf)
{
    QString logo = comLogo ? ArquivoLogoNFe(EmpresaAtual) : QString();
    if (comLogo && !QFileInfo::exists(logo)) {
        pnlTotais->setText(QDir::toNativeSeparators(logo) + QStringLiteral("  - Não encontrado !!!"));
        logo.clear();
    }
    QDir().mkpath(PastaNFeAutorizada());
    QString mensagem;
    const int codigo = util().GeraPDFDANFE(documento, logo, FlagsDANFE, OpcoesDANFEAutorizada(nf), mensagem);
    if (codigo != nfecodigo::DanfeGerado)
        Dialogs::Error(QStringLiteral("Falha na geração do PDF..\r\r") + mensagem);
}

void TfrmSPEDNFeEntrada::DANFE()
{
    const EstadoNFeEntrada e = LerEstadoNFeEntrada(conexao(), EmpresaAtual, NumeroNFEntrada);
    if (!e.encontrada) {
        Dialogs::Information(QStringLiteral("Nota Fiscal Não Localizada !!!"));
        return;
    }
    // A supplier's document prints without the company's logo, since e.propria is passed as
    // comLogo; an own authorised one prints with it.
    if (!e.propria || e.status == 100) {
        if (e.xml.trimmed().isEmpty()) {
            Dialogs::Information(QStringLiteral("Você precisa colar o XML no fechamento da nota fiscal para visualizar a DANFE !"));
            return;
        }
        gerarPDF(e.xml, e.propria, e.nf);
        return;
    }
    if (e.xml.trimmed().isEmpty()) {
        Dialogs::Information(QStringLiteral("XML Sem Protocolo de autorização !"));
        return;
    }
    // An own invoice that is not authorised still gets a PDF if its row holds XML, for example the
    // signed text saved by a send still at status 105.
    gerarPDF(e.xml, true, e.nf);
}

// The order of the tests matters: printing comes before the access check, so a user without the
// transmit right can still get the DANFE, and the service is contacted only for an invoice that
// may be sent.
void TfrmSPEDNFeEntrada::Transmitir()
{
    const EstadoNFeEntrada e = LerEstadoNFeEntrada(conexao(), EmpresaAtual, NumeroNFEntrada);
    if (!e.encontrada) {
        Dialogs::Information(QStringLiteral("Nota Fiscal Não Localizada !!!"));
        return;
    }
    // a supplier's document, or one already authorised: only its DANFE
    if (!e.propria || e.status == 100) {
        DANFE();
        return;
    }
    if (Encerrada(e.status)) {
        Dialogs::Information(QString::fromUtf8(AvisoEncerrada));
        return;
    }
    if (!AcessoMenu(QStringLiteral("MNUNOTAFISCALSAIDA"))) {
        Dialogs::Warning(QStringLiteral("Acesso Negado !!!"));
        return;
    }
    if (!StatusServico())
        return;
    if (e.status == 105) {
        Dialogs::Information(QStringLiteral("Utilize o procedimento consultar recibo !"));
        return;
    }
    if (!Dialogs::Confirm(QStringLiteral("Deseja transmitir agora ?")))
        return;
    cmdNFe->setEnabled(false);
    // TransmitirNFe reads the row and tests its status again, so a change made while the
    // confirmation was open is still noticed.
    TransmitirNFe(NumeroNFEntrada);
}

bool TfrmSPEDNFeEntrada::StatusServico()
{
    mErro->clear();
    log(QStringLiteral("Aguarde... Verificando servidor da Secretaria de fazenda"));
    const ParametrosEmissaoNFe p = CarregarParametrosEmissaoNFe(conexao(), EmpresaAtual);
    struct Status {
        int codigo = 0;
        QString mensagem;
    };
    // Taken before the call because the first util() reads the database and uses this form. The
    // lambda works only on values and on u, and the widgets are updated after it returns; the
    // other ChamarForaDaTela calls here keep the same split.
    NFeUtil &u = util();
    const Status s = ChamarForaDaTela(this, Caption(), QStringLiteral("Aguarde... Verificando servidor da Secretaria de fazenda"), [&] {
        Status r;
        QString pedido, resposta;
        r.codigo = u.ConsultaStatus2G(p.ws, p.uf, p.ambiente, p.certificado, p.versao, pedido, resposta, r.mensagem);
        return r;
    });
    edResultado->setText(s.mensagem);
    // The code alone decides: 107 lets the transmission go on, while 108 or anything higher shows
    // the error and stops it.
    if (s.codigo < 108) {
        log(QStringLiteral("Servidor OK."));
        return true;
    }
    Dialogs::Error(QStringLiteral("Falha na chamada do WS...\r\r") + s.mensagem);
    log(QStringLiteral("Servidor off line"));
    return false;
}

// Signs the text in rtfXML and validates the signed result. True means rtfAssinado holds a
// document ready to send; false leaves the reason in a dialog, edResultado or the log, except for
// empty XML, which is refused silently.
bool TfrmSPEDNFeEntrada::assinarEValidar()
{
    const ParametrosEmissaoNFe p = CarregarParametrosEmissaoNFe(conexao(), EmpresaAtual);
    const QString xml = rtfXML->toPlainText();
    if (xml.trimmed().isEmpty())
        return false;
    if (p.certificado.isEmpty()) {
        Dialogs::Information(QStringLiteral("Nome do titular do Certificado não informado..."));
        return false;
    }
    struct Resultado {
        QString assinado, mensagem, lista;
        int assinatura = 0, validacao = 0, erros = 0;
    };
    NFeUtil &u = util();
    const Resultado r = ChamarForaDaTela(this, Caption(), QStringLiteral("Aguarde... assinando e validando a Nota Fiscal."), [&] {
        Resultado s;
        s.assinado = u.Assinar(xml, QStringLiteral("infNFe"), p.certificado, s.assinatura, s.mensagem);
        // Validation runs only on a signed document; otherwise validacao stays 0 and the signature
        // test below ends the method.
        if (s.assinatura == nfecodigo::Assinado)
            s.validacao = u.ValidaXML(s.assinado, kEsquemaNFeAssinada, s.mensagem, s.erros, s.lista);
        return s;
    });
    edResultado->setText(r.mensagem);
    if (r.assinatura != nfecodigo::Assinado) {
        log(QStringLiteral("Processo de assinatura falhou..."));
        return false;
    }
    // Both buffers receive the signed text even when validation then fails, so the return value,
    // not a filled rtfAssinado, tells whether it may be sent.
    rtfAssinado->setPlainText(r.assinado);
    rtfXML->setPlainText(r.assinado);
    if (r.validacao == nfecodigo::Valido || r.validacao == nfecodigo::ValidoEvento)
        return true;
    rtfRetWS->setPlainText(QStringLiteral("Qtde de Erros: %1\r%2").arg(r.erros).arg(r.lista));
    log(r.lista);
    return false;
}

bool TfrmSPEDNFeEntrada::TransmitirNFe(int numero)
{
    mErro->clear();
    // Prevents ConsultarRecibo from pairing a document left from an earlier invoice with this
    // invoice's receipt.
    rtfAssinado->clear();
    // ConsultarRecibo and the buttons find the invoice through this global, not through a
    // parameter, so it must match numero before any of them runs.
    NumeroNFEntrada = numero;
    const EstadoNFeEntrada e = LerEstadoNFeEntrada(conexao(), EmpresaAtual, numero);
    if (!e.encontrada)
        return false;
    if (e.chave.trimmed().isEmpty()) {
        Dialogs::Information(QStringLiteral("Falta Chave de Acesso !!!"));
        return false;
    }
    if (Encerrada(e.status)) {
        Dialogs::Information(QString::fromUtf8(AvisoEncerrada));
        return false;
    }
    if (e.status == 100) {
        rtfProcNFe->setPlainText(e.xml);
        if (Dialogs::Confirm(QStringLiteral("Essa Nota Fiscal Já Foi Autorizada\r\rNão Pode ser transmitida Novamente !\r\r"
                                            "Deseja visualizar DANFE ?")))
            gerarPDF(e.xml, true, e.nf);
        return false;
    }
    if (e.status == 105) {
        // the signed document as the send stored it
        rtfAssinado->setPlainText(e.xml);
        if (Dialogs::Confirm(QStringLiteral("Lote em processamento !\rDeseja tentar uma nova conexão agora ?"))) {
            // An earlier send is only asked about again, with up to three queries; no new document
            // is built or sent.
            tentativa_ = 0;
            pnl_tentativa->clear();
            ConsultarRecibo(e.recibo);
        }
        return false;
    }
    const QString pasta = Deployment::current().mapDriveC(QStringLiteral("c:\\xml\\"));
    QDir().mkpath(pasta);
    OpcoesDocumentoNFe o;
    o.pasta = pasta;
    o.usuario = UsuarioAtual;
    const DocumentoNFe d = MontarDocumentoNFeEntrada(conexao(), EmpresaAtual, numero, o);
    for (const QString &m : d.mensagens)
        Dialogs::Information(m);
    pnlTotais->setText(d.painelTotais);
    // Starting from 1 allows two queries after a send: a pending answer to the first raises the
    // count to 2, and a pending answer to the second ends the attempts.
    tentativa_ = 1;
    // the document as the writer left it in its folder
    QFile f(d.arquivo);
    if (!d.gerado || !f.open(QIODevice::ReadOnly))
        return true;
    rtfXML->setPlainText(QString::fromUtf8(f.readAll()));
    log(QStringLiteral("Validando Nota Fiscal"));
    if (!assinarEValidar())
        return false;
    log(QStringLiteral("Validação OK !"));

    log(QStringLiteral("Aguarde... Enviando Nota Fiscal."));
    const ParametrosEmissaoNFe p = CarregarParametrosEmissaoNFe(conexao(), EmpresaAtual);
    const QString assinado = rtfAssinado->toPlainText();
    struct Envio {
        QString retorno, mensagem, recibo, data, tempo;
        int codigo = 0;
    };
    NFeUtil &u = util();
    const Envio r = ChamarForaDaTela(this, Caption(), QStringLiteral("Aguarde... Enviando Nota Fiscal."), [&] {
        Envio s;
        QString pedido, resposta;
        s.retorno = u.EnviaNFe2g(p.ws, assinado, p.certificado, p.versao, pedido, resposta, s.codigo, s.mensagem, s.recibo,
                                 s.data, s.tempo);
        return s;
    });
    // Must be set before ConsultarRecibo. When the send gives no receipt, that method returns this
    // code, so a send refused with 225 reaches the status write below as 225.
    ultimoCodigo_ = r.codigo;
    edResultado->setText(r.mensagem);
    QString recibo;
    if (r.codigo == 103) {
        recibo = r.recibo;
        log(QStringLiteral("NF-e enviada, recibo do lote: %1 Tempo Médio: %2 segundo(s)").arg(r.recibo, r.tempo));
        // Recorded before the wait and the query, so the receipt and the exact text sent can be
        // used for a later query if this one does not finish.
        GravarEnvioEntrada(conexao(), EmpresaAtual, numero, assinado, 103, recibo);
    } else {
        log(QStringLiteral("Ocorreu um erro:") + r.mensagem);
    }
    pnl_tentativa->setText(QStringLiteral("Aguarde... Tentativa (%1)").arg(tentativa_));
    AguardarComCancelar(this, QStringLiteral("Aguarde... Tentativa (%1)").arg(tentativa_), 3000);
    const int codigo = ConsultarRecibo(recibo);
    // Pending answers to a query end as 0 inside ConsultarRecibo, so these codes arrive here only
    // from the send itself, when it returned no receipt.
    if (codigo == 103 || codigo == 104 || codigo == 105) {
        // still in processing: kept as 105, so it is asked about, not sent again
        GravarStatusEntrada(conexao(), EmpresaAtual, numero, 105, recibo);
    } else if (codigo != 0) {
        // A result of 0 is kept out because the row already holds 105 from the last pending
        // answer. A rejection code such as 225 is stored and does not block a new transmission,
        // unlike 100, 101, 105, 301 and 302.
        GravarStatusEntrada(conexao(), EmpresaAtual, numero, codigo, recibo);
        if (codigo != 100 && codigo != 301 && codigo != 302)
            log(QStringLiteral("Não Autorizada - Status[%1]").arg(codigo));
    }
    return true;
}

// Asks for the result of a receipt and calls itself again while the batch is pending. Returns the
// authority's code, 0 when the attempts run out, or ultimoCodigo_ when the receipt is blank.
int TfrmSPEDNFeEntrada::ConsultarRecibo(const QString &recibo)
{
    if (recibo.trimmed().isEmpty()) {
        Dialogs::Error(QStringLiteral("Número do Recibo inexistente..."));
        return ultimoCodigo_;
    }
    const EstadoNFeEntrada e = LerEstadoNFeEntrada(conexao(), EmpresaAtual, NumeroNFEntrada);
    const ParametrosEmissaoNFe p = CarregarParametrosEmissaoNFe(conexao(), EmpresaAtual);
    // The signed text of the current send comes first; the row's XML serves when the buffer is
    // empty, as after the receipt button.
    const QString documento = rtfAssinado->toPlainText().isEmpty() ? e.xml : rtfAssinado->toPlainText();
    struct Consulta {
        QString nfeProc, mensagem, protocolo;
        int codigo = 0;
    };
    NFeUtil &u = util();
    const Consulta c = ChamarForaDaTela(this, Caption(), QStringLiteral("Aguarde... consultando o recibo do lote."), [&] {
        Consulta s;
        QString pedido, resposta;
        s.nfeProc = u.BuscaNFe2G(p.ws, p.ambiente, documento, recibo.trimmed(), p.certificado, p.versao, pedido, resposta,
                                 s.codigo, s.mensagem, s.protocolo);
        return s;
    });
    edResultado->setText(c.mensagem);
    ultimoCodigo_ = c.codigo;
    if (c.codigo == 100 || c.codigo == 301 || c.codigo == 302) {
        // The authorisation is recorded only together with its processed document; without one,
        // this method writes nothing to the row.
        if (!c.nfeProc.isEmpty())
            GravarAutorizacaoEntrada(conexao(), EmpresaAtual, NumeroNFEntrada, c.codigo, recibo, c.protocolo, c.nfeProc);
        if (c.codigo == 100)
            log(QStringLiteral("NFe Autorizada !!!"));
        return c.codigo;
    }
    if (c.codigo == 103 || c.codigo == 104 || c.codigo == 105) {
        // Written at each pending answer, before the attempt limit is tested, so the row stays
        // marked for a query even when the method gives up.
        GravarStatusEntrada(conexao(), EmpresaAtual, NumeroNFEntrada, 105, recibo);
        if (tentativa_ >= 2) {
            Dialogs::Information(QStringLiteral("Tente em alguns minutos !"));
            return 0;
        }
        ++tentativa_;
        pnl_tentativa->setText(QStringLiteral("Aguarde... Tentativa (%1)").arg(tentativa_));
        // Keeps the same document for the next round, whether it came from the buffer or from the
        // row.
        rtfAssinado->setPlainText(documento);
        return ConsultarRecibo(recibo);
    }
    // The split only chooses the message: codes from 1000 up are shown as a failed call, lower
    // ones as a rejection with code and text. Either way the code goes back to the caller.
    if (c.codigo >= 1000)
        Dialogs::Error(QStringLiteral("Falha na chamada do Web Service, verifique o código de erro:\r\r") + c.mensagem);
    else
        Dialogs::Error(QStringLiteral("NF-e não autorizada, verifique o código de erro/rejeição do WS:\r\r%1 - %2")
                           .arg(c.codigo)
                           .arg(c.mensagem));
    return c.codigo;
}

void TfrmSPEDNFeEntrada::EnviarEmail()
{
    // the inbound invoice itself, never an outbound one of the same number
    const EstadoNFeEntrada e = LerEstadoNFeEntrada(conexao(), EmpresaAtual, NumeroNFEntrada);
    if (!e.encontrada || e.status != 100) {
        Dialogs::Information(QStringLiteral("Nota Fiscal Ainda Não Foi Autorizada !!!"));
        return;
    }
    EmailDestinatarioNFe = EmailFornecedorNFe(conexao(), EmpresaAtual, e.fornecedor);
    // The callback captures just this number by value, so it does not depend on the local state
    // read above.
    const int numero = e.numero;
    AbrirFormularioCom<TfrmEnviarNFe>(QStringLiteral("TfrmEnviarNFe"),
                                      [numero](TfrmEnviarNFe &f) { f.DefinirNotaEntrada(numero); });
}

// Ties the class name to a factory that creates the form without a parent; it must run before the
// form is requested by that name.
[[gnu::cold]] void RegistrarFormularioNFeEntrada()
{
    FormRegistry::registrar(QStringLiteral("TfrmSPEDNFeEntrada"), [] { return new TfrmSPEDNFeEntrada; });
}
