// The customer's supply list (CLIENTE_FORNECIMENTO, in the shared dataset
// DMFaturamento.FORNECIMENTO) saved with the customer, inside the customer's
// save transaction.
#pragma once
#pragma GCC visibility push(default)

#include <QVariant>

class ClientDataSet;

// Writes the pending changes of `lista` in the open transaction; every row
// first takes the customer's code, so rows added while a new customer was
// being typed belong to the code its save drew. A refusal of the database
// is thrown (DbError) for the caller's transaction to roll back; the rows
// then stay pending as they were.
void GravarFornecimento(ClientDataSet &lista, const QVariant &cliente);

// Opens the shared supply list on the working company's rows of the customer
// loaded in `cliente` (none when it holds no customer), when the area data
// modules exist.
void AbrirFornecimento(ClientDataSet &cliente);
#pragma GCC visibility pop
