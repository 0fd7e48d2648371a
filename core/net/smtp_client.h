// A small SMTP client on libcurl: one call connects, authenticates when
// asked, sends one message and disconnects. Nothing is thrown: every failure
// comes back in the result, with its kind (so a caller tells a refused login
// from a dropped connection) and a text for the user.
//
// Security: TLS either from the start of the connection (port 465,
// "smtps://") or through STARTTLS, which is then required (a server that
// does not offer it is refused, never spoken to in the clear). A login
// (user and password) over plain SMTP is refused before connecting. The server's
// certificate and host name are always verified against the system's
// certificate store; an extra CA file (an installation setting) may be added
// to it, for a server with a certificate of its own. The password goes only
// to curl: it is never logged nor put in a result.
//
//   SmtpClient c;
//   c.setServidor(QStringLiteral("smtp.exemplo.com.br"), 587);
//   c.setSeguranca(SmtpClient::Seguranca::StartTls);
//   c.setCredenciais(usuario, senha);
//   const SmtpClient::Resultado r = c.enviar(mensagem);
//   if (!r.ok()) mostrar(r.erro);
#pragma once
#pragma GCC visibility push(default)

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>

struct MensagemEmail {
    QString remetenteNome;     // shown to the reader; may be empty
    QString remetenteEndereco; // envelope and From address
    QStringList destinatarios; // one address each
    QString assunto;
    QString corpo;             // plain text, sent as it is (UTF-8)
    QStringList anexos;        // paths of files; each must be readable
    bool prioridadeAlta = false;
};

class SmtpClient
{
public:
    enum class Seguranca {
        Nenhuma,      // plain SMTP (no login: a password is never sent in clear)
        TlsImplicito, // TLS from the first byte ("smtps://", port 465)
        StartTls,     // plain greeting, then STARTTLS, required
    };
    enum class Falha {
        Nenhuma,
        Mensagem,     // refused before connecting (bad address, attachment unreadable, a login without TLS, ...)
        Conexao,      // no connection to the server (name, refused, time out)
        Certificado,  // TLS could not be set up or the server's certificate is not trusted
        Autenticacao, // the server refused the user or the password
        Envio,        // connected, but the message was not accepted
    };
    struct Resultado {
        Falha falha = Falha::Nenhuma;
        QString erro; // for the user; empty when sent
        bool ok() const { return falha == Falha::Nenhuma; }
    };

    SmtpClient();

    void setServidor(const QString &host, int porta)
    {
        host_ = host;
        porta_ = porta;
    }
    void setSeguranca(Seguranca s) { seguranca_ = s; }
    // authentication with this account; without it, no AUTH is attempted
    void setCredenciais(const QString &usuario, const QString &senha)
    {
        usuario_ = usuario;
        senha_ = senha;
        autenticar_ = true;
    }
    // a CA file (PEM) trusted besides the system's store
    void setCaArquivo(const QString &caminho) { caArquivo_ = caminho; }
    // time limit of the connection, and of a stall in the exchange (ms)
    void setTempoLimite(int ms) { tempoLimiteMs_ = ms; }

    Resultado enviar(const MensagemEmail &m) const;

    // The message as it goes on the wire (headers, MIME parts, CRLF lines):
    // UTF-8 text base64-encoded, non-ASCII headers as RFC 2047 encoded words,
    // attachment names per RFC 2231. Empty, with *erro set, when an address
    // is invalid or an attachment cannot be read. Public for the tests.
    static QByteArray montarMensagem(const MensagemEmail &m, const QDateTime &data, QString *erro);

    // "a@x.com; b@y.com,c@z.com" -> the addresses, trimmed, empty ones left out
    static QStringList separarEnderecos(const QString &lista);
    // a plain address (local@domain) that cannot smuggle anything into the
    // SMTP commands or the headers
    static bool enderecoValido(const QString &endereco);

private:
    QString host_;
    int porta_ = 25;
    Seguranca seguranca_ = Seguranca::Nenhuma;
    bool autenticar_ = false;
    QString usuario_;
    QString senha_;
    QString caArquivo_;
    int tempoLimiteMs_ = 60000;
};
#pragma GCC visibility pop
