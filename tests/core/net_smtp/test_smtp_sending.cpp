// EnviarEmail and the SMTP client against a real SMTP server (aiosmtpd) on
// 127.0.0.1: what arrives is decoded by Python's e-mail parser and compared
// with what was sent.
#include "email_environment.h"
#include "local_smtp_server.h"

#include "core/net/email_sending.h"
#include "core/net/smtp_client.h"

#include <QJsonArray>

#include <gtest/gtest.h>

namespace {

// The one account in these tests, known to both ends: comConta() gives it to the server as the
// login to accept, and enviar() passes it to EnviarEmail, so a login works unless a test changes
// Envio::senha. Each test starts its own server, sends, then checks three things: the bool
// returned, the texts Dialogs recorded, and the messages and counters kept by the server.
const QString Usuario = QStringLiteral("loja@exemplo.com.br");
// The letters outside ASCII make the login depend on both ends encoding the password alike. The
// first test also searches the raw message for its UTF-8 bytes.
const QString Senha = QStringLiteral("s3nh@-çã");

// The server reports each message as JSON, which cannot hold raw bytes, so attachment data comes
// as base64 text and is decoded before the comparison.
QByteArray base64(const QJsonValue &v) { return QByteArray::fromBase64(v.toString().toLatin1()); }
QString str(const QJsonValue &v) { return v.toString(); }
// Mail lines end in CRLF while the tests write their bodies with a bare \n, so the received text
// is folded back before comparing. The argument is taken by value; the caller's string stays as it
// was.
QString semCr(QString s) { return s.replace(QLatin1String("\r\n"), QLatin1String("\n")); }

// A login goes over TLS only: the account's server speaks STARTTLS with a
// certificate of its own, trusted through the installation's CA setting.
class EnvioEmail : public ::testing::Test
{
protected:
    // Runs after the members below are constructed. Without a certificate the ASSERT ends the test
    // here, before TLS errors that would point elsewhere. The setting then names the server's own
    // certificate as the authority, so STARTTLS is accepted by default; the test that needs a
    // refusal clears the setting itself.
    void SetUp() override
    {
        ASSERT_TRUE(certificado.ok()) << certificado.erro().toStdString();
        Deployment::current().setValue(QStringLiteral("EMAIL/CA_ARQUIVO"), certificado.certificado());
    }
    // EnviarEmail with the arguments the tests vary; the others fixed
    struct Envio {
        // The defaults describe a send that succeeds against comConta() once the port is filled
        // in: right password, login on, TLS on, one recipient and no attachments. A test therefore
        // sets just the fields it is about.
        QString senha = Senha;
        QString autenticacao = QStringLiteral("S");
        QString tls = QStringLiteral("S");
        // Has no usable default: each test takes it from the portaTexto() of the server it
        // started, or sets a bad one on purpose.
        QString porta;
        QString mensagem = QStringLiteral("Segue anexo");
        QString destinatarios = QStringLiteral("ana@cliente.com.br");
        QString assunto = QStringLiteral("Pedido");
        // A null path means no attachment.
        QString anexo1, anexo2;
    };
    // The first argument is a sender name that must not show up: the first test expects the
    // company's name in From instead. Every argument passed is a QString, so two of them swapped
    // would still compile; keep the order when editing.
    static bool enviar(const Envio &e)
    {
        return EnviarEmail(QStringLiteral("não lido"), Usuario, e.senha, e.autenticacao, QStringLiteral("127.0.0.1"),
                           e.tls, QStringLiteral("observação"), e.porta, e.mensagem, e.destinatarios, e.assunto,
                           e.anexo1, e.anexo2);
    }
    // a server that takes the account over STARTTLS (`modo` says how)
    LocalSmtpServer::Opcoes comConta(const QString &modo = QStringLiteral("starttls")) const
    {
        // The qualified call is needed, as the plain name would be this method. The certificate
        // handed to the server is the same file SetUp() names as the authority, which is what lets
        // the client verify it.
        LocalSmtpServer::Opcoes o = LocalSmtpServer::comConta(Usuario, Senha);
        o.modo = modo;
        o.certificado = certificado.certificado();
        o.chave = certificado.chave();
        return o;
    }
    // Returns the full path, ready for Envio::anexo1 or anexo2. The check is an EXPECT because
    // gtest's fatal assertions need a function returning void. The file is flushed and closed when
    // `f` leaves scope, before the caller can use the path.
    QString arquivo(const QString &nome, const QByteArray &conteudo)
    {
        const QString caminho = arquivos.filePath(nome);
        QFile f(caminho);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(conteudo);
        return caminho;
    }

