// What the DCTF of a company's month reads: the company row, the
// responsible person and the accountant the company names (EMPRESA.RESPONSAVEL
// and CONTADOR; the accountant's state is that of its city), and for each of
// IRPJ (7), CSLL (6), PIS/Pasep (4) and COFINS (5) its tax register row with
// the month's assessment row (IMPOSTO_APURACAO of the final date's month):
// IRPJ and CSLL on its accounting value, PIS/Pasep and COFINS on its base.
#pragma once
#pragma GCC visibility push(default)

#include "dctf_file.h"

class Connection;

// Reads in one transaction. Throws DCTFInvalida when the company, its
// responsible person or its accountant is not registered; a database error
// passes on.
DadosDCTF LerDadosDCTF(Connection &c, int empresa, const QDate &dataInicial, const QDate &dataFinal);
#pragma GCC visibility pop
