// The copy of a carrier into the supplier table (no widgets), with the new
// supplier's analytic account, in one transaction: the supplier and its
// account commit together or not at all. The texts to tell the user come
// back in the answer, to be shown once the transaction is over.
#pragma once
#pragma GCC visibility push(default)

#include <QStringList>
#include <QVariant>

class ClientDataSet;
class Connection;

namespace CopiaTransportador {

// the code of a supplier with the carrier's document (the CNPJ for "J", the
// CPF for "F", compared as stored); null when none
QVariant FornecedorComDocumento(Connection &c, const QString &pessoa, const QString &cnpj, const QString &cpf);

struct Copia {
    long long codigo = 0; // the new supplier's code
    QStringList avisos;   // what the account step has to tell
};

// Inserts a supplier copied from the current row of `transportador`: code from
// GEN_FORNECEDOR, as every supplier insert, RAZAO and FANTASIA the name, the
// phones from their 8th character, the notes;
// then its analytic account under the company's supplier group, the
// company's account of the supplier (VincularContaFornecedor). An account that cannot be made leaves PLANO_CONTAS empty and
// says why. Checks no duplicate: the caller does.
Copia IncluirFornecedor(Connection &c, ClientDataSet &transportador, int empresa);

} // namespace CopiaTransportador
#pragma GCC visibility pop
