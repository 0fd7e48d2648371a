// The fiscal book rows of inbound invoices in the database
// (NF_ENTRADA_ACUMULADOR, NF_ENTRADA_ESCRITURA, NF_ENTRADA_FEDERAL), built
// from the invoice's stored items, removed, and checked against them.
//
// Every routine works on the rows of the given company only. They open no
// transaction of their own when the caller holds one: they run inside it and
// the commit stays with the caller (a customer return writes its header,
// items and rows together). Called with no transaction open, each call is one
// transaction of its own: removal and writing commit together or not at all,
// so a failure leaves the rows as they were, and a meeting with another
// workstation's transaction runs the call again (RepetirEmConflito).
#pragma once
#pragma GCC visibility push(default)

#include "inbound_book_rows_calc.h"

class Connection;

// Removes the invoice's rows and writes them again from its items (stored
// before the call), so running it twice leaves what running it once does.
// Rewrites the header's TOTAL_PRODUTOS (the products total of the ICMS rows),
// TOTAL (that total with the freight, insurance, other expenses, IPI and
// ICMS-ST the header carries), BASE_CALCULO_ICMS, ICMS, PIS and COFINS. An
// invoice without items gets no rows and those totals of 0 plus its extras.
// An invoice that is not the company's writes nothing.
void GerarEscrituracaoEntrada(Connection &c, int empresa, int numero);

// removes the invoice's accumulator, ICMS and PIS/COFINS rows, in that order
void ExcluirEscrituracaoEntrada(Connection &c, int empresa, int numero);

// true when, for every CFOP of the items or the ICMS rows, the items' TOTAL
// adds up to the rows' VALOR_CONTABIL
bool ValidarSPED(Connection &c, int empresa, int numero);

// Takes the lock of the invoice's header row inside the caller's
// transaction, waiting for another workstation that holds it (the first step
// of every write of an invoice, so that two of them run one after the
// other); false when the company has no such invoice.
bool TravarNotaEntrada(Connection &c, int empresa, int numero);

// the same rebuild answering what it wrote (the data module and the tests
// read it)
EscrituracaoEntrada ReconstruirEscrituracaoEntrada(Connection &c, int empresa, int numero);
#pragma GCC visibility pop
