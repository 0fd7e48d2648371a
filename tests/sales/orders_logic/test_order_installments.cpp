// The instalments of a sale: values that add up and are never negative, the
// intervals list, the weekend move and the fixed weekday.
#include "sales/order_installments.h"

#include <gtest/gtest.h>

namespace
{

Decimal d(const char *texto) { return Decimal::fromString(QString::fromLatin1(texto)); }

PlanoParcelas plano(int parcelas, const char *intervalos, const char *tipo = "N", bool fixar = false,
                    const char *dia = "")
{
    return {parcelas, QString::fromLatin1(intervalos), QString::fromLatin1(tipo), fixar, QString::fromLatin1(dia)};
}

// Wednesday 2026-12-02 is the base date of every case
const QDate kBase(2026, 12, 2);

TEST(Installments, ValuesAddUpWithTheDifferenceOnTheFirst)
{
    const struct {
        const char *valor;
        int parcelas;
        std::vector<const char *> esperadas;
    } casos[] = {
        {"100.00", 3, {"33.34", "33.33", "33.33"}},
        {"200.00", 3, {"66.66", "66.67", "66.67"}},
        {"10.00", 4, {"2.50", "2.50", "2.50", "2.50"}},
        {"0.05", 2, {"0.03", "0.02"}}, // 0.025 to the even cent is 0.02
        {"99.999", 1, {"100.00"}},
        {"50.00", 0, {}},
        {"0.05", 3, {"0.01", "0.02", "0.02"}}, // a cent short on the first is kept
        // fewer cents than instalments, or more than a cent short on the first:
        // the share is cut down and the first takes the rest, never below zero
        {"0.03", 5, {"0.03", "0.00", "0.00", "0.00", "0.00"}},
        {"0.12", 7, {"0.06", "0.01", "0.01", "0.01", "0.01", "0.01", "0.01"}},
        {"10.00", 7, {"1.42", "1.43", "1.43", "1.43", "1.43", "1.43", "1.43"}},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.valor);
        const auto parcelas = GerarParcelas(d(c.valor), plano(c.parcelas, "30"), kBase);
        ASSERT_EQ(parcelas.size(), c.esperadas.size());
        Decimal soma;
        for (size_t i = 0; i < parcelas.size(); ++i) {
            EXPECT_EQ(parcelas[i].parcela, int(i + 1));
            EXPECT_EQ(parcelas[i].valor, d(c.esperadas[i]));
            soma += parcelas[i].valor;
        }
        if (!parcelas.empty()) {
            EXPECT_EQ(soma, d(c.valor).roundHalfEven(2));
            for (const ParcelaGerada &p : parcelas) {
                EXPECT_FALSE(p.valor < Decimal());
                EXPECT_FALSE(parcelas.front().valor < p.valor - d("0.01"));
            }
        }
    }
}

TEST(Installments, DueDatesFromIntervalsWeekendsAndFixedWeekday)
{
    const struct {
        const char *caso;
        PlanoParcelas plano;
        std::vector<int> dias;
    } casos[] = {
        {"one interval repeats", plano(3, "30"), {30, 30, 30}},
        {"the last interval repeats", plano(3, "30-60"), {30, 60, 60}},
        {"blanks and junk are left out", plano(3, " 10 - x -20"), {10, 20, 20}},
        {"no intervals: due today", plano(2, ""), {0, 0}},
        // base + 3 is Saturday, + 4 Sunday, + 5 Monday
        {"type P: Saturday and Sunday to Monday", plano(3, "3-4-5", "P"), {5, 5, 5}},
        {"other types keep weekends", plano(2, "3-4", "N"), {3, 4}},
        // 2 Monday: from Saturday (+3) two days on; from Monday (+5) none; from Wednesday (+7) five
        {"fixed Monday", plano(3, "3-5-7", "P", true, "2 - SEGUNDA"), {5, 5, 12}},
        {"fixed Sunday from Saturday", plano(1, "3", "N", true, "1"), {4}},
        {"fixed weekday not given: type P applies", plano(1, "3", "P", true, ""), {5}},
        {"fixed flag off ignores the day", plano(1, "3", "N", false, "2"), {3}},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        const auto parcelas = GerarParcelas(d("90"), c.plano, kBase);
        ASSERT_EQ(parcelas.size(), c.dias.size());
        for (size_t i = 0; i < parcelas.size(); ++i) {
            EXPECT_EQ(parcelas[i].dias, c.dias[i]);
            EXPECT_EQ(parcelas[i].vencimento, kBase.addDays(c.dias[i]));
        }
    }
}

} // namespace
