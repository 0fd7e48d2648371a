// The service order's page sent to the customer by e-mail
// (c:\html\servico.html under the installation's drive-C root): a plain
// HTML page of the order as the form holds it, with its object, product and
// service lines and totals. Every text from the database is escaped, every
// tag is closed, and the file is written whole or not at all (UTF-8, as the
// page declares). The e-mail presets go with it.
#pragma once
#pragma GCC visibility push(default)

#include "loaded_order.h"

#include <QDateTime>
#include <QStringList>

class Connection;
class TDMServico;

struct PaginaOS {
    OrdemCarregada ordem;
    QString empresa; // the working company's FANTASIA
    QString fantasia, pessoa, cnpj, cpf, cidade, uf, bairro, endereco, numero, email; // the customer's
};

// the order with the working company's name and its customer's row
PaginaOS LerPaginaOS(Connection &c, const OrdemCarregada &o);

// the page's lines, in their order
QStringList LinhasHtmlOS(const PaginaOS &p);

// "c:\html\servico.html" under the drive-C root
QString CaminhoHtmlOS();
// the lines written whole (UTF-8, CR LF), the folder made when missing;
// std::runtime_error with a Portuguese message when it cannot be written
void GravarHtmlOS(const QString &caminho, const QStringList &linhas);

struct MensagemOS {
    QString remetente, destinatario, assunto, texto, anexo1, anexo2;
};
// the sender is the company's e-mail, else its trade name
MensagemOS MensagemEmailOS(const PaginaOS &p, const QString &emailEmpresa, const QDateTime &agora);

// writes the page of the module's order and presets the shared e-mail
// dialog (EmailRemetente ... EmailAnexo2); the caller opens TfrmEnviarEmail.
// A page that cannot be written throws, and nothing is preset.
void PrepararEmailOS(Connection &c, TDMServico &m);
#pragma GCC visibility pop
