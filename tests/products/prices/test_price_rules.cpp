// The rounding of prices, the price-table price and the production cost.
#include "products/composition_cost.h"
#include "products/price_table_rules.h"

#include <gtest/gtest.h>

namespace {

TEST(PriceRounding, HalvesFollowTheDoubleNearestToTheStep)
{
    // the double nearest to 0.01 lies above 0.01: apparent halves go the way
    // the quotient really falls, not always to the even digit
    const struct {
        double valor;
        int casas;
        double esperado;
    } casos[] = {
        {0.125, 2, 0.12}, {0.375, 2, 0.37}, {0.135, 2, 0.14}, {0.025, 2, 0.03},
        {-0.125, 2, -0.12}, {-0.135, 2, -0.14},
        {2.5, 0, 2.0}, {3.5, 0, 4.0}, {-2.5, 0, -2.0}, // exact halves: to the even integer
        {10.0, 2, 10.0}, {0.0, 2, 0.0}, {0.005, 2, 0.0} /* an exact half of the step */, {0.015, 2, 0.01}, {1.005, 2, 1.0},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.valor);
        EXPECT_EQ(ArredondarValor(c.valor, c.casas), c.esperado);
    }
}

TEST(PriceTablePrice, WholesalePriceRaisedByTheIndexRoundedToCents)
{
    const struct {
        double preco, indice, esperado;
    } casos[] = {
        {10.0, 10.0, 11.0}, {10.0, -5.0, 9.5}, {10.0, 0.0, 10.0}, // no table: index 0
        {0.125, 0.0, 0.12}, {0.375, 0.0, 0.37}, {0.135, 0.0, 0.14}, {0.025, 0.0, 0.03},
        {12.345, 0.0, 12.35}, {3.33, 33.3333, 4.44},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(testing::Message() << c.preco << " " << c.indice);
        EXPECT_EQ(PrecoTabela(c.preco, c.indice), c.esperado);
    }
    // the columns come as decimals: the same rule, two places
    EXPECT_EQ(PrecoTabela(Decimal::fromString("0.125"), Decimal(0)), Decimal::fromString("0.12"));
    EXPECT_EQ(PrecoTabela(Decimal::fromString("10"), Decimal::fromString("-5")), Decimal::fromString("9.50"));
}

TEST(ProductionCost, SumOfQuantityTimesPurchasePrice)
{
    EXPECT_EQ(CustoProducao({{Decimal(2), Decimal::fromString("3.50")}, {Decimal::fromString("0.5"), Decimal(10)}}),
              Decimal::fromString("12.00"));
    EXPECT_EQ(CustoProducao({}), Decimal(0));
    // a raw material without a product row costs nothing
    EXPECT_EQ(CustoProducao({{Decimal(3), Decimal(0)}, {Decimal::fromString("0.125"), Decimal(8)}}), Decimal(1));
}

} // namespace
