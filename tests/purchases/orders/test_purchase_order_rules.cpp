// The purchase order's and the quotation's arithmetic, from the worked
// examples: totals, percentages over a zero base, a line recomputed as the
// grid's columns are typed, and the quantities approval moves.
#include "purchases/orders/purchase_order_rules.h"

#include <gtest/gtest.h>

namespace
{
Decimal d(const char *t) { return Decimal::fromString(QString::fromLatin1(t)); }
} // namespace

TEST(PurchaseOrderRules, SituationTexts)
{
    const struct {
        const char *letra, *texto;
    } casos[] = {{"N", "PENDENTE     "}, {"S", "APROVADO !!! "}, {"D", "DEVOLUÇÃO !!!"},
                 {"C", "CANCELADA !!!"}, {"X", ""},              {"", ""}};
    for (const auto &c : casos)
        EXPECT_EQ(NomeSituacaoCompra(QString::fromLatin1(c.letra)), QString::fromUtf8(c.texto)) << c.letra;
}

TEST(PurchaseOrderRules, HeaderTotalsAndPercentages)
{
    ValoresCompra v{d("200"), d("20"), d("18"), d("5"), d("3"), d("10")};
    EXPECT_EQ(TotalCompra(v), d("196"));          // 200 + 18 + 5 + 3 - 10 - 20
    EXPECT_EQ(TotalCalculadoCompra(v), d("178")); // without the freight
    EXPECT_EQ(PercentualDescontoCompra(v), d("10"));
    EXPECT_EQ(PercentualFreteCompra(v), d("10")); // 18 / 180

    // a zero base gives 0, never a division error
    const ValoresCompra zero{d("0"), d("0"), d("15"), d("0"), d("0"), d("0")};
    EXPECT_EQ(PercentualDescontoCompra(zero), d("0"));
    EXPECT_EQ(PercentualFreteCompra(zero), d("0"));
    const ValoresCompra todoDesconto{d("50"), d("50"), d("5"), d("0"), d("0"), d("0")};
    EXPECT_EQ(PercentualFreteCompra(todoDesconto), d("0"));
    EXPECT_EQ(PercentualDescontoCompra(todoDesconto), d("100"));
}

TEST(PurchaseOrderRules, LineRecomputedByTheColumnTyped)
{
    // 10 % on 50.00 x 4: discount 5, total 180
    ValoresItemCompra i{d("4"), d("50"), d("0"), d("10"), d("0")};
    PercentualDigitado(i);
    EXPECT_EQ(i.desconto, d("5"));
    EXPECT_EQ(i.total, d("180"));

    // a discount amount gives its percentage; over a unit price of 0, 0
    ValoresItemCompra a{d("2"), d("40"), d("10"), d("0"), d("0")};
    DescontoDigitado(a);
    EXPECT_EQ(a.percentual, d("25"));
    EXPECT_EQ(a.total, d("60"));
    ValoresItemCompra zero{d("2"), d("0"), d("1"), d("7"), d("0")};
    DescontoDigitado(zero);
    EXPECT_EQ(zero.percentual, d("0"));

    // a total typed sets the unit price and drops the discount; not without a quantity
    ValoresItemCompra t{d("3"), d("10"), d("1"), d("10"), d("45")};
    TotalDigitado(t);
    EXPECT_EQ(t.valorUnit, d("15"));
    EXPECT_EQ(t.desconto, d("0"));
    EXPECT_EQ(t.percentual, d("0"));
    ValoresItemCompra semQuant{d("0"), d("10"), d("1"), d("10"), d("45")};
    TotalDigitado(semQuant);
    EXPECT_EQ(semQuant.valorUnit, d("10"));
}

TEST(PurchaseOrderRules, QuantitiesApprovalMoves)
{
    EXPECT_EQ(QuantidadeEstoqueCompra(d("2"), d("3")), d("6"));
    EXPECT_EQ(QuantidadeEstoqueCompra(d("2"), d("0")), d("0"));
    EXPECT_EQ(QuantidadeCompradaProduto(d("2"), QStringLiteral("S"), d("12")), d("24"));
    EXPECT_EQ(QuantidadeCompradaProduto(d("2"), QStringLiteral("N"), d("12")), d("2"));
    EXPECT_EQ(QuantidadeCompradaProduto(d("2"), QStringLiteral("S"), d("0")), d("2"));
    EXPECT_EQ(TituloPagarCompra(123), QStringLiteral("PD0000123"));
}

TEST(PurchaseOrderRules, QuotationLineTotal)
{
    EXPECT_EQ(TotalItemCotacao(d("10.00"), d("5"), d("3")), d("28.50"));
    EXPECT_EQ(TotalItemCotacao(d("10.00"), d("0"), d("0")), d("0"));
}
