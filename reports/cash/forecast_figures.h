// The figures of the cash-flow forecast, day by day: what falls due to be
// received (open receivable instalments and post-dated cheques) and to be
// paid (open payable instalments and issued cheques not yet reconciled), and
// the running balance of the days so far. No widgets and no database: the
// day sums come from the forecast's queries, grouped by due date.
//
// Every figure of a day is money rounded to cents (halves to even); the
// totals and the balance add the printed figures, so the end line is the sum
// of the day lines above it.
#pragma once
#pragma GCC visibility push(default)

#include "core/data/decimal.h"

#include <QDate>
#include <QMap>

#include <vector>

struct FigurasFluxo {
    Decimal receber;   // open receivable instalments
    Decimal cheques;   // post-dated cheques received
    Decimal pagar;     // open payable instalments
    Decimal conciliar; // issued cheques not yet reconciled

    Decimal totalReceber() const { return receber + cheques; }
    Decimal totalPagar() const { return pagar + conciliar; }
    FigurasFluxo &operator+=(const FigurasFluxo &o);
};

struct DiaFluxo {
    QDate dia;
    FigurasFluxo figuras;
    Decimal saldo; // the balance after this day
};

// the sums of each figure per due date, as the queries answer them
struct SomasPorVencimento {
    QMap<QDate, Decimal> receber, cheques, pagar, conciliar;
};

struct Fluxo {
    std::vector<DiaFluxo> dias; // every calendar day from the first to the last
    FigurasFluxo total;         // the sums over the days
    Decimal saldo;              // the balance after the last day (0 without days)
};

// one line per day from `inicio` to `fim`, both included (none when `fim`
// comes before `inicio`); a day without rows has zeros
Fluxo MontarFluxo(const QDate &inicio, const QDate &fim, const SomasPorVencimento &somas);
#pragma GCC visibility pop
