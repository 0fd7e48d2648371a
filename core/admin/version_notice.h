// The release notice: the latest release of a system with its version and
// documentation, the message that tells the customers how to update, the
// customers that use the system, and the sending, one message to each of
// them. The SMTP account, the addresses and the update files are settings
// of the installation (VERSAO_AVISO/... in INSTALACAO.CFG).
#pragma once
#pragma GCC visibility push(default)

#include <QString>
#include <QStringList>

#include <vector>

class Connection;

// the system codes offered by the version register and the notice form
// (VERSAO_AVISO/SISTEMAS, codes separated by ","; the three programs when
// not set)
QStringList SistemasDaInstalacao();

struct ClienteAviso {
    int cliente = 0;
    QString ativo, fantasia, email, sistema;
};

struct AvisoVersao {
    QString sistema;
    QString release;      // the latest release (empty when the system has none)
    QString versao;
    QString documentacao;
    QString mensagem;     // the body sent
    QString assunto;      // system + " Versão " + version + " release " + release
    std::vector<ClienteAviso> clientes; // CLIENTE.SISTEMA holds the code
};

// where the customers download the update
struct EnderecosAtualizacao {
    QString programa;    // the download folder + "ERP" + ".exe"
    QString atualizador; // the address of the update application
    QString arquivo;     // the update application's file name
};
EnderecosAtualizacao EnderecosDaInstalacao();

// the body of the notice: how to update, then the documentation
QString MensagemAviso(const EnderecosAtualizacao &e, const QString &documentacao);

// reads the latest release of the system and the customers of the system
AvisoVersao MontarAvisoVersao(Connection &c, const QString &sistema, const EnderecosAtualizacao &enderecos);

// the notice mail account (implicit TLS, port 465 unless set)
struct ContaAviso {
    QString host, porta, usuario, senha;
    QString destinatario; // an address of the firm that gets a copy (may be empty)
};
// the account of the installation's settings; the password is kept sealed
// (Deployment::seal) under VERSAO_AVISO/SENHA
ContaAviso ContaAvisoDaInstalacao();

// Sends the notice to every customer of the list whose e-mail is filled
// (each its own message, so no customer sees another's address), then one
// copy to the account's recipient when there is one. Answers the addresses
// the server took; failures are told by EnviarEmail.
QStringList EnviarAvisoVersao(const AvisoVersao &aviso, const ContaAviso &conta, const QString &anexo = {});
#pragma GCC visibility pop
