// The "Correio Eletrônico" dialog over a fresh database: the presets, the
// required fields, a send through the working company's account (its row's
// SMTP columns, the password sealed under the installation key) and the
// report preview's e-mail button.
#include "email_environment.h"
#include "local_smtp_server.h"
#include "register_db.h"

#include "core/access/form_launcher.h"
#include "core/net/email_form.h"
#include "core/net/email_registration.h"
#include "core/report/preview_dialog.h"
#include "core/ui/form_driver.h"

#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QToolButton>

namespace {

// Drives the e-mail dialog against a local SMTP server and checks the form, the recorded message
// boxes and the messages received. The dialog takes its presets from global variables and its
// account from the row of company 1, so each test sets both before opening it. Tests that send
// start the server first, because its port goes into that row. The last test reaches the dialog
// through the report preview's button instead.
const QString Usuario = QStringLiteral("loja@exemplo.com.br");
// The ç makes the password non-ASCII, so sealing, opening and the login must all agree on its
// encoding.
const QString Senha = QStringLiteral("conta-ç-123");

// Holds the environment, certificate and dialog for one test. The fixture's members are built
// before SetUp runs, so the form exists before the presets are set and must read them when it
// opens.
class FormularioEmail : public RegisterDbTest
{
protected:
    void SetUp() override
    {
        // Comes first because scalar and exec below need the database it prepares.
        RegisterDbTest::SetUp();
        // a sealed password is longer than the column of the first schema:
        // without the company register's wider column, this database gets it
        if (scalar(QStringLiteral("SELECT F.RDB$CHARACTER_LENGTH FROM RDB$RELATION_FIELDS R JOIN RDB$FIELDS F "
                                  "ON F.RDB$FIELD_NAME = R.RDB$FIELD_SOURCE WHERE R.RDB$RELATION_NAME = 'EMPRESA' "
                                  "AND R.RDB$FIELD_NAME = 'NFESMTP_SENHA'"))
                .toInt() < 200)
            exec(QStringLiteral("ALTER TABLE EMPRESA ALTER COLUMN NFESMTP_SENHA TYPE VARCHAR(200)"));
        // These globals are the presets every test starts with; a test that needs others changes
        // them before opening the dialog.
        EmailRemetente = QStringLiteral("LOJA TESTE");
        EmailDestinatario = QStringLiteral("ana@cliente.com.br");
        EmailCopia = QStringLiteral("copia@cliente.com.br");
        EmailAssunto = QStringLiteral("Orçamento nº 15");
        EmailMensagem = QStringLiteral("Segue anexo\no orçamento.");
        EmailAnexo1 = QStringLiteral("/tmp/a.pdf");
        EmailAnexo2 = QStringLiteral("/tmp/b.pdf");
    }
    // the SMTP account of company 1
    void conta(quint16 porta, const QVariant &senha)
    {
        ::Query q(&dm.CONEXAO);
        q.setSQL(QStringLiteral("UPDATE EMPRESA SET NFESMTP = :HOST, NFESMTP_PORTA = :PORTA, NFESMTP_USUARIO = :USUARIO, "
                                "NFESMTP_SENHA = :SENHA, NFESMTP_SSL = :SSL, NFESMTP_CONFIRMACAO = :CONF, "
                                "SMTP_SERVIDOR = :SERVIDOR WHERE EMPRESA = 1"));
        // The spaces around the address are deliberate: the send only works if the host is trimmed
        // before connecting.
        q.setParam(QStringLiteral("HOST"), QStringLiteral(" 127.0.0.1 "));
        q.setParam(QStringLiteral("PORTA"), int(porta));
        q.setParam(QStringLiteral("USUARIO"), Usuario);
        q.setParam(QStringLiteral("SENHA"), senha);
        q.setParam(QStringLiteral("SSL"), QStringLiteral("SIM"));
        q.setParam(QStringLiteral("CONF"), QStringLiteral("SIM"));
        q.setParam(QStringLiteral("SERVIDOR"), QStringLiteral("OUTRO"));
        q.ExecSQL();
    }
    // the account's server: STARTTLS with a certificate of its own, trusted
    // through the installation's CA setting (a login goes only over TLS)
    LocalSmtpServer::Opcoes comConta()
    {
        // EXPECT and not ASSERT, because ASSERT can't be used in a function that returns a value.
        EXPECT_TRUE(certificado.ok()) << certificado.erro().toStdString();
        // Must be set before the dialog sends, since a self-signed certificate is accepted only
        // when it is itself the configured CA.
        Deployment::current().setValue(QStringLiteral("EMAIL/CA_ARQUIVO"), certificado.certificado());
        LocalSmtpServer::Opcoes o = LocalSmtpServer::comConta(Usuario, Senha);
        o.modo = QStringLiteral("starttls");
        o.certificado = certificado.certificado();
        o.chave = certificado.chave();
        return o;
    }
    static QString texto(FormDriver &d, const char *nome) { return d.find<QLineEdit>(QString::fromLatin1(nome))->text(); }

