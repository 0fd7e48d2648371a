// The customer's chart account and its copy into the supplier table (no
// widgets). Everything here writes in the caller's transaction (one of its
// own when none is open) and answers what the user is to be told, to be
// shown once that transaction is over.
#pragma once
#pragma GCC visibility push(default)

#include "accounting/analytic_accounts.h"

#include <QString>
#include <QStringList>
#include <QVariant>

class ClientDataSet;
class Connection;

namespace ContasCliente {

// the account a new customer is linked to, as the company says: an analytic
// account of its own under GRUPO_CLIENTE, or the group account itself
struct ContaDoCliente {
    QVariant plano;         // CODIGO of the account; null: none
    QStringList avisos;     // what to tell after the commit
    bool focarNome = false; // the account could not be made: the name is to be looked at
};
ContaDoCliente IncluirPlanoContasCliente(Connection &c, int empresa, const QString &cliente, const QString &razao);

// the code of a supplier with the customer's document (the CPF for "F", the
// CNPJ for "J", compared as stored); null when none
QVariant FornecedorComDocumento(Connection &c, const QString &pessoa, const QString &cpf, const QString &cnpj);

// Inserts a supplier copied from the current row of `cliente` (code from
// GEN_FORNECEDOR; names and address cut to 50 characters, the registration
// to 14, DDD to its first 2 characters, 0 when none); answers its code.
// Checks no duplicate and makes no account.
long long IncluirFornecedor(Connection &c, ClientDataSet &cliente, int empresa);

// Links the supplier to its account as the company says (its own analytic
// account under GRUPO_FORNECEDOR, named after `razao`, or the group account);
// answers what to tell.
QStringList IncluirPlanoContasFornecedor(Connection &c, int empresa, long long fornecedor, const QString &razao);

// the copy and its account, one transaction
struct Copia {
    long long codigo = 0;
    QStringList avisos;
};
Copia ReplicarFornecedor(Connection &c, ClientDataSet &cliente, int empresa);

inline const QString AvisoSemContaAnalitica =
    QStringLiteral("O sistema esta parametrizado para ***NÄO*** gerar uma conta analitica para cada cliente !!!");
using ContasParceiros::AvisoGrupoFornecedorNaoLocalizado;

} // namespace ContasCliente
#pragma GCC visibility pop
