// The program's one way of sending e-mail: EnviarEmail builds one message
// (up to two attachments) and hands it to the SMTP server, retrying a failed
// send once, and tells the user what went wrong in message boxes (Dialogs).
// ContaEmailEmpresa reads the SMTP account of a company's row.
#pragma once
#pragma GCC visibility push(default)

#include <QString>

class Connection;

// Sends one message; true when the server took it.
//  nome          not read: the sender name is always the working company's
//                trade name (EmpresaFantasia)
//  usuario       account user, also the sender address
//  senha         account password (plain; never logged)
//  autenticacao  "S": log in with user and password; anything else: no login
//  host, porta   the server; porta is decimal text
//  tls           "S": TLS, from the first byte on port 465, by STARTTLS
//                (required) on any other port; anything else: plain, and
//                then a login is refused (a password is never sent in
//                clear)
//  observacao    not read
//  destinatarios addresses separated by ";" (or ",")
//  anexo1/2      paths; a file that is not there is left out silently
// Offline (ConectadoInternet false): false at once, nothing shown. A send
// that fails: "... 1ª Tentativa", one more try, "... 2ª Tentativa" and the
// advice to check the account. A refused login is not tried again (the
// same password fails the same way and a second refusal may lock the
// account): the first message and the advice. A connection that cannot be
// made, or a server certificate that is not trusted, is said once, without
// a retry. The CA file of EMAIL/CA_ARQUIVO (installation settings) is
// trusted besides the system's certificates.
bool EnviarEmail(const QString &nome, const QString &usuario, const QString &senha, const QString &autenticacao,
                 const QString &host, const QString &tls, const QString &observacao, const QString &porta,
                 const QString &mensagem, const QString &destinatarios, const QString &assunto, const QString &anexo1,
                 const QString &anexo2);

// The SMTP account of a company's row (EMPRESA), each text trimmed. The
// password column holds the password sealed under the installation key
// (Deployment::seal); one that does not open with this installation's key
// is treated as missing, and `problemaSenha` says so.
struct ContaEmail {
    bool encontrada = false;
    QString host;        // NFESMTP
    QString porta;       // NFESMTP_PORTA
    QString usuario;     // NFESMTP_USUARIO
    QString senha;       // NFESMTP_SENHA, unsealed
    QString ssl;         // first character of NFESMTP_SSL
    QString confirmacao; // first character of NFESMTP_CONFIRMACAO
    QString servidor;    // SMTP_SERVIDOR (the provider's name; not used to send)
    QString problemaSenha;
};
ContaEmail ContaEmailEmpresa(Connection &c, int empresa);

// An SMTP account as a sending form holds it (the port as text).
struct ContaSmtp {
    QString host, porta, usuario, senha;
};

// The account a form sends with when its fields may be typed over a stored
// account: the stored (sealed) password goes only to the stored server,
// port and user. `usar` takes the typed account; when no password was typed
// and server, port and user are the stored ones, it takes the stored
// password. A typed server, port or user without a typed password is
// refused (false, the reason for the user in *recusa): the stored secret is
// never handed to a host the user typed.
bool ContaDigitadaParaEnvio(const ContaSmtp &guardada, const ContaSmtp &digitada, ContaSmtp *usar, QString *recusa);

// What keeps the account from sending, as a message for the user (empty
// when nothing does): no server, no user, or a login without a password.
QString ProblemaContaEmail(const ContaEmail &conta);

// The sender display name the program's own prepared e-mails preset (the
// NF-e, the settlement notice, the bank slips): the installation setting
// EMAIL/NOME_REMETENTE, or the working company's trade name when unset.
QString NomeRemetenteAutomatico();
#pragma GCC visibility pop
