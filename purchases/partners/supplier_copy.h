// Copies of a supplier into the customer and the carrier tables (no widgets).
// Each copy is one transaction: the new row and, for a customer, the link to
// its chart account commit together or not at all. The texts to tell the
// user come back in the answer, to be shown once the transaction is over.
#pragma once
#pragma GCC visibility push(default)

#include <QString>
#include <QStringList>
#include <QVariant>

class ClientDataSet;
class Connection;

namespace CopiaFornecedor {

// the code of a customer / carrier with the supplier's document: the CNPJ for
// "J", the CPF for "F", compared as stored (punctuated); null when none
QVariant ClienteComDocumento(Connection &c, const QString &pessoa, const QString &cnpj, const QString &cpf);
QVariant TransportadorComDocumento(Connection &c, const QString &pessoa, const QString &cnpj, const QString &cpf);

struct Copia {
    long long codigo = 0; // the new row's code
    QStringList avisos;   // what to tell once the transaction is over
};

// Inserts a customer copied from the current row of `fornecedor` (code from
// GEN_CLIENTE; phones cut to 8 characters, e-mail to 50, the registration to
// 14, SUFRAMA to 10) and links it to its chart account as the company says:
// its own analytic account under GRUPO_CLIENTE, or the group account itself.
// Checks no duplicate: the caller does.
Copia IncluirCliente(Connection &c, ClientDataSet &fornecedor, int empresa);

// Inserts a carrier copied from the current row of `fornecedor` (code from
// GEN_TRANSPORTADOR; NOME = RAZAO, FONE / FAX = the two phones, OBS = the
// notes, plates empty, capacity 0); answers its code.
long long ReplicarTransportador(Connection &c, ClientDataSet &fornecedor);

inline const QString AvisoGrupoClienteNaoLocalizado =
    QStringLiteral("O sistema não localizou o grupo de contas informado nos parametros da empresa !\r"
                   "Grupo de contas para o cadastro de clientes = ");

} // namespace CopiaFornecedor
#pragma GCC visibility pop