    // Members are built in this order and destroyed in reverse, so `ambiente` exists before the
    // other two and outlives them. gtest builds a new fixture for each test, so the files and the
    // certificate are not shared between tests.
    AmbienteEmail ambiente;
    QTemporaryDir arquivos;
    CertificadoTeste certificado;
};

} // namespace

TEST_F(EnvioEmail, MensagemComDoisAnexosEAcentosChegaIntacta)
{
    LocalSmtpServer servidor(comConta());
    INICIAR(servidor);
    QByteArray pdf = "%PDF-1.4\n";
    // 12000 bytes are 46 full rounds of the 256 values plus 224 more. NUL, CR and LF are among
    // them, so any step that treated the attachment as text would damage it.
    for (int i = 0; i < 12000; ++i)
        pdf += char(i % 256); // every byte value, past several base64 lines
    const QByteArray nota = QStringLiteral("Observações: preço à vista, ação válida até março.\n").toUtf8();

    Envio e;
    e.porta = servidor.portaTexto();
    // One string carries both recipients, separated by a semicolon and a space. It must give a
    // single message with two envelope recipients, in this order and without the space.
    e.destinatarios = QStringLiteral("ana@cliente.com.br; bruno@cliente.com.br");
    // Too long for one encoded word, which RFC 2047 limits to 75 characters, so the header must be
    // split and still decode to exactly this text.
    e.assunto = QStringLiteral("Relatório de vendas de março — promoções de verão, ações e preços (São Paulo)");
    // Each line is a trap: the tags must stay literal text, a lone dot would end the SMTP data
    // early if sent as it is, and the emoji takes two QChars and four UTF-8 bytes.
    e.mensagem = QStringLiteral("Olá, João!\n\nSegue anexo o relatório de março.\n<b>não é HTML</b>\n.\n"
                                "Atenção: ç ã é ü € 😀\nFim.");
    e.anexo1 = arquivo(QStringLiteral("Relatório de Março.pdf"), pdf);
    e.anexo2 = arquivo(QStringLiteral("notas.txt"), nota);
    // enviar() returns just a bool, so the dialog texts are printed as the reason when the send
    // fails.
    ASSERT_TRUE(enviar(e)) << Dialogs::shownTexts().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(Dialogs::shown().isEmpty());

    const QList<QJsonObject> recebidas = servidor.mensagens();
    ASSERT_EQ(recebidas.size(), 1);
    const QJsonObject m = recebidas.first();
    EXPECT_EQ(str(m[QStringLiteral("mail_from")]), Usuario);
    EXPECT_EQ(m[QStringLiteral("rcpt_tos")].toArray(),
              QJsonArray({QStringLiteral("ana@cliente.com.br"), QStringLiteral("bruno@cliente.com.br")}));
    // The To header must list the same addresses as the envelope, in the same order.
    EXPECT_EQ(m[QStringLiteral("to")].toArray(), m[QStringLiteral("rcpt_tos")].toArray());
    EXPECT_EQ(str(m[QStringLiteral("authenticated_as")]), Usuario);
    EXPECT_EQ(str(m[QStringLiteral("subject")]), e.assunto);
    // the sender's name is the working company's, whatever the caller passed
    EXPECT_EQ(str(m[QStringLiteral("from_name")]), QStringLiteral("Comércio São João"));
    EXPECT_EQ(str(m[QStringLiteral("from_address")]), Usuario);
    // Compares the leading digit alone, so any words after it do not matter.
    EXPECT_TRUE(str(m[QStringLiteral("x_priority")]).startsWith(QLatin1Char('1')));
    EXPECT_EQ(str(m[QStringLiteral("body_charset")]).toLower(), QStringLiteral("utf-8"));
    EXPECT_EQ(semCr(str(m[QStringLiteral("body")])), e.mensagem);

    const QJsonArray anexos = m[QStringLiteral("attachments")].toArray();
    ASSERT_EQ(anexos.size(), 2);
    EXPECT_EQ(str(anexos[0][QStringLiteral("filename")]), QStringLiteral("Relatório de Março.pdf"));
    EXPECT_EQ(str(anexos[0][QStringLiteral("content_type")]), QStringLiteral("application/pdf"));
    EXPECT_EQ(base64(anexos[0][QStringLiteral("data")]), pdf);
    EXPECT_EQ(str(anexos[1][QStringLiteral("filename")]), QStringLiteral("notas.txt"));
    EXPECT_EQ(base64(anexos[1][QStringLiteral("data")]), nota);

    // the wire stays 7-bit with short lines, and the password is not in it
    const QByteArray bruta = servidor.bruta(1);
    // Splitting at \n leaves a \r, where there is one, at the end of the line and counts it: a
    // base64 line of 76 characters measures 77.
    for (const QByteArray &linha : bruta.split('\n')) {
        EXPECT_LE(linha.size(), 78) << linha.toStdString();
        // The cast matters where char is signed: a byte such as 0xC3 would be negative there and
        // pass as less than 0x80.
        for (const char c : linha)
            EXPECT_LT(uchar(c), 0x80);
    }
    EXPECT_FALSE(bruta.contains(Senha.toUtf8()));
}

