/*
 * Puts an authorised NF-e on disk as XML and DANFE PDF, loads the shared e-mail variables with it,
 * and opens the sending form by name. The form here gathers the recipient and shows the sender and
 * SMTP account. FormShow has to run before the send button is used, since it creates the NFeUtil
 * that draws the PDF. The click reads the invoice again instead of relying on what FormShow found,
 * and both reads go through lerNota, which chooses between an inbound and an outbound invoice.
 */
#include "nfe_email.h"

#include "inbound/inbound_nfe.h"

#include "core/access/form_launcher.h"
#include "core/data/query.h"
#include "core/kernel/main_data_module.h"
#include "core/kernel/query_helpers.h"
#include "core/kernel/working_context.h"
#include "core/net/email_sending.h"
#include "core/ui/dialogs.h"
#include "edocs/component/nfe_util.h"

#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Handed whole to GeraPDFDANFE; the entries carry no names, so their order and number matter.
const QStringList FlagsDANFE{QStringLiteral("S"), QStringLiteral("N"), QStringLiteral("S"), QString(),
                             QStringLiteral("T")};

// what the password field shows for a stored password (never the password)
const QString MascaraSenha = QStringLiteral("********");

// The parent owns the new widget, so nothing here deletes it.
QLineEdit *campo(QWidget *pai, const char *nome)
{
    auto *e = new QLineEdit(pai);
    e->setObjectName(QString::fromLatin1(nome));
    return e;
}

QCheckBox *marca(QWidget *pai, const char *nome, const QString &texto)
{
    auto *c = new QCheckBox(texto, pai);
    c->setObjectName(QString::fromLatin1(nome));
    return c;
}

} // namespace

// Gives an empty string both when the query helper answers false and when EMAIL is null, so a
// caller cannot tell the two apart.
QString EmailClienteNFe(Connection &c, int cliente)
{
    Query q(&c);
    q.setSQL(QStringLiteral("SELECT EMAIL FROM CLIENTE WHERE CLIENTE = :CLIENTE"));
    if (!AbrirConsultaSQL(q, {cliente}))
        return {};
    const QVariant v = q.value(QStringLiteral("EMAIL"));
    return dbvalue::isNull(v) ? QString() : dbvalue::toString(v).trimmed();
}

// Two results have to be checked apart: pronto tells that the XML was saved, codigoPDF how the
// DANFE went. With pronto true, erro may still hold the PDF's failure text.
ArquivosEmailNFe PrepararArquivosEmailNFe(NFeUtil &util, const EstadoNFe &nota, QString &erro)
{
    ArquivosEmailNFe a;
    // 100 is the tax authority's code for an authorised NF-e. A cancelled one with status 101, or
    // one with status 100 but a blank XML, stops here before any path is set or file written.
    if (!nota.encontrada || nota.status != 100 || nota.xml.trimmed().isEmpty()) {
        erro = QStringLiteral("Nota Fiscal Ainda Não Foi Autorizada !!!");
        return a;
    }
    a.xml = ArquivoXMLAutorizada(nota.nf);
    a.pdf = ArquivoPDFAutorizada(nota.nf);
    // A failed save returns before pronto is set, and no PDF is attempted.
    if (!GravarXMLAutorizada(a.xml, nota.xml, erro))
        return a;
    a.pronto = true;
    // A company without a logo file passes an empty path rather than the name of a file that does
    // not exist.
    QString logo = ArquivoLogoNFe(EmpresaAtual);
    if (!QFileInfo::exists(logo))
        logo.clear();
    a.codigoPDF = util.GeraPDFDANFE(nota.xml, logo, FlagsDANFE, OpcoesDANFEEmail(nota.nf), a.mensagemPDF);
    if (a.codigoPDF != nfecodigo::DanfeGerado)
        erro = QStringLiteral("Falha na geração do PDF..\r\r") + a.mensagemPDF;
    return a;
}

// The message travels in global variables that keep their values between sends, so each one used
// is set again. Clearing EmailCopia keeps a copy address from an earlier message out of this one.
void PrepararEmailNFe(const QString &destinatarios, const ArquivosEmailNFe &arquivos)
{
    EmailRemetente = NomeRemetenteAutomatico();
    EmailCopia.clear();
    EmailDestinatario = destinatarios;
    EmailMensagem = QStringLiteral("Segue anexo");
    EmailAssunto = QStringLiteral("Nota Fiscal Eletronica");
    EmailAnexo1 = QDir::toNativeSeparators(arquivos.pdf);
    EmailAnexo2 = QDir::toNativeSeparators(arquivos.xml);
}

