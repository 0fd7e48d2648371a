// The fiscal book rows of outbound invoices in the database: written from
// the invoice's product lines (NF_SAIDA_ACUMULADOR, NF_SAIDA_FEDERAL,
// NF_SAIDA_ESCRITURA, NF_SAIDA_ESCRITURA_ST, NF_SAIDA_ESCRITURA_IPI), the
// header totals rewritten from them, removed, and rebuilt.
//
// Every routine works on the rows of the given company only. GerarEscrituracaoSaida
// and ExcluirEscrituracaoSaida open no transaction of their own (inside the
// caller's when one is active); the rebuilds are one user action each:
// removal and writing commit together or not at all, so a failure leaves
// the rows as they were, and a meeting with another workstation's
// transaction runs the rebuild again (RepetirEmConflito).
#pragma once
#pragma GCC visibility push(default)

#include "invoice_book_rows_calc.h"

#include <QDate>

#include <functional>

class Connection;

// Writes the book rows of the invoice from its lines and rewrites the
// header's TOTAL_PRODUTO (the products total of the ICMS rows), BASE_CALCULO_ICMS,
// ICMS, PIS and COFINS, and its TOTAL: for an invoice with product lines
// the vNF of its NF-e (TotaisNFeDaNota), with VALOR_CONTABIL, IPI and
// ICMS_SUBSTITUICAO from the same item amounts; without them the products
// total with the header's additions less its discounts (TotalDaNota). Only inserts: rows the invoice already has make the first
// repeated key fail, and the error passes on. Answers what it wrote.
EscrituracaoSaida GerarEscrituracaoSaida(Connection &conexao, int empresa, int numero);

// removes every book row of the invoice
void ExcluirEscrituracaoSaida(Connection &conexao, int empresa, int numero);

// the invoice's rows removed and written again, in one transaction
EscrituracaoSaida ReconstruirEscrituracaoSaida(Connection &conexao, int empresa, int numero);

// The rows of every invoice of the company issued between the two dates
// that has product lines, removed and written again in one transaction (an
// invoice without product lines keeps its rows and totals). `progresso` (may be empty)
// hears after each invoice how many of how many are done and answers false
// to stop: the run is then rolled back whole. Answers the invoices rebuilt
// (0 when stopped).
struct ResultadoReconstrucao {
    int notas = 0;
    int linhas = 0;
    bool interrompido = false;
};
ResultadoReconstrucao ReconstruirEscrituracaoPeriodo(Connection &conexao, int empresa, const QDate &de,
                                                     const QDate &ate,
                                                     const std::function<bool(int feitas, int total)> &progresso = {});
// the same, `progresso` also told the NUMERO of the invoice just rebuilt
using ProgressoEscrituracao = std::function<bool(int feitas, int total, int numero)>;
ResultadoReconstrucao ReconstruirEscrituracaoPeriodoPorNota(Connection &conexao, int empresa, const QDate &de,
                                                            const QDate &ate, const ProgressoEscrituracao &progresso);
#pragma GCC visibility pop
