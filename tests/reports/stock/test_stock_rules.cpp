// The rules of the price lists and stock sheets without a page: the price
// under a table's percentage, a count sheet's quantity and value at cost
// and the overall margin.
#include "reports/stock/price_list_rules.h"

#include <gtest/gtest.h>

namespace {

Decimal Dec(const char *s) { return Decimal::fromString(QString::fromLatin1(s)); }

TEST(StockRules, PriceUnderTheTablePercentage)
{
    const struct {
        const char *indexador; // nullptr: the table has none
        const char *esperado;
    } casos[] = {{"10", "11.00"}, {"-10", "9.00"}, {nullptr, "10.00"}, {"0", "10.00"}, {"2.5", "10.25"}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.indexador ? c.indexador : "none");
        const std::optional<Decimal> ind = c.indexador ? std::optional<Decimal>(Dec(c.indexador)) : std::nullopt;
        EXPECT_EQ(PrecoIndexado(Dec("10"), ind).roundHalfEven(2), Dec(c.esperado));
    }
    // kept unrounded until it is printed
    EXPECT_EQ(PrecoIndexado(Dec("0.05"), Dec("10")), Dec("0.055"));
}

TEST(StockRules, CountAtCostHoldsNothingBelowZero)
{
    const struct {
        const char *estoque, *quantidade, *valor;
    } casos[] = {{"-3", "0", "0"}, {"0", "0", "0"}, {"2", "2", "5.00"}, {"1.5", "1.5", "3.75"}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.estoque);
        const ContagemCusto r = ContagemACusto(Dec(c.estoque), Dec("2.50"));
        EXPECT_EQ(r.quantidade, Dec(c.quantidade));
        EXPECT_EQ(r.valor, Dec(c.valor));
    }
}

TEST(StockRules, OverallMarginOnlyWithBothTotalsAboveZero)
{
    EXPECT_EQ(MargemGeral(Dec("150"), Dec("100")), Dec("50"));
    EXPECT_EQ(MargemGeral(Dec("100"), Dec("300")), Dec("-66.67"));
    EXPECT_EQ(MargemGeral(Dec("100"), Dec("0")), Decimal());
    EXPECT_EQ(MargemGeral(Dec("0"), Dec("100")), Decimal());
}

} // namespace