TEST_F(EnvioEmail, SemLoginEAnexosAusentesOuVaziosFicamDeFora)
{
    LocalSmtpServer servidor({});
    INICIAR(servidor);
    Envio e;
    e.porta = servidor.portaTexto();
    // Login and TLS are switched off together, because a login over a plain connection is refused
    // before anything is sent, as LoginSemTlsRecusadoAntesDeMandarASenha shows.
    e.autenticacao = QStringLiteral("N");
    e.tls = QStringLiteral("N"); // plain SMTP without a login
    // The path lies in the temporary folder but the file is never created. A missing attachment is
    // left out without a dialog, and the message still goes.
    e.anexo1 = arquivos.filePath(QStringLiteral("nao-existe.pdf"));
    e.anexo2 = QString();
    ASSERT_TRUE(enviar(e)) << Dialogs::shownTexts().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(Dialogs::shown().isEmpty());
    const QList<QJsonObject> recebidas = servidor.mensagens();
    ASSERT_EQ(recebidas.size(), 1);
    EXPECT_TRUE(recebidas[0][QStringLiteral("attachments")].toArray().isEmpty());
    EXPECT_EQ(semCr(str(recebidas[0][QStringLiteral("body")])), QStringLiteral("Segue anexo"));
    EXPECT_TRUE(recebidas[0][QStringLiteral("authenticated_as")].isNull());
    EXPECT_EQ(servidor.tentativasAuth(), 0);
}

TEST_F(EnvioEmail, SenhaErradaDaAsMensagensSemTentarDeNovo)
{
    LocalSmtpServer servidor(comConta());
    INICIAR(servidor);
    Envio e;
    e.porta = servidor.portaTexto();
    e.senha = QStringLiteral("errada-123");
    EXPECT_FALSE(enviar(e));
    // A refused login goes from the first-try message straight to the advice, with no "2ª
    // Tentativa": the same password would be refused again. The single login counted below
    // confirms it.
    EXPECT_EQ(Dialogs::shownTexts(),
              QStringList({QStringLiteral("Erro ao tentar enviar o email para ana@cliente.com.br 1ª Tentativa"),
                           QStringLiteral("Não pode enviar o email para ana@cliente.com.br\n\n"
                                          "Verifique as configurações da conta!")}));
    EXPECT_EQ(servidor.tentativasAuth(), 1);
    EXPECT_TRUE(servidor.mensagens().isEmpty());
}

