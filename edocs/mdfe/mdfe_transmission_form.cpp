/*
 * Sends the manifest numbered NumeroMDFe in the working company to the tax authority, fetches the
 * result, and then cancels, closes or prints it. Each button handler reads the row afresh through
 * ler, checks its STATUS, calls NFeUtil through ChamarForaDaTela and records an accepted reply
 * with atualizar. STATUS drives the flow: an accepted send stores 103 with a receipt, BuscaMDFe
 * turns that into 100, 301 or 302, and a cancellation turns 100 into 101. The memos are working
 * storage as well as display: cmdEnviarClick sends the text held in mXML, and BuscaMDFe prefers
 * the signed text in mAssinado over the stored one.
 */
#include "mdfe_transmission_form.h"

#include "damdfe.h"
#include "mdfe_assembly.h"
#include "mdfe_form.h"

#include "core/access/form_launcher.h"
#include "core/data/conflict_retry.h"
#include "core/data/connection.h"
#include "core/data/query.h"
#include "core/forms/record_values.h"
#include "core/kernel/main_data_module.h"
#include "core/kernel/working_context.h"
#include "core/ui/dialogs.h"
#include "edocs/component/nfe_util.h"
#include "invoicing/nfe/emission_form.h"
#include "invoicing/nfe/off_screen.h"

#include <QBoxLayout>
#include <QCoreApplication>
#include <QDate>
#include <QDesktopServices>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSaveFile>
#include <QTimer>
#include <QUrl>

#include <utility>