    // Members are destroyed in reverse order, so the form goes first, while the installation
    // folder and the certificate still exist.
    AmbienteEmail ambiente;
    CertificadoTeste certificado;
    TfrmEnviarEmail form;
};

} // namespace

TEST_F(FormularioEmail, CopiaOsPresetsAoAbrir)
{
    FormDriver::run(form, [](FormDriver &d) {
        EXPECT_EQ(d.form().Caption(), QStringLiteral("Correio Eletrônico"));
        EXPECT_EQ(texto(d, "txtRemetente"), QStringLiteral("LOJA TESTE"));
        EXPECT_EQ(texto(d, "txtDestino"), QStringLiteral("ana@cliente.com.br")); // EmailCopia is not read
        EXPECT_EQ(texto(d, "txtAssunto"), QStringLiteral("Orçamento nº 15"));
        EXPECT_EQ(d.find<QPlainTextEdit>(QStringLiteral("txtMensagem"))->toPlainText(),
                  QStringLiteral("Segue anexo\no orçamento."));
        EXPECT_EQ(texto(d, "txtAnexoI"), QStringLiteral("/tmp/a.pdf"));
        EXPECT_EQ(texto(d, "txtAnexoII"), QStringLiteral("/tmp/b.pdf"));
        EXPECT_EQ(d.find<QLabel>(QStringLiteral("lblParametros"))->text(), QStringLiteral("Parametros | Cadastro Empresa"));
        // Enter moves on, but not out of the message memo
        d.focus(QStringLiteral("txtAssunto"));
        d.key(Qt::Key_Return);
        EXPECT_EQ(d.focusedName(), QStringLiteral("txtMensagem"));
        d.key(Qt::Key_Return);
        EXPECT_EQ(d.focusedName(), QStringLiteral("txtMensagem"));
        // Escape closes the dialog from the memo too, where Enter doesn't move the focus.
        d.key(Qt::Key_Escape);
        EXPECT_FALSE(d.isOpen());
    });
}

TEST_F(FormularioEmail, CamposObrigatorios)
{
    const struct {
        const char *campo, *aviso;
    } casos[] = {
        {"txtRemetente", "Informe o email do remetente !"},
        {"txtDestino", "Informe o email do destinatário !"},
        {"txtAssunto", "Informe o assunto !"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.campo);
        // Starts a new record of message boxes for each round; otherwise the list checked below
        // would still hold the previous round's warning.
        Dialogs::script({});
        TfrmEnviarEmail f;
        FormDriver::run(f, [&](FormDriver &d) {
            // Blanks alone count as missing. The other fields keep their presets, so exactly one
            // warning is due.
            d.find<QLineEdit>(QString::fromLatin1(c.campo))->setText(QStringLiteral("   "));
            // Moves the focus to another field first, so finding it on the empty field afterwards
            // proves that the dialog put it there.
            d.focus(QStringLiteral("txtAnexoII"));
            d.click(QStringLiteral("cmdEnviar"));
            EXPECT_EQ(Dialogs::shownTexts(), QStringList{QString::fromUtf8(c.aviso)});
            EXPECT_EQ(Dialogs::shown().value(0).kind, Dialogs::Kind::Warning);
            EXPECT_EQ(d.focusedName(), QString::fromLatin1(c.campo));
            EXPECT_TRUE(d.isOpen());
        });
    }
}

TEST_F(FormularioEmail, EnviaPelaContaDaEmpresaEFecha)
{
    LocalSmtpServer servidor(comConta());
    INICIAR(servidor);
    // Written after the server has started, as its port is not known earlier. The password is
    // sealed with the key of this test's installation, the one the dialog opens it with.
    conta(servidor.porta(), Deployment::current().seal(Senha));
    // The preset attachments are only names for the field checks; this message goes out without
    // any.
    EmailAnexo1.clear();
    EmailAnexo2.clear();
    const int r = FormDriver::run(form, [](FormDriver &d) {
        d.click(QStringLiteral("cmdEnviar"));
        EXPECT_FALSE(d.isOpen());
        // The form belongs to the fixture, so its label can still be read after the dialog has
        // closed.
        EXPECT_EQ(d.find<QLabel>(QStringLiteral("lblStatus"))->text(), QStringLiteral("Concluído !"));
    });
    EXPECT_EQ(r, mrOk);
    EXPECT_EQ(Dialogs::shownTexts(), QStringList{QStringLiteral("email enviado")});
    const QList<QJsonObject> recebidas = servidor.mensagens();
    ASSERT_EQ(recebidas.size(), 1);
    // Shows that the sealed password was opened and accepted: the server takes AUTH for this
    // account only.
    EXPECT_EQ(recebidas[0][QStringLiteral("authenticated_as")].toString(), Usuario);
    EXPECT_EQ(recebidas[0][QStringLiteral("from_name")].toString(), QStringLiteral("LOJA TESTE"));
    EXPECT_EQ(recebidas[0][QStringLiteral("subject")].toString(), QStringLiteral("Orçamento nº 15"));
    // The address in EmailCopia must not be among the recipients, although SetUp fills it.
    EXPECT_EQ(recebidas[0][QStringLiteral("rcpt_tos")].toArray(), QJsonArray{QStringLiteral("ana@cliente.com.br")});
}