TEST_F(EnvioEmail, EnvioRecusadoTentaUmaUnicaVezMais)
{
    const QString primeira = QStringLiteral("Erro ao tentar enviar o email para ana@cliente.com.br 1ª Tentativa");
    const QString segunda = QStringLiteral("Erro ao tentar enviar o email para ana@cliente.com.br 2ª Tentativa");
    const QString conselho =
        QStringLiteral("Não pode enviar o email para ana@cliente.com.br\n\nVerifique as configurações da conta!");
    // `falhas` is how many DATA commands the server refuses. With 1, the first try fails and shows
    // its message, and the second is accepted. With 3, both tries fail and one refusal is left
    // over, so a third DATA would show in the counter. Either way the server sees two.
    const struct {
        int falhas;
        bool enviado;
        QStringList mensagens;
        int recebidas;
    } casos[] = {
        {1, true, {primeira}, 1},                     // the second try goes
        {3, false, {primeira, segunda, conselho}, 0}, // two tries, never a third
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.falhas);
        LocalSmtpServer::Opcoes o = comConta();
        o.falharData = c.falhas;
        // A new server for each case, so its counters and messages start from zero.
        LocalSmtpServer servidor(o);
        INICIAR(servidor);
        // Starts the dialog record afresh; otherwise the second case would also see the texts of
        // the first.
        Dialogs::script({});
        Envio e;
        e.porta = servidor.portaTexto();
        EXPECT_EQ(enviar(e), c.enviado);
        EXPECT_EQ(Dialogs::shownTexts(), c.mensagens);
        EXPECT_EQ(servidor.comandosData(), 2);
        EXPECT_EQ(servidor.mensagens().size(), c.recebidas);
    }
}

TEST_F(EnvioEmail, RecusadoAntesDeConectar)
{
    LocalSmtpServer servidor(comConta());
    INICIAR(servidor);
    // The second address carries \r\n, but the text expected from the dialog has a plain \n in its
    // place.
    const struct {
        QString porta, destinatarios, mensagem;
    } casos[] = {
        {QStringLiteral("58x"), QStringLiteral("ana@cliente.com.br"),
         QStringLiteral("Porta do servidor de email inválida: \"58x\".")},
        // a line break in an address would smuggle a command to the server
        {servidor.portaTexto(), QStringLiteral("ana@cliente.com.br\r\nRCPT TO:<intruso@fora.com>"),
         QStringLiteral("Endereço de email do destinatário inválido: \"ana@cliente.com.br\nRCPT TO:<intruso@fora.com>\".")},
    };
    for (const auto &c : casos) {
        Dialogs::script({});
        Envio e;
        e.porta = c.porta;
        e.destinatarios = c.destinatarios;
        EXPECT_FALSE(enviar(e));
        EXPECT_EQ(Dialogs::shownTexts(), QStringList{c.mensagem});
    }
    // These counters speak for the second case, the one that names this server's port: the bad
    // address must be caught before any login or DATA.
    EXPECT_EQ(servidor.tentativasAuth(), 0);
    EXPECT_EQ(servidor.comandosData(), 0);
}

TEST_F(EnvioEmail, SemConexaoComAInternetNaoEnviaNemMostraNada)
{
    LocalSmtpServer servidor(comConta());
    INICIAR(servidor);
    // The query is process-wide state, so the one it replaces is kept and put back after the send.
    // Between the two calls only an EXPECT is used: an ASSERT could return early and leave later
    // tests offline.
    const ConsultaConexao antes = DefinirConsultaConexao([] { return false; });
    Envio e;
    e.porta = servidor.portaTexto();
    EXPECT_FALSE(enviar(e));
    DefinirConsultaConexao(antes);
    EXPECT_TRUE(Dialogs::shown().isEmpty());
    EXPECT_EQ(servidor.tentativasAuth(), 0);
}

