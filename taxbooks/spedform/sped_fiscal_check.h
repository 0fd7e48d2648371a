// The book-row check before a SPED Fiscal file: the company's invoices of
// the period without book rows are rebuilt by the one builders of the
// invoices (outbound ReconstruirEscrituracaoSaida, inbound
// GerarEscrituracaoEntrada), each told in the log; the fiscal-printer
// reductions whose linked invoice has no rows are only told, never
// rebuilt. Each answers how many it found: the file is written only when
// both answer 0 (the rows rebuilt need a new assessment first).
//
// Both run inside the caller's transaction when one is active (the form
// runs the whole check as one), else each in one of its own.
#pragma once
#pragma GCC visibility push(default)

#include <QDate>
#include <QString>

#include <functional>

class Connection;

using LinhaMemo = std::function<void(const QString &)>;

int ValidarEscrituracaoSaida(Connection &c, int empresa, const QDate &de, const QDate &ate, const LinhaMemo &memo);
int ValidarEscrituracaoEntrada(Connection &c, int empresa, const QDate &de, const QDate &ate, const LinhaMemo &memo);
#pragma GCC visibility pop