TEST_F(FormularioEmail, SenhaQueNaoAbreComAChaveContaComoAusente)
{
    // The server is able to accept this account, so the zero attempts checked at the end come from
    // the dialog stopping early and not from a refused connection.
    LocalSmtpServer servidor(comConta());
    INICIAR(servidor);
    const struct {
        QVariant senha;
        QString aviso;
    } casos[] = {
        // typed in the clear, or sealed by another installation
        {Senha, QStringLiteral("A senha da conta de email gravada no cadastro da empresa não pôde ser lida com a chave "
                               "desta instalação.\nInforme a senha novamente em Parametros | Cadastro Empresa.")},
        {QVariant(), QStringLiteral("A senha da conta de email da empresa não está informada.\n"
                                    "A conta de email fica em Parametros | Cadastro Empresa.")},
    };
    for (const auto &c : casos) {
        // Rewrites the same row each round, leaving the password as the only difference between
        // the cases.
        conta(servidor.porta(), c.senha);
        Dialogs::script({});
        TfrmEnviarEmail f;
        FormDriver::run(f, [&](FormDriver &d) {
            d.click(QStringLiteral("cmdEnviar"));
            // A password problem leaves the dialog open, so what the user typed is not lost.
            EXPECT_TRUE(d.isOpen());
        });
        EXPECT_EQ(Dialogs::shownTexts(), QStringList{c.aviso});
    }
    // Counted over both rounds: neither an unreadable nor a missing password may lead to a login
    // attempt.
    EXPECT_EQ(servidor.tentativasAuth(), 0);
    EXPECT_TRUE(servidor.mensagens().isEmpty());
}

TEST_F(FormularioEmail, PreviewEnviaORelatorioComoPdfAnexo)
{
    // The preview's button needs this registration to reach the e-mail form; the lines at the end
    // of the test undo it.
    RegistrarFormulariosEmail();
    // The sender must come from this address, replacing the "LOJA TESTE" that SetUp put in the
    // preset.
    EmpresaEmail = QStringLiteral("contato@lojateste.com.br");
    ReportDocument doc;
    doc.settings.TitulodoRelatorio = QStringLiteral("Relatório de Bancos");
    doc.settings.MostrarProgresso = false;
    ReportPage pagina;
    pagina.write(1, 1, u"LISTAGEM DE BANCOS", 0, 0);
    doc.pages.push_back(pagina);
    PreviewDialog preview(doc);
    auto *botao = preview.findChild<QToolButton *>(QStringLiteral("btnEmail"));
    ASSERT_TRUE(botao);
    EXPECT_TRUE(botao->isEnabled());

    bool aberto = false;
    // Set before the click, because a modal dialog holds up the click until it closes. The steps
    // have to be waiting when it opens, and cmdSair ends it.
    FormDriver::onNextModal([&](FormDriver &d) {
        // Without this flag the test would pass even if no dialog opened, since the checks below
        // would then not run.
        aberto = true;
        EXPECT_EQ(texto(d, "txtRemetente"), QStringLiteral("contato@lojateste.com.br"));
        // SetUp preset a recipient, so an empty field shows that the preview clears old values and
        // doesn't pass them on.
        EXPECT_EQ(texto(d, "txtDestino"), QString());
        EXPECT_EQ(texto(d, "txtAssunto"), QStringLiteral("Relatório de Bancos"));
        EXPECT_EQ(d.find<QPlainTextEdit>(QStringLiteral("txtMensagem"))->toPlainText(), QStringLiteral("Segue anexo"));
        const QString pdf = texto(d, "txtAnexoI");
        // The attachment takes its file name from the report title, accents and spaces included.
        EXPECT_TRUE(pdf.endsWith(QStringLiteral("/Relatório de Bancos.pdf"))) << pdf.toStdString();
        QFile f(pdf);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        // Checks the signature a PDF file starts with, so an empty file or one of another format
        // fails here.
        EXPECT_TRUE(f.read(5).startsWith("%PDF"));
        EXPECT_EQ(texto(d, "txtAnexoII"), QString());
        d.click(QStringLiteral("cmdSair"));
    });
    botao->click();
    EXPECT_TRUE(aberto);
    // Confirms that the queued steps were used up and can't run against a dialog of a later test.
    EXPECT_EQ(FormDriver::pendingModals(), 0);
    // The registration and the handler outlive this test, so they are removed here to keep later
    // tests independent of it.
    FormRegistry::remover(QStringLiteral("TfrmEnviarEmail"));
    PreviewDialog::setEmailHandler({});
    FormRegistry::liberarInstancias();
}
