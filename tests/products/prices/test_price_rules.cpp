// The rounding of prices, the price-table price and the production cost.
#include "products/composition_cost.h"
#include "products/price_table_rules.h"

#include <gtest/gtest.h>

namespace {

TEST(PriceRounding, HalvesOfTheValueAsWrittenGoToTheEvenDigit)
{
    // the value the double was written as, not its binary neighbour: 2.675
    // is a half and goes up to the even 8, as every other money rounding
    const struct {
        double valor;
        int casas;
        double esperado;
    } casos[] = {
        {2.675, 2, 2.68}, {2.665, 2, 2.66}, {0.125, 2, 0.12}, {0.375, 2, 0.38}, {0.135, 2, 0.14},
        {0.025, 2, 0.02}, {-0.125, 2, -0.12}, {-2.675, 2, -2.68}, {1.005, 2, 1.0}, {0.015, 2, 0.02},
        {2.5, 0, 2.0}, {3.5, 0, 4.0}, {-2.5, 0, -2.0}, {10.0, 2, 10.0}, {0.0, 2, 0.0}, {0.005, 2, 0.0},
        {12.34567, 4, 12.3457}, {0.00005, 4, 0.0}, {2.67500001, 2, 2.68}, {2.67499999, 2, 2.67},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.valor);
        EXPECT_EQ(ArredondarValor(c.valor, c.casas), c.esperado);
        // the same answer as the money rule on the exact decimal
        EXPECT_EQ(Decimal::fromDouble(ArredondarValor(c.valor, c.casas)),
                  ArredondarDinheiro(Decimal::fromDouble(c.valor), c.casas));
    }
}

TEST(PriceTablePrice, WholesalePriceRaisedByTheIndexRoundedToCents)
{
    const struct {
        double preco, indice, esperado;
    } casos[] = {
        {10.0, 10.0, 11.0}, {10.0, -5.0, 9.5}, {10.0, 0.0, 10.0}, // no table: index 0
        {0.125, 0.0, 0.12}, {0.375, 0.0, 0.38}, {0.135, 0.0, 0.14}, {0.025, 0.0, 0.02},
        {2.675, 0.0, 2.68}, {12.345, 0.0, 12.34}, {3.33, 33.3333, 4.44},
        {2.5, 7.0, 2.68} /* 2.675 exactly */, {2.5, 6.6, 2.66} /* 2.665 */,
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(testing::Message() << c.preco << " " << c.indice);
        EXPECT_EQ(PrecoTabela(c.preco, c.indice), c.esperado);
    }
    // the columns come as decimals: the same rule, two places
    EXPECT_EQ(PrecoTabela(Decimal::fromString("0.125"), Decimal(0)), Decimal::fromString("0.12"));
    EXPECT_EQ(PrecoTabela(Decimal::fromString("10"), Decimal::fromString("-5")), Decimal::fromString("9.50"));
    EXPECT_EQ(PrecoTabela(Decimal::fromString("2.675"), Decimal(0)), Decimal::fromString("2.68"));
    EXPECT_EQ(PrecoTabela(Decimal::fromString("2.50"), Decimal(7)), Decimal::fromString("2.68"));
    EXPECT_EQ(PrecoTabela(Decimal::fromString("19.99"), Decimal::fromString("12.5")), Decimal::fromString("22.49"));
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
