#pragma once
#pragma GCC visibility push(default)

// A movement of money that is posted in the journal and in the cash book,
// as a settlement of a title hands it over with its other work. The routines
// are the cash book's writer's (cash/cash_posting.cpp, beside the rest of
// the cash-book posting): declared here so that the titles, which the cash
// book builds on, post through them without reaching up into it.

#include "core/data/decimal.h"

#include <QDate>
#include <QDateTime>
#include <QString>

#include <utility>
#include <vector>

// a movement that is posted in the journal and in the cash book
struct MovimentoCaixa {
    // journal row
    int empresa = 0;
    QString contabilizar = QStringLiteral("S");
    QDate data;
    QString documento;
    int contaDevedora = 0;
    int contaCredora = 0;
    QString historico;
    Decimal valor;
    // cash row (same date; history of the journal unless one is given)
    int contaCorrente = 0;
    int planoContas = 0;
    QString codigoPadrao;
    QString historicoCaixa;
    QString tipo; // "C" money in, "D" money out
    Decimal debito;
    Decimal credito;
};

// The journal row, then the cash row pointing at it, as one step: in a
// transaction of its own, or under a savepoint inside the caller's (a
// failure leaves neither row and the caller's transaction usable); answers the cash number (LancamentoContabil and NumeroCaixa are left set).
int InserirContabilCaixa(const MovimentoCaixa &m);

// The movements of one step of the caller's, each posted as
// InserirContabilCaixa posts it but with no savepoint of its own: the
// caller's step (a settlement's) undoes them all with the rest of its work
// when one fails. The server's date and time are read once, unless the
// caller gives them (`servidor`, read once for a run's chunk). Answers each
// movement's journal and cash numbers, in order.
std::vector<std::pair<int, int>> InserirContabilCaixaNoPasso(const std::vector<MovimentoCaixa> &movimentos,
                                                             const QDateTime &servidor = {});
#pragma GCC visibility pop
