// A title's instalments from its plan (amounts that add up, plain calendar
// due dates, the last interval repeating), the situation of an instalment
// and the credit limit's monthly average.
#include "receivables/credit_limit.h"
#include "receivables/installments.h"

#include "core/utils/date_routines.h"

#include <gtest/gtest.h>

namespace
{

// Feeds fixed inputs to the instalment, interval, situation and credit-limit functions and
// compares the results with amounts worked out beforehand, without a database or a form. Amounts
// enter as text through this helper, so the cents expected never pass through a binary
// floating-point number. The plans run as a table through one loop; the other rules are single
// assertions.
Decimal d(const char *texto) { return Decimal::fromString(QString::fromLatin1(texto)); }

TEST(TitleInstallments, PlanExamplesGiveAmountsThatAddUpAndPlainDueDates)
{
    const struct {
        const char *total;
        int parcelas;
        const char *intervalos;
        std::vector<const char *> valores;
        std::vector<int> dias;
    } casos[] = {
        // the cent that 3 x 33.33 leaves goes to the first instalment
        {"100.00", 3, "30-60-90", {"33.34", "33.33", "33.33"}, {30, 60, 90}},
        {"100.00", 2, "30-60", {"50.00", "50.00"}, {30, 60}},
        {"100.00", 4, "30-60", {"25.00", "25.00", "25.00", "25.00"}, {30, 60, 60, 60}},
        {"-90.00", 2, "15", {"-45.00", "-45.00"}, {15, 15}},
        {"100.00", 0, "30", {}, {}},
    };
    const QDate emissao(2018, 3, 1);
    for (const auto &c : casos) {
        SCOPED_TRACE(std::string(c.total) + " " + c.intervalos + " x" + std::to_string(c.parcelas));
        const auto parcelas = ParcelasDoTitulo(d(c.total), c.parcelas, QString::fromLatin1(c.intervalos), emissao);
        // Stops the test when the count differs, since the loop below indexes valores and dias
        // with the same i and would read past their end.
        ASSERT_EQ(parcelas.size(), c.valores.size());
        Decimal soma;
        for (size_t i = 0; i < parcelas.size(); ++i) {
            EXPECT_EQ(parcelas[i].parcela, int(i + 1));
            EXPECT_EQ(parcelas[i].valor, d(c.valores[i]));
            EXPECT_EQ(parcelas[i].dias, c.dias[i]);
            // Each interval counts from the issue date, not from the previous instalment: 60 days
            // after 1 March is 30 April.
            EXPECT_EQ(parcelas[i].vencimento, emissao.addDays(c.dias[i]));
            soma += parcelas[i].valor;
        }
        // A plan of zero instalments gives an empty list, whose sum of zero could not match the
        // total of 100.00.
        if (!parcelas.empty())
            EXPECT_EQ(soma, d(c.total));
    }
    // the dates of the example, whatever weekday they fall on
    const auto exemplo = ParcelasDoTitulo(d("100.00"), 3, QStringLiteral("30-60-90"), emissao);
    EXPECT_EQ(exemplo[0].vencimento, QDate(2018, 3, 31)); // a Saturday stays
    EXPECT_EQ(exemplo[1].vencimento, QDate(2018, 4, 30));
    EXPECT_EQ(exemplo[2].vencimento, QDate(2018, 5, 30));
}

TEST(TitleInstallments, IntervalsThatAreNotDaysAreTold)
{
    EXPECT_TRUE(IntervalosInteiros(QStringLiteral("30-60-90")));
    EXPECT_TRUE(IntervalosInteiros(QStringLiteral(" 0 ")));
    // One trailing dash is accepted, while an empty piece at the start or in the middle is not.
    EXPECT_TRUE(IntervalosInteiros(QStringLiteral("30-60-")));
    for (const char *ruim : {"", "30-x-90", "30--60", "-30", "30/60"})
        EXPECT_FALSE(IntervalosInteiros(QString::fromLatin1(ruim))) << ruim;
}

TEST(TitleInstallments, SituationOfAnInstalment)
{
    EXPECT_EQ(SituacaoParcela(d("100"), d("0")), QStringLiteral("Aberto - Vencer"));
    EXPECT_EQ(SituacaoParcela(d("500"), d("200")), QStringLiteral("Pagamento Parcial"));
    EXPECT_EQ(SituacaoParcela(d("500"), d("500")), QStringLiteral("Quitada"));
    EXPECT_EQ(SituacaoParcela(d("500"), d("600")), QStringLiteral("Quitada"));
}

TEST(CreditLimit, MonthlyAverageCutToAWholeAmount)
{
    // Both end months count: January, February and March make 3.
    const int meses = MesesEntre(QDate(2026, 1, 1), QDate(2026, 3, 31));
    EXPECT_EQ(meses, 3);
    // 4500.50 over 3 months is 1500.16..., cut to 1500.
    EXPECT_EQ(LimiteMedioMensal(d("3000.00") + d("1500.50"), meses), d("1500"));
    EXPECT_EQ(LimiteMedioMensal(d("0"), meses), d("0"));
    // A negative total gives zero, not a negative limit.
    EXPECT_EQ(LimiteMedioMensal(d("-10"), meses), d("0"));
    EXPECT_EQ(LimiteMedioMensal(d("2999.99"), 1), d("2999"));
    // An empty text means the period is accepted; a single day is enough.
    EXPECT_TRUE(RecusaPeriodoCredito(QDate(2026, 1, 1), QDate(2026, 1, 1)).isEmpty());
    EXPECT_FALSE(RecusaPeriodoCredito(QDate(2026, 3, 1), QDate(2026, 1, 31)).isEmpty());
    EXPECT_FALSE(RecusaPeriodoCredito(QDate(), QDate(2026, 1, 31)).isEmpty());
}

} // namespace
