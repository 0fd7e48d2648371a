// The certificate expiry report and the renewal notices, without widgets:
// the certificates of the working company expiring in a period (with the
// customer's city and the partner's e-mail), the printed list grouped by
// city, the body of a notice and the sending through the notice account
// of the installation (CERTIFICADO_AVISO/... in INSTALACAO.CFG).
#pragma once
#pragma GCC visibility push(default)

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

class Connection;
class TextReport;

// a date typed as dd/mm/yyyy; anything else is a conversion error
// (ConvertError), raised before any query runs
QDate DataDigitada(const QString &texto);

struct LinhaCertificado {
    int cidade = 0;
    QString nomeCidade, uf;
    int cliente = 0;
    QString tipoCertificado; // the customer's PESSOA
    QString razao, fone, email, contato;
    QDate emissao, vencimento;
    QString tipo, protocolo;
    int parceiro = 0;
    QString parceiroEmail;
};

// VENCIMENTO between the dates (both included), by city name and then by
// the customer's name; with a partner, only that partner's sales
std::vector<LinhaCertificado> LerCertificados(Connection &c, int empresa, const QDate &inicio, const QDate &fim,
                                              std::optional<int> parceiro = std::nullopt);

// the printed list: a 66 x 96 page, a group per city with its count, the
// total at the end; the period as the user typed it
void ImprimirCertificados(TextReport &rel, const std::vector<LinhaCertificado> &linhas, const QString &fantasia,
                          const QString &periodoInicio, const QString &periodoFim, const QDateTime &agora);

// what the notice says to the customer
struct ContatoEmpresa {
    QString fantasia, fone, email, homepage;
};
ContatoEmpresa ContatoDaEmpresa(Connection &c, int empresa);
QString CorpoAvisoCertificado(const LinhaCertificado &l, const ContatoEmpresa &empresa);

// the notice account (SMTP, port 465 unless set, TLS and login unless
// switched off); the password kept sealed under CERTIFICADO_AVISO/SENHA
struct ContaAvisoCertificado {
    QString host, porta, usuario, senha;
    bool tls = true, autenticacao = true;
};
ContaAvisoCertificado ContaAvisoCertificadoDaInstalacao();

// Sends one notice per row with an e-mail, to the customer with a copy to
// `copia` (the partner), subject "Certificação Digital". `status` hears
// the steps ("Autenticando ...", "Enviando: ...", "Enviado com sucesso !!!
// ..."). Answers the recipients of each notice the server took. Nothing is
// recorded: sending again sends again.
QStringList EnviarAvisosCertificado(const std::vector<LinhaCertificado> &linhas, const QString &copia,
                                    const ContatoEmpresa &empresa, const ContaAvisoCertificado &conta,
                                    const std::function<void(const QString &)> &status = {});
#pragma GCC visibility pop