TfrmEnviarNFe::TfrmEnviarNFe(QWidget *parent) : Form(parent)
{
    setObjectName(QStringLiteral("frmEnviarNFe"));
    setCaption(QStringLiteral("Email Nota Fiscal Eletronica"));
    setNavigationKeys(true);

    auto *raiz = new QVBoxLayout(this);
    // Each call appends its box to the root layout, so the order of the calls is the order on
    // screen.
    auto grupo = [this, raiz](const QString &titulo) {
        auto *g = new QGroupBox(titulo, this);
        auto *f = new QFormLayout(g);
        raiz->addWidget(g);
        return f;
    };
    edEmailDestinatario = campo(this, "edEmailDestinatario");
    edEmailDestinatario->setToolTip(QStringLiteral("Informar os e-mails dos destinatários"));
    grupo(QStringLiteral("e-mail Destinatário"))->addRow(edEmailDestinatario);
    edAssunto = campo(this, "edAssunto");
    grupo(QStringLiteral("Assunto/Mensagem"))->addRow(edAssunto);
    EdNomeRemetente = campo(this, "EdNomeRemetente");
    edEmailRemetente = campo(this, "edEmailRemetente");
    QFormLayout *remetente = grupo(QStringLiteral(" Identificação do Remetente do e-mail:"));
    remetente->addRow(QStringLiteral("Nome:"), EdNomeRemetente);
    remetente->addRow(QStringLiteral("e-mail:"), edEmailRemetente);
    edAnexos = campo(this, "edAnexos");
    // Display only: the attachments themselves travel in EmailAnexo1 and EmailAnexo2, so the
    // length limit can cut this text without touching them.
    edAnexos->setReadOnly(true);
    edAnexos->setMaxLength(1024);
    grupo(QStringLiteral(" Anexos"))->addRow(edAnexos);
    edSMTPCliente = campo(this, "edSMTPCliente");
    edSMTPPorta = campo(this, "edSMTPPorta");
    edSMTPUsuario = campo(this, "edSMTPUsuario");
    edSMTPSenha = campo(this, "edSMTPSenha");
    edSMTPSenha->setEchoMode(QLineEdit::Password);
    ckBoxSSL = marca(this, "ckBoxSSL", QStringLiteral("Requer Conexão SSL"));
    QFormLayout *smtp = grupo(QStringLiteral(" SMTP"));
    smtp->addRow(QStringLiteral("Cliente:"), edSMTPCliente);
    smtp->addRow(QStringLiteral("porta:"), edSMTPPorta);
    smtp->addRow(QStringLiteral("usuário:"), edSMTPUsuario);
    smtp->addRow(QStringLiteral("senha:"), edSMTPSenha);
    smtp->addRow(ckBoxSSL);
    ckBoxHTML = marca(this, "ckBoxHTML", QStringLiteral("Mensagem em HTML"));
    ckBoxConfirmacao = marca(this, "ckBoxConfirmacao", QStringLiteral("Solicitar confirmação de leitura do destinatário"));
    raiz->addWidget(ckBoxHTML);
    raiz->addWidget(ckBoxConfirmacao);

    auto *botoes = new QHBoxLayout;
    btnEnviarEmail = BotaoForm(this, "btnEnviarEmail", QStringLiteral("&Enviar e-mail"));
    btFechar = BotaoForm(this, "btFechar", QStringLiteral("&Fechar"));
    botoes->addStretch(1);
    botoes->addWidget(btnEnviarEmail);
    botoes->addWidget(btFechar);
    raiz->addLayout(botoes);

    connect(btnEnviarEmail, &QPushButton::clicked, this, [this] { btnProcClick(); });
    connect(btFechar, &QPushButton::clicked, this, [this] { Close(); });
    resize(560, 520);
}

// Defined here, where NFeUtil is a complete type, as destroying util_ requires.
TfrmEnviarNFe::~TfrmEnviarNFe() = default;

