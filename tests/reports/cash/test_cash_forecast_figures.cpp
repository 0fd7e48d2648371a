// The forecast's figures day by day: a line for every calendar day, zeros on
// a day without rows, figures in cents (halves to even) and a running
// balance and sums that add exactly what is printed.
#include "reports/cash/forecast_figures.h"

#include <gtest/gtest.h>

namespace {

Decimal D(const char *t) { return Decimal::fromString(QString::fromLatin1(t)); }

const QDate kDia1(2026, 12, 1);

TEST(CashForecastFigures, EveryDayOfThePeriodGetsALineAndTheBalanceRunsOn)
{
    SomasPorVencimento s;
    s.receber[kDia1] = D("100.00");
    s.cheques[kDia1.addDays(2)] = D("50.00");
    s.pagar[kDia1.addDays(1)] = D("30.00");
    s.conciliar[kDia1.addDays(2)] = D("200.00");
    s.receber[kDia1.addDays(9)] = D("999.00"); // outside the period: not a line of it

    const Fluxo f = MontarFluxo(kDia1, kDia1.addDays(3), s);
    ASSERT_EQ(f.dias.size(), 4u);
    const char *saldos[] = {"100.00", "70.00", "-80.00", "-80.00"};
    for (size_t i = 0; i < f.dias.size(); ++i) {
        EXPECT_EQ(f.dias[i].dia, kDia1.addDays(int(i)));
        EXPECT_EQ(f.dias[i].saldo, D(saldos[i])) << i;
    }
    EXPECT_TRUE(f.dias[3].figuras.totalReceber().isZero());
    EXPECT_EQ(f.dias[2].figuras.totalPagar(), D("200.00"));
    EXPECT_EQ(f.total.receber, D("100.00"));
    EXPECT_EQ(f.total.totalReceber(), D("150.00"));
    EXPECT_EQ(f.total.totalPagar(), D("230.00"));
    EXPECT_EQ(f.saldo, D("-80.00"));
}

TEST(CashForecastFigures, OneDayEndBeforeStartAndCentsHalfToEven)
{
    struct Caso {
        QDate inicio, fim;
        size_t dias;
    } casos[] = {{kDia1, kDia1, 1}, {kDia1, kDia1.addDays(-1), 0}, {QDate(), kDia1, 0}, {kDia1, kDia1.addDays(52), 53}};
    SomasPorVencimento s;
    s.receber[kDia1] = D("0.125");  // prints 0,12
    s.pagar[kDia1] = D("0.135");    // prints 0,14
    s.cheques[kDia1] = D("10.005"); // prints 10,00
    for (const Caso &c : casos) {
        const Fluxo f = MontarFluxo(c.inicio, c.fim, s);
        EXPECT_EQ(f.dias.size(), c.dias);
        if (c.dias == 0) {
            EXPECT_TRUE(f.saldo.isZero());
            EXPECT_TRUE(f.total.totalReceber().isZero());
            continue;
        }
        // the end line repeats what the day lines add up to
        EXPECT_EQ(f.dias[0].figuras.receber, D("0.12"));
        EXPECT_EQ(f.dias[0].figuras.pagar, D("0.14"));
        EXPECT_EQ(f.dias[0].figuras.cheques, D("10.00"));
        EXPECT_EQ(f.saldo, D("9.98"));
        EXPECT_EQ(f.total.totalReceber() - f.total.totalPagar(), f.saldo);
    }
}

} // namespace