TEST(MensagemSmtp, CabecalhosNaoAceitamQuebrasDeLinha)
{
    MensagemEmail m;
    m.remetenteNome = QStringLiteral("Loja \"Central\"\r\nBcc: intruso@fora.com");
    m.remetenteEndereco = QStringLiteral("loja@exemplo.com.br");
    m.destinatarios = {QStringLiteral("ana@cliente.com.br")};
    m.assunto = QStringLiteral("Pedido\r\nBcc: intruso@fora.com");
    QString erro;
    // The message is built without a connection, so the header bytes can be checked directly.
    const QByteArray texto = SmtpClient::montarMensagem(m, QDateTime::currentDateTime(), &erro);
    ASSERT_FALSE(texto.isEmpty()) << erro.toStdString();
    // The blank line ends the headers. Adding 2 keeps the CRLF of the last header, so the searches
    // below, which end in \r\n, also match if theirs is the last one.
    const QByteArray cabecalhos = texto.left(texto.indexOf("\r\n\r\n") + 2);
    EXPECT_FALSE(cabecalhos.contains("\nBcc:")) << cabecalhos.toStdString();
    // CR and LF each become a space, hence the two spaces: the injected text stays inside the
    // value and starts no header of its own.
    EXPECT_TRUE(cabecalhos.contains("Subject: Pedido  Bcc: intruso@fora.com\r\n"));
    // In the sender's name the quotes are also escaped with a backslash, since the name is sent as
    // a quoted string.
    EXPECT_TRUE(cabecalhos.contains("From: \"Loja \\\"Central\\\"  Bcc: intruso@fora.com\" <loja@exemplo.com.br>\r\n"));
}

// ---- TLS: the server's certificate is checked against the system's store
// and the installation's CA file (EMAIL/CA_ARQUIVO), never waived

class EnvioEmailTls : public EnvioEmail
{
protected:
    // a server without accounts
    LocalSmtpServer::Opcoes tls(const QString &modo) const
    {
        // Like comConta() but with no login to accept, so these tests concern the certificate
        // alone.
        LocalSmtpServer::Opcoes o;
        o.modo = modo;
        o.certificado = certificado.certificado();
        o.chave = certificado.chave();
        return o;
    }
};

TEST_F(EnvioEmailTls, StartTlsComCertificadoProprioSoComOArquivoDaAutoridade)
{
    LocalSmtpServer servidor(tls(QStringLiteral("starttls")));
    INICIAR(servidor);
    Envio e;
    e.porta = servidor.portaTexto(); // not 465: STARTTLS
    e.tls = QStringLiteral("S");
    e.autenticacao = QStringLiteral("N"); // TLS without a login

    // Undoes what SetUp() set, leaving just the system's store, which does not know the test
    // certificate.
    Deployment::current().setValue(QStringLiteral("EMAIL/CA_ARQUIVO"), QString());
    EXPECT_FALSE(enviar(e));
    // One dialog, so a certificate refusal is not tried again. It is an ASSERT because the next
    // line reads element 0. That text has to name the setting the installer must fill in.
    ASSERT_EQ(Dialogs::shown().size(), 1);
    EXPECT_TRUE(Dialogs::shown()[0].text.contains(QLatin1String("EMAIL/CA_ARQUIVO")))
        << Dialogs::shown()[0].text.toStdString();
    EXPECT_TRUE(servidor.mensagens().isEmpty());

    Deployment::current().setValue(QStringLiteral("EMAIL/CA_ARQUIVO"), certificado.certificado());
    Dialogs::script({});
    ASSERT_TRUE(enviar(e)) << Dialogs::shownTexts().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(Dialogs::shown().isEmpty());
    const QList<QJsonObject> recebidas = servidor.mensagens();
    ASSERT_EQ(recebidas.size(), 1);
    EXPECT_TRUE(recebidas[0][QStringLiteral("tls")].toBool());
    EXPECT_EQ(servidor.tentativasAuth(), 0);
}

TEST_F(EnvioEmailTls, ServidorSemStartTlsNaoRecebeNadaEmClaro)
{
    // Calls the server's own comConta() rather than the fixture's, which would set the mode to
    // STARTTLS. The client must give up when the offer is missing: falling back to plain SMTP
    // would raise one of the counters checked below.
    LocalSmtpServer servidor(LocalSmtpServer::comConta(Usuario, Senha)); // offers no STARTTLS
    INICIAR(servidor);
    Envio e;
    e.porta = servidor.portaTexto();
    e.tls = QStringLiteral("S");
    EXPECT_FALSE(enviar(e));
    EXPECT_EQ(Dialogs::shown().size(), 1);
    EXPECT_EQ(servidor.tentativasAuth(), 0);
    EXPECT_EQ(servidor.comandosData(), 0);
}

