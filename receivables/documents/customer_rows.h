// The customer row and the company row as the receivable documents, the
// statement and the letters print them: the register's columns with the
// names of the city, its state and the zone.
#pragma once
#pragma GCC visibility push(default)

#include "receivable_documents.h"

// an empty row (code 0) when there is no such customer or company
PessoaDocumento LerPessoaCliente(Connection &c, int cliente);
PessoaDocumento LerPessoaEmpresa(Connection &c, int empresa);
#pragma GCC visibility pop