namespace {

Connection &conexao() { return VIVudorov->CONEXAO; }

// Returned by reference so that DefinirPausaConsulta can change the one value every instance of
// the form shares. It is in milliseconds: 3000 waits three seconds between sending and asking for
// the result.
int &pausaConsulta()
{
    static int ms = 3000;
    return ms;
}

// What cmdDANFEClick does with the finished PDF. Unless DefinirVisualizador replaces it, the
// desktop opens the file with its default application.
TfrmSPEDMDFe::Visualizador &visualizador()
{
    static TfrmSPEDMDFe::Visualizador v = [](const QString &caminho) {
        QDesktopServices::openUrl(QUrl::fromLocalFile(caminho));
    };
    return v;
}

QPlainTextEdit *memo(QWidget *pai, const char *nome)
{
    auto *e = new QPlainTextEdit(pai);
    e->setObjectName(QString::fromLatin1(nome));
    e->setReadOnly(true);
    return e;
}

// one update of the manifest's row (its company and number bound), in a transaction of its own
void atualizar(const char *sql, std::initializer_list<std::pair<const char *, QVariant>> valores, int numero)
{
    Connection &c = conexao();
    // The transaction and the query are created inside the lambda, so a repeated attempt starts
    // with new ones. The lambda may run more than once and must do nothing but this update.
    RepetirEmConflito(c, [&] {
        TransactionScope tx(c);
        ::Query q(&c);
        q.setSQL(QString::fromLatin1(sql));
        for (const auto &[nome, valor] : valores)
            q.setParam(QString::fromLatin1(nome), valor);
        // Bound for every caller, so each statement passed in must name :EMPRESA and :NUMERO in
        // its WHERE clause besides its own parameters.
        q.setParam(QStringLiteral("EMPRESA"), EmpresaAtual);
        q.setParam(QStringLiteral("NUMERO"), numero);
        ExecutarAguardando(q);
        tx.commit();
    });
}

// True only when the whole content reached the disk. QSaveFile writes to a temporary file and
// replaces the target on commit, so a failed or short write leaves an existing file as it was. A
// folder that could not be created shows up as a failed open.
bool gravarArquivo(const QString &caminho, const QByteArray &dados)
{
    QDir().mkpath(QFileInfo(caminho).absolutePath());
    QSaveFile f(caminho);
    return f.open(QIODevice::WriteOnly) && f.write(dados) == dados.size() && f.commit();
}

QString agoraTexto() { return QDateTime::currentDateTime().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")); }

} // namespace

// A copy of the row as ler found it. It does not follow later updates, so a handler that needs the
// new state has to call ler again.
struct TfrmSPEDMDFe::Manifesto {
    bool encontrado = false;
    int numero = 0, status = 0;
    QString chave, recibo, protocolo, xml, encerrado;
};

// A negative pause counts as none: -5 becomes 0, and the wait then ends as soon as its event loop
// runs.
void TfrmSPEDMDFe::DefinirPausaConsulta(int ms) { pausaConsulta() = std::max(0, ms); }
void TfrmSPEDMDFe::DefinirVisualizador(Visualizador v) { visualizador() = std::move(v); }

TfrmSPEDMDFe::TfrmSPEDMDFe(QWidget *parent) : Form(parent)
{
    setObjectName(QStringLiteral("frmSPEDMDFe"));
    setCaption(QStringLiteral("Manifesto Eletronico"));
    setKeyPreview(true);
    auto *raiz = new QVBoxLayout(this);
    auto *barra = new QHBoxLayout;
    cmdEnviar = BotaoForm(this, "cmdEnviar", QStringLiteral("Transmitir"));
    cmdDANFE = BotaoForm(this, "cmdDANFE", QStringLiteral("DANFE"));
    cmdConsultar = BotaoForm(this, "cmdConsultar", QStringLiteral("Consultar"), false);
    cmdCancelar = BotaoForm(this, "cmdCancelar", QStringLiteral("Cancelar"));
    cmdInutilizar = BotaoForm(this, "cmdInutilizar", QStringLiteral("Inutilizar"), false);
    cmdEncerrar = BotaoForm(this, "cmdEncerrar", QStringLiteral("Encerrar"));
    cmdSair = BotaoForm(this, "cmdSair", QStringLiteral("&Sair"));
    for (QPushButton *b : {cmdEnviar, cmdDANFE, cmdConsultar, cmdCancelar, cmdInutilizar, cmdEncerrar})
        barra->addWidget(b);
    barra->addStretch(1);
    barra->addWidget(cmdSair);
    raiz->addLayout(barra);
    mXML = memo(this, "mXML");
    mAssinado = memo(this, "mAssinado");
    mErro = memo(this, "mErro");
    auto *memos = new QHBoxLayout;
    memos->addWidget(mXML, 2);
    memos->addWidget(mAssinado, 2);
    raiz->addLayout(memos, 3);
    raiz->addWidget(mErro, 1);
    StatusBar1 = new QLabel(this);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    raiz->addWidget(StatusBar1);
    resize(900, 600);

    connect(cmdEnviar, &QPushButton::clicked, this, [this] { cmdEnviarClick(); });
    connect(cmdDANFE, &QPushButton::clicked, this, [this] { cmdDANFEClick(); });
    connect(cmdCancelar, &QPushButton::clicked, this, [this] { cmdCancelarClick(); });
    connect(cmdEncerrar, &QPushButton::clicked, this, [this] { cmdEncerrarClick(); });
    connect(cmdSair, &QPushButton::clicked, this, [this] { Close(); });
}

// Defined here because unique_ptr needs the complete NFeUtil type to destroy util_, and this file
// includes it.
TfrmSPEDMDFe::~TfrmSPEDMDFe() = default;

// Built on first use and kept as long as the form, so the settings from AjustesAtuais are those of
// the first call. What lerAjustes reads is passed as arguments to each operation instead.
NFeUtil &TfrmSPEDMDFe::util()
{
    if (!util_)
        util_ = std::make_unique<NFeUtil>(TfrmSPEDNFe::AjustesAtuais(this));
    return *util_;
}

// Lets the new line be painted before a long step begins. User input is held back, so a click
// cannot start another handler in the middle of the current one.
void TfrmSPEDMDFe::log(const QString &linha)
{
    mErro->appendPlainText(linha);
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

// Called again before each operation, so a change to the company's row takes effect without
// reopening the form. The fields are taken by position and must follow the order of the SELECT;
// without a row they become empty and AmbienteMDFe is given an empty text.
void TfrmSPEDMDFe::lerAjustes()
{
    const auto r = PrimeiraLinha(conexao(),
                                 "SELECT MDFE_WS, MDFE_AMBIENTE, NFE_CERTIFICADO, MDFE_VERSAO FROM EMPRESA WHERE EMPRESA = :E",
                                 {EmpresaAtual});
    ws_ = r ? TextoDoValor((*r)[0]).trimmed() : QString();
    ambiente_ = AmbienteMDFe(r ? TextoDoValor((*r)[1]) : QString());
    certificado_ = r ? TextoDoValor((*r)[2]).trimmed() : QString();
    versao_ = r ? TextoDoValor((*r)[3]).trimmed() : QString();
}

// When no row matches, encontrado stays false and the handlers leave without a message.
TfrmSPEDMDFe::Manifesto TfrmSPEDMDFe::ler() const
{
    Manifesto m;
    m.numero = NumeroMDFe;
    const auto r = PrimeiraLinha(conexao(),
                                 "SELECT STATUS, CHAVE, RECIBO, PROTOCOLO, XML, ENCERRADO FROM MDFE "
                                 "WHERE EMPRESA = :E AND NUMERO = :N",
                                 {EmpresaAtual, NumeroMDFe});
    if (!r)
        return m;
    m.encontrado = true;
    // A null STATUS reads as 0, which matches none of the stored states, so the manifest can be
    // sent but not cancelled, closed or printed.
    m.status = dbvalue::isNull((*r)[0]) ? 0 : (*r)[0].toInt();
    m.chave = TextoDoValor((*r)[1]).trimmed();
    m.recibo = TextoDoValor((*r)[2]).trimmed();
    m.protocolo = TextoDoValor((*r)[3]).trimmed();
    // The only text not trimmed: it is the stored document itself and is passed on exactly as it
    // was saved.
    m.xml = TextoDoValor((*r)[4]);
    m.encerrado = TextoDoValor((*r)[5]).trimmed();
    return m;
}

void TfrmSPEDMDFe::FormShow()
{
    Form::FormShow();
    lerAjustes();
    mErro->setFocus();
}

// Leaves the document in mXML for cmdEnviarClick to pick up. The memo is cleared first, so after a
// failure no earlier document remains there, and the reasons go to mErro.
bool TfrmSPEDMDFe::GerarXML()
{
    mXML->clear();
    const DocumentoMDFe d = MontarDocumentoMDFe(conexao(), EmpresaAtual, NumeroMDFe, PastaXmlMDFe());
    if (!d.gerado) {
        for (const QString &m : d.mensagens)
            log(m);
        return false;
    }
    mXML->setPlainText(QString::fromUtf8(d.xml));
    return true;
}

void TfrmSPEDMDFe::cmdEnviarClick()
{
    mXML->clear();
    mAssinado->clear();
    mErro->clear();
    const Manifesto m = ler();
    if (!m.encontrado)
        return;
    // States with a final answer: BuscaMDFe stores 100, 301 and 302, and cmdCancelarClick stores
    // 101.
    if (m.status == 100 || m.status == 101 || m.status == 301 || m.status == 302) {
        Dialogs::Information(QStringLiteral("MDFe já transmitido !"));
        return;
    }
    // sent already, its result not yet stored: asked for, never sent twice
    if ((m.status == 103 || m.status == 105) && !m.recibo.isEmpty()) {
        // Puts the stored signed document where BuscaMDFe looks first, then goes straight to the
        // query with the stored receipt.
        mAssinado->setPlainText(m.xml);
        lerAjustes();
        BuscaMDFe(m.recibo);
        return;
    }
    lerAjustes();
    log(QStringLiteral("Aguarde... Enviando Nota Fiscal."));
    if (!GerarXML())
        return; // nothing is sent when the document cannot be made
    const QString documento = mXML->toPlainText();
    QString pedido, resposta, mensagem, recibo, tempo;
    int codigo = 0;
    NFeUtil &u = util();
    // The lambda fills the locals by reference, so codigo, mensagem, recibo and tempo hold the
    // reply only once this call has returned.
    const QString assinado = ChamarForaDaTela(this, Caption(), QStringLiteral("Aguarde... enviando o MDF-e."), [&] {
        return u.EnviaMDFe(ws_, certificado_, versao_, documento, pedido, resposta, codigo, mensagem, recibo, tempo);
    });
    if (codigo != 103) {
        log(QStringLiteral("Ocorreu um erro:") + mensagem);
    } else {
        mAssinado->setPlainText(assinado);
        log(QStringLiteral("NF-e enviada, recibo do lote: ") + recibo + QStringLiteral(" Tempo Médio: ") + tempo +
            QStringLiteral(" segundo(s)"));
        // Stored before the wait and the query. If the program closes in between, the next click
        // finds 103 with its receipt and asks for the result instead of sending again.
        atualizar("UPDATE MDFE SET STATUS = :STATUS, XML = :XML, RECIBO = :RECIBO WHERE EMPRESA = :EMPRESA AND NUMERO = :NUMERO",
                  {{"STATUS", 103}, {"XML", assinado}, {"RECIBO", recibo}}, m.numero);
    }
    // the receipt just returned (else the one stored by an earlier send)
    const QString consulta = recibo.isEmpty() ? m.recibo : recibo;
    if (consulta.isEmpty())
        return;
    // Waits without freezing the window: the local loop keeps painting and timers running, while
    // excluded user input keeps the buttons from being pressed during the pause.
    QEventLoop espera;
    QTimer::singleShot(pausaConsulta(), &espera, &QEventLoop::quit);
    espera.exec(QEventLoop::ExcludeUserInputEvents);
    BuscaMDFe(consulta);
}

// Asks for the result of a receipt and stores it. It reads the manifest again because the send may
// just have changed the row.
void TfrmSPEDMDFe::BuscaMDFe(const QString &recibo)
{
    lerAjustes();
    const Manifesto m = ler();
    // The memo holds the document of the current send; the stored XML serves when the memo is
    // empty.
    const QString assinado = mAssinado->toPlainText().isEmpty() ? m.xml : mAssinado->toPlainText();
    QString pedido, resposta, mensagem, protocolo;
    int codigo = 0;
    NFeUtil &u = util();
    const QString autorizado = ChamarForaDaTela(this, Caption(), QStringLiteral("Aguarde... consultando o MDF-e."), [&] {
        return u.BuscaMDFe(ws_, ambiente_, certificado_, versao_, recibo, assinado, pedido, resposta, codigo, mensagem,
                           protocolo);
    });
    mErro->setPlainText(mensagem);
    mXML->setPlainText(autorizado);
    if (codigo == 301 || codigo == 302) {
        // denied: the authority keeps the key; the manifest stays denied
        atualizar("UPDATE MDFE SET STATUS = :STATUS, XML = :XML, PROTOCOLO = :PROTOCOLO WHERE EMPRESA = :EMPRESA AND NUMERO = :NUMERO",
                  {{"STATUS", codigo}, {"XML", autorizado.isEmpty() ? assinado : autorizado}, {"PROTOCOLO", protocolo}},
                  m.numero);
        return;
    }
    // Both the code and a document are required before anything is stored. Otherwise the row keeps
    // its state: one at 103 with a receipt can be queried again from the same button.
    if (codigo != 100 || autorizado.isEmpty()) {
        log(mensagem);
        return;
    }
    // The row is written before the file. If the disk then fails, the authorisation is already
    // recorded and cmdDANFEClick can recreate the file from XML.
    atualizar("UPDATE MDFE SET STATUS = :STATUS, XML = :XML, PROTOCOLO = :PROTOCOLO WHERE EMPRESA = :EMPRESA AND NUMERO = :NUMERO",
              {{"STATUS", 100}, {"XML", autorizado}, {"PROTOCOLO", protocolo}}, m.numero);
    const QString arquivo = QDir(PastaXmlMDFe()).filePath(m.chave + QStringLiteral("-procMDFe.xml"));
    if (!gravarArquivo(arquivo, autorizado.toUtf8())) {
        log(QStringLiteral("Não foi possível gravar o arquivo %1 !!!").arg(arquivo));
        return;
    }
    Dialogs::Information(QStringLiteral("XML Autorizado ") + arquivo);
    StatusBar1->setText(arquivo + QStringLiteral("  gravado com sucesso !"));
}

void TfrmSPEDMDFe::cmdCancelarClick()
{
    const Manifesto m = ler();
    if (!m.encontrado)
        return;
    // The protocol is needed as well as the status, because the cancellation request quotes it
    // together with the key.
    if (m.status != 100 || m.protocolo.isEmpty()) {
        Dialogs::Information(QStringLiteral("MDFe sem autorização !"));
        return;
    }
    if (!Dialogs::Confirm(QStringLiteral("Confirma o cancelamento do MDFe ?")))
        return;
    QString justificativa = QStringLiteral("Cancelamento devido erro de digitação");
    if (!Dialogs::InputQuery(QStringLiteral("Cancelamento"), QStringLiteral("Justificativa (mínimo 15 caracteres):"),
                             justificativa))
        return;
    // Counted after trimming and collapsing spaces, so padding does not help: "erro", ten spaces
    // and "valor" make 19 characters as typed but 10 here, and are refused.
    if (justificativa.simplified().size() < 15) {
        Dialogs::Information(QStringLiteral("A justificativa deve ter no mínimo 15 caracteres !!!"));
        return;
    }
    lerAjustes();
    QString pedido, resposta, mensagem, protocolo, registro, evento;
    NFeUtil &u = util();
    const int codigo = ChamarForaDaTela(this, Caption(), QStringLiteral("Aguarde... cancelando o MDF-e."), [&] {
        return u.CancelaMDFe(ws_, ambiente_, certificado_, m.chave, m.protocolo, justificativa, agoraTexto(), pedido,
                             resposta, mensagem, protocolo, registro, evento);
    });
    mXML->setPlainText(mensagem + QLatin1Char('\n') + QString::number(codigo));
    // Only these two codes count as accepted. With any other the row stays at 100, the reply is
    // left in mXML and the cancellation can be tried again.
    if (codigo != 135 && codigo != 136)
        return;
    // The event goes into its own column and XML keeps the authorised document, which
    // cmdDANFEClick still needs to print a cancelled manifest.
    atualizar("UPDATE MDFE SET STATUS = :STATUS, PROTOCOLO_CANCELAMENTO = :PROTOCOLO, JUSTIFICATIVA_CANCELAMENTO = :JUST, "
              "XML_CANCELAMENTO = :XML WHERE EMPRESA = :EMPRESA AND NUMERO = :NUMERO",
              {{"STATUS", 101}, {"PROTOCOLO", protocolo}, {"JUST", justificativa.simplified()}, {"XML", evento}},
              m.numero);
}

void TfrmSPEDMDFe::cmdEncerrarClick()
{
    const Manifesto m = ler();
    if (!m.encontrado)
        return;
    if (m.status != 100 || m.protocolo.isEmpty()) {
        Dialogs::Information(QStringLiteral("MDFe sem autorização !"));
        return;
    }
    if (!Dialogs::Confirm(QStringLiteral("Confirma o encerramento ?")))
        return;
    // the trip ends where the goods were last unloaded
    const DocumentoMDFe d = MontarDocumentoMDFe(conexao(), EmpresaAtual, m.numero);
    // The assembly is run here for the closing city and state, not to send its XML. A code that is
    // not exactly 7 characters long stops the closing before any request, showing the assembly's
    // own messages when it gave some.
    if (d.cMunEncerramento.size() != 7) {
        mErro->setPlainText(d.mensagens.isEmpty() ? QStringLiteral("Cidade de descarregamento sem código do IBGE !!!")
                                                  : d.mensagens.join(QLatin1Char('\n')));
        return;
    }
    lerAjustes();
    QString pedido, resposta, mensagem, protocolo, registro, evento;
    // The closing date is year first and without a time, unlike the day-first date and time that
    // agoraTexto supplies for the same request.
    const QString hoje = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
    NFeUtil &u = util();
    const int codigo = ChamarForaDaTela(this, Caption(), QStringLiteral("Aguarde... encerrando o MDF-e."), [&] {
        return u.EncerraMDFe(ws_, ambiente_, certificado_, m.chave, m.protocolo, agoraTexto(), d.cUFEncerramento,
                             d.cMunEncerramento, hoje, pedido, resposta, mensagem, protocolo, registro, evento);
    });
    if (codigo != 135 && codigo != 136) {
        mXML->setPlainText(mensagem);
        mErro->setPlainText(QString::number(codigo) + QLatin1Char('\n') + mensagem);
        return;
    }
    mXML->setPlainText(mensagem + QLatin1Char('\n') + protocolo + QLatin1Char('\n') + registro);
    // STATUS is left at 100 and ENCERRADO = S marks the closing, so the manifest can still be
    // printed. DATA_ENCERRAMENTO takes the text returned in registro, not this workstation's
    // clock.
    atualizar("UPDATE MDFE SET ENCERRADO = :ENCERRADO, PROTOCOLO_ENCERRAMENTO = :PROTOCOLO, DATA_ENCERRAMENTO = :DATA, "
              "XML_ENCERRAMENTO = :XML WHERE EMPRESA = :EMPRESA AND NUMERO = :NUMERO",
              {{"ENCERRADO", QStringLiteral("S")}, {"PROTOCOLO", protocolo}, {"DATA", registro}, {"XML", evento}},
              m.numero);
}

void TfrmSPEDMDFe::cmdDANFEClick()
{
    const Manifesto m = ler();
    if (!m.encontrado)
        return;
    // A cancelled manifest may be printed too; GerarDAMDFE is told so by its last argument.
    if (m.status != 100 && m.status != 101) {
        Dialogs::Information(QStringLiteral("MDFe sem autorização !"));
        return;
    }
    const QString pasta = PastaXmlMDFe();
    const QString arquivo = QDir(pasta).filePath(m.chave + QStringLiteral("-procMDFe.xml"));
    mXML->setPlainText(m.xml);
    // An existing file is kept as it is; only a missing one is written again from the row. The
    // name must match the one BuscaMDFe builds, or the file it saved would not be found.
    if (!QFile::exists(arquivo) && !gravarArquivo(arquivo, m.xml.toUtf8())) {
        log(QStringLiteral("Não foi possível gravar o arquivo %1 !!!").arg(arquivo));
        return;
    }
    const QString pdf = QDir(pasta).filePath(m.chave + QStringLiteral("-damdfe.pdf"));
    QString mensagem;
    // The PDF is made from the row's XML, not from the file on disk, and is produced anew on each
    // click.
    if (!GerarDAMDFE(m.xml.toUtf8(), pdf, mensagem, m.status == 101)) {
        log(mensagem);
        return;
    }
    StatusBar1->setText(pdf + QStringLiteral("  gravado com sucesso !"));
    visualizador()(pdf);
}

[[gnu::cold]] void RegistrarFormularioTransmissaoMDFe()
{
    // The factory passes nothing to the form, so whoever opens it must have set NumeroMDFe
    // beforehand.
    FormRegistry::registrar(QStringLiteral("TfrmSPEDMDFe"), [] { return new TfrmSPEDMDFe; });
}
