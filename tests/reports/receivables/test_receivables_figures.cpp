// The figures of an open instalment, a returned cheque, a receipt and its
// commission, as every receivables report prints them.
#include "reports/receivables/open_figures.h"
#include "reports/receivables/receipts_reports.h"

#include <gtest/gtest.h>

namespace {

// Amounts and rates are built from text so that the expected cents are exact and half-cent cases
// really sit on the half.
Decimal d(const char *t) { return Decimal::fromString(QString::fromLatin1(t)); }
// Passed to the calculations as today, so the days late come from the offsets in the tests and not
// from the system clock.
const QDate kHoje(2026, 12, 17);

TEST(OpenInstalmentFigures, BalanceDaysInterestDiscountAndTotal)
{
    // Interest is balance times daily rate in percent times days late: 100.00 at 0.2 over 10 days
    // gives 2.00, and the total is 100.00 - 5.00 + 2.00 = 97.00.
    const struct {
        const char *valor, *recebido, *desconto, *juro;
        int vencimento; // days from today
        const char *saldo, *juros, *total;
        int dias;
    } casos[] = {
        {"100.00", "0", "5.00", "0.2", -10, "100.00", "2.00", "97.00", 10},  // late: interest, discount kept
        {"100.00", "0", "0", "0.2", 0, "100.00", "0", "100.00", 0},          // due today
        {"100.00", "0", "0", "0.2", 1, "100.00", "0", "100.00", -1},         // due tomorrow
        {"150.00", "49.50", "0", "0.33", -3, "100.50", "0.99", "101.49", 3}, // 0,99495 to the cent
        {"10.00", "0", "0", "0.05", -1, "10.00", "0", "10.00", 1},          // 0,005: half to even
        {"10.00", "0", "0", "0.15", -1, "10.00", "0.02", "10.02", 1},       // 0,015
    };
    // The trace names value and due offset, since a failing row would otherwise not be
    // recognisable inside the loop.
    for (const auto &c : casos) {
        SCOPED_TRACE(std::string(c.valor) + " due " + std::to_string(c.vencimento));
        const FigurasParcela f =
            CalcularFigurasParcela(d(c.valor), d(c.recebido), d(c.desconto), d(c.juro), kHoje.addDays(c.vencimento), kHoje);
        EXPECT_EQ(f.saldo, d(c.saldo));
        // Days are signed: an instalment due tomorrow gives -1, yet earns no negative interest.
        EXPECT_EQ(f.dias, c.dias);
        // The base is what is left, not the face value: 150.00 - 49.50 = 100.50, times 0.33 %
        // times 3 is 0.99495.
        EXPECT_EQ(f.juros, d(c.juros));
        EXPECT_EQ(f.total, d(c.total));
    }
}

TEST(OpenInstalmentFigures, OpenMeansMoreThanOneCentLeft)
{
    // One cent left counts as settled and two cents as open, so the limit itself is on the closed
    // side.
    EXPECT_FALSE(ParcelaEmAberto(d("100.00"), d("99.99")));
    EXPECT_TRUE(ParcelaEmAberto(d("100.00"), d("99.98")));
    EXPECT_FALSE(ParcelaEmAberto(d("100.00"), d("100.00")));
}

TEST(OpenInstalmentFigures, SumsAddThePrintedFigures)
{
    // three rows of 0,005 interest each print 0,00 (half to even), and so
    // does their sum
    SomaParcelas s;
    for (int i = 0; i < 3; ++i) {
        // Counting and adding are separate calls, so a row can be counted without its amounts
        // entering the sums.
        s.contar();
        s.somar(CalcularFigurasParcela(d("2.50"), d("0"), d("0"), d("0.2"), kHoje.addDays(-1), kHoje));
    }
    EXPECT_EQ(s.faturas, 3);
    // Summing the unrounded interest would give 0.015 and print 0.02 under three rows of 0.00.
    EXPECT_EQ(s.juros, d("0"));
    EXPECT_EQ(s.total, d("7.50"));
}

TEST(ReturnedChequeFigures, ThreeTenthsPerCentADayOnceLate)
{
    // 1000.00 at 0.3 % over 10 days is 30.00.
    const FigurasCheque atrasado = CalcularFigurasCheque(d("1000.00"), true, kHoje.addDays(-10), kHoje);
    EXPECT_EQ(atrasado.dias, 10);
    EXPECT_EQ(atrasado.juros, d("30.00"));
    const FigurasCheque aVencer = CalcularFigurasCheque(d("1000.00"), true, kHoje.addDays(2), kHoje);
    EXPECT_EQ(aVencer.dias, -2);
    EXPECT_EQ(aVencer.juros, d("0"));
    // With the flag false the days stay 0 even though the date is ten days past.
    EXPECT_EQ(CalcularFigurasCheque(d("1000.00"), false, kHoje.addDays(-10), kHoje).dias, 0);
}

TEST(ReceiptFigures, TotalDaysAndCommission)
{
    // Due date comes before receipt date in the arguments, so a receipt one day early gives -1.
    // The total is 100.00 + 2.50 - 1.00.
    const FigurasRecebimento f = CalcularFigurasRecebimento(d("100.00"), d("2.50"), d("1.00"), kHoje, kHoje.addDays(-1));
    EXPECT_EQ(f.total, d("101.50"));
    EXPECT_EQ(f.atraso, -1);
    // The discount lowers the commission base: 200.00 - 10.00 = 190.00, of which 2.5 % is 4.75.
    const ComissaoRecebimento c = CalcularComissao(d("200.00"), d("10.00"), d("2.5"));
    EXPECT_EQ(c.base, d("190.00"));
    EXPECT_EQ(c.comissao, d("4.75"));
}

} // namespace