// An entrada_ of 57 reads inbound invoice 57 and converts it with comoSaida; 0 reads the outbound
// invoice in NumeroNFSaida. The company and that number are globals read at the moment of the
// call.
EstadoNFe TfrmEnviarNFe::lerNota() const
{
    Connection &c = VIVudorov->CONEXAO;
    return entrada_ > 0 ? LerEstadoNFeEntrada(c, EmpresaAtual, entrada_).comoSaida()
                        : LerEstadoNFe(c, EmpresaAtual, NumeroNFSaida);
}

void TfrmEnviarNFe::FormShow()
{
    Form::FormShow();
    QDir().mkpath(PastaNFeAutorizada());
    util_ = std::make_unique<NFeUtil>();
    // Enabled before the lookup, because an earlier showing that found no invoice left it
    // disabled.
    btnEnviarEmail->setEnabled(true);
    Connection &c = VIVudorov->CONEXAO;
    nota_ = lerNota();
    if (!nota_.encontrada) {
        Dialogs::Information(QStringLiteral("Nota Fiscal Não Localizada !!!"));
        btnEnviarEmail->setEnabled(false);
        return;
    }
    edEmailDestinatario->setText(EmailDestinatarioNFe);
    edAssunto->setText(QStringLiteral("Nota Fiscal Eletrônica"));
    Query q(&c);
    q.setSQL(QStringLiteral("SELECT RAZAO FROM EMPRESA WHERE EMPRESA = :EMPRESA"));
    if (AbrirConsultaSQL(q, {EmpresaAtual}))
        EdNomeRemetente->setText(dbvalue::toString(q.value(QStringLiteral("RAZAO"))).trimmed());
    // The account's user serves twice, as the sender's address and as the SMTP login.
    const ContaEmail conta = ContaEmailEmpresa(c, EmpresaAtual);
    edEmailRemetente->setText(conta.usuario);
    edSMTPCliente->setText(conta.host);
    edSMTPPorta->setText(conta.porta);
    edSMTPUsuario->setText(conta.usuario);
    // The mask lets a stored password pass the click's check for blank fields; with none stored
    // the field stays empty and the click stops there.
    edSMTPSenha->setText(conta.senha.isEmpty() ? QString() : MascaraSenha);
    // "S", "s" or "Sim" tick the box; "N" or an empty setting leaves it clear.
    ckBoxSSL->setChecked(conta.ssl.startsWith(QLatin1Char('S'), Qt::CaseInsensitive));
    ckBoxHTML->setChecked(false);
    ckBoxConfirmacao->setChecked(false);
    edAnexos->clear();
}

void TfrmEnviarNFe::btnProcClick()
{
    // Checked from top to bottom, stopping at the first blank field, with spaces alone counting as
    // blank. Only the sender and recipient rows move the focus to their field.
    const struct {
        QLineEdit *campo;
        const char *aviso;
        bool foco;
    } obrigatorios[] = {
        {edSMTPCliente, "SMTP não informado !", false},
        {edSMTPPorta, "Porta SMTP não informado !", false},
        {edSMTPUsuario, "Usuário SMTP não informado !", false},
        {edSMTPSenha, "Senha SMTP não informado !", false},
        {EdNomeRemetente, "Informe o nome do remetente !", true},
        {edEmailRemetente, "Informe o email do remetente !", true},
        {edEmailDestinatario, "Informe o email do destinatário !", true},
    };
    for (const auto &o : obrigatorios)
        if (o.campo->text().trimmed().isEmpty()) {
            Dialogs::Information(QString::fromUtf8(o.aviso));
            if (o.foco)
                o.campo->setFocus();
            return;
        }
    // the invoice as it stands now: only an authorised NF-e goes out
    nota_ = lerNota();
    QString erro;
    const ArquivosEmailNFe arquivos = PrepararArquivosEmailNFe(*util_, nota_, erro);
    if (!arquivos.pronto) {
        Dialogs::Information(erro);
        return;
    }
    // a failed PDF leaves the XML to send
    if (arquivos.codigoPDF != nfecodigo::DanfeGerado)
        Dialogs::Error(erro);
    edAnexos->setText(QDir::toNativeSeparators(arquivos.xml) + QLatin1Char(';') + QDir::toNativeSeparators(arquivos.pdf));
    // Has to come before the sending form opens, since that form is opened by name alone and is
    // passed no message. The recipients are taken as typed, including edits made after FormShow.
    PrepararEmailNFe(edEmailDestinatario->text(), arquivos);
    AbrirFormulario(QStringLiteral("TfrmEnviarEmail"));
}