TEST_F(EnvioEmailTls, TlsDesdeOInicioVerificaOCertificado)
{
    LocalSmtpServer servidor(tls(QStringLiteral("implicit")));
    INICIAR(servidor);
    MensagemEmail m;
    m.remetenteEndereco = Usuario;
    m.destinatarios = {QStringLiteral("ana@cliente.com.br")};
    m.assunto = QStringLiteral("Teste");
    m.corpo = QStringLiteral("Olá");
    // Uses the client directly, where the TLS mode is set by hand instead of following from the
    // port.
    SmtpClient c;
    c.setServidor(QStringLiteral("127.0.0.1"), servidor.porta());
    c.setSeguranca(SmtpClient::Seguranca::TlsImplicito);
    c.setTempoLimite(10000);

    // SetUp() has already filled in EMAIL/CA_ARQUIVO, yet this send is refused: the client does
    // not read the setting, and its caller must pass the file through setCaArquivo().
    const SmtpClient::Resultado recusado = c.enviar(m);
    EXPECT_EQ(recusado.falha, SmtpClient::Falha::Certificado) << recusado.erro.toStdString();
    EXPECT_TRUE(servidor.mensagens().isEmpty());

    c.setCaArquivo(certificado.certificado());
    // The same client object sends again, so a refusal must leave it usable.
    const SmtpClient::Resultado aceito = c.enviar(m);
    EXPECT_TRUE(aceito.ok()) << aceito.erro.toStdString();
    const QList<QJsonObject> recebidas = servidor.mensagens();
    ASSERT_EQ(recebidas.size(), 1);
    EXPECT_TRUE(recebidas[0][QStringLiteral("tls")].toBool());
}

// A password never goes in clear: against a server that would take mail in
// clear but a login only over TLS, a login over plain SMTP is refused before
// anything is sent, and the same account over STARTTLS logs in.
TEST_F(EnvioEmailTls, LoginSemTlsRecusadoAntesDeMandarASenha)
{
    LocalSmtpServer servidor(comConta(QStringLiteral("tls-auth")));
    INICIAR(servidor);
    const QString recusa = QStringLiteral("O servidor de email 127.0.0.1 (porta %1) pede usuário e senha, que não são "
                                          "enviados por uma conexão sem criptografia.\nMarque na conta de email a "
                                          "conexão segura (SSL/TLS ou STARTTLS).")
                               .arg(servidor.portaTexto());
    // Both cases use one server, so its messages add up: none after "N", one after "S". The order
    // matters for the counts below.
    const struct {
        const char *tls;
        bool enviado;
        QStringList mensagens;
        int recebidas;
    } casos[] = {
        {"N", false, {recusa}, 0},
        {"S", true, {}, 1},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.tls);
        Dialogs::script({});
        Envio e;
        e.porta = servidor.portaTexto();
        e.tls = QString::fromLatin1(c.tls);
        EXPECT_EQ(enviar(e), c.enviado);
        EXPECT_EQ(Dialogs::shownTexts(), c.mensagens);
        EXPECT_EQ(servidor.mensagens().size(), c.recebidas);
    }
    // the refused one did not even try: the one login is the one over TLS
    EXPECT_EQ(servidor.tentativasAuth(), 1);
    // value(0) gives an empty object if no message arrived, so the checks fail instead of reading
    // past the end of the list.
    const QJsonObject m = servidor.mensagens().value(0);
    EXPECT_TRUE(m[QStringLiteral("tls")].toBool());
    EXPECT_EQ(str(m[QStringLiteral("authenticated_as")]), Usuario);

    // the client itself refuses, whoever calls it
    MensagemEmail msg;
    msg.remetenteEndereco = Usuario;
    msg.destinatarios = {QStringLiteral("ana@cliente.com.br")};
    SmtpClient cliente;
    cliente.setServidor(QStringLiteral("127.0.0.1"), servidor.porta());
    // Credentials are set but no security mode, which is enough for the client to refuse. The
    // failure is Falha::Mensagem, and the server's counts stay where the loop left them.
    cliente.setCredenciais(Usuario, Senha);
    EXPECT_EQ(cliente.enviar(msg).falha, SmtpClient::Falha::Mensagem);
    EXPECT_EQ(servidor.tentativasAuth(), 1);
    EXPECT_EQ(servidor.mensagens().size(), 1);
}
