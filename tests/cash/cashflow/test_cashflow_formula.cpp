// The statement's formulas: the overall formula, the reading of operands
// and operators, the base total and the line totals with their percentages.
#include "cash/cashflow/cashflow_formula.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>

namespace {

// balances of accounts 10, 20, 30 in the period
SaldoConta saldos(std::map<long long, double> m = {{10, -100}, {20, 50}, {30, 25}})
{
    return [m](long long conta) {
        auto i = m.find(conta);
        return i == m.end() ? 0.0 : i->second;
    };
}

double pct(double v, double b)
{
    return std::round(*Percentual(v, b) * 100) / 100;
}

TEST(CashFlowFormula, OverallFormulaJoinsTrimmedLines)
{
    EXPECT_EQ(FormulaGeral({QStringLiteral("10+20"), QStringLiteral(" 30-40 ")}), QStringLiteral("10+20+30-40"));
    EXPECT_EQ(FormulaGeral({QStringLiteral("\t5\r\n")}), QStringLiteral("5"));
    EXPECT_EQ(FormulaGeral({}), QString());
}

TEST(CashFlowFormula, ReadsOperandsAndRefusesMalformedFormulas)
{
    QString erro;
    const auto t = LerFormula(QStringLiteral(" 10 + 20*3/ 4-5"), &erro);
    ASSERT_EQ(t.size(), 5u);
    QString lido;
    for (const TermoFormula &x : t)
        lido += x.operador + QString::number(x.conta);
    EXPECT_EQ(lido, QStringLiteral("+10+20*3/4-5"));
    for (const char *ruim : {"", "+10", "10+", "10++20", "10+A", "1 0"}) {
        erro.clear();
        EXPECT_TRUE(LerFormula(QString::fromLatin1(ruim), &erro).empty()) << ruim;
        EXPECT_FALSE(erro.isEmpty()) << ruim;
    }
}

TEST(CashFlowFormula, TheStatementExampleWithSignsKept)
{
    // lines 10+20 and 30 with the balances -100, 50 and 25
    const auto base = AvaliarBase(FormulaGeral({"10+20", "30"}), QStringLiteral("S"), saldos());
    ASSERT_TRUE(base.total);
    EXPECT_DOUBLE_EQ(*base.total, 175);

    const auto l1 = AvaliarLinha(QStringLiteral("10+20"), QStringLiteral("+"), saldos());
    ASSERT_EQ(l1.parcelas.size(), 2u);
    EXPECT_DOUBLE_EQ(l1.parcelas[0].valor, 100);
    EXPECT_DOUBLE_EQ(l1.parcelas[1].valor, 50);
    EXPECT_DOUBLE_EQ(*l1.total, 150);
    EXPECT_DOUBLE_EQ(pct(*l1.total, 175), 85.71);
    const auto l2 = AvaliarLinha(QStringLiteral("30"), QStringLiteral("+"), saldos());
    EXPECT_DOUBLE_EQ(pct(*l2.total, 175), 14.29);

    // the line's sign "-": every amount non-positive
    const auto neg = AvaliarLinha(QStringLiteral("10+20"), QStringLiteral("-"), saldos());
    EXPECT_DOUBLE_EQ(neg.parcelas[0].valor, -100);
    EXPECT_DOUBLE_EQ(neg.parcelas[1].valor, -50);
    EXPECT_DOUBLE_EQ(*neg.total, -150);
    EXPECT_DOUBLE_EQ(pct(*neg.total, 175), -85.71);

    // a minus in the formula subtracts, in a line and in the base
    const auto menos = AvaliarLinha(QStringLiteral("10-20"), QStringLiteral("+"), saldos());
    EXPECT_DOUBLE_EQ(*menos.total, 50);
    EXPECT_DOUBLE_EQ(pct(*menos.total, 175), 28.57);
    EXPECT_DOUBLE_EQ(*AvaliarBase(QStringLiteral("10-20+30"), QStringLiteral("S"), saldos()).total, 75);
    // a sign left to the balances ("S")
    EXPECT_DOUBLE_EQ(*AvaliarLinha(QStringLiteral("10-20"), QStringLiteral("S"), saldos()).total, -150);
}

TEST(CashFlowFormula, ProductsQuotientsAndDivisionByZero)
{
    const auto s = saldos({{1, 10}, {2, 4}, {3, 2}, {4, 0}});
    EXPECT_DOUBLE_EQ(*AvaliarLinha(QStringLiteral("1+2*3"), QStringLiteral("S"), s).total, 18);
    EXPECT_DOUBLE_EQ(*AvaliarLinha(QStringLiteral("1/3-2"), QStringLiteral("S"), s).total, 1);
    EXPECT_DOUBLE_EQ(*AvaliarLinha(QStringLiteral("1*2/3"), QStringLiteral("S"), s).total, 20);
    const auto zero = AvaliarLinha(QStringLiteral("1/4"), QStringLiteral("S"), s);
    EXPECT_FALSE(zero.total);
    EXPECT_TRUE(zero.erro.contains(QStringLiteral("Divisão por zero")));
    EXPECT_FALSE(AvaliarBase(QStringLiteral("1/4"), QStringLiteral("S"), s).total);
    // an account with no movement counts as 0 and the base of 0 takes the
    // last operand's magnitude
    EXPECT_DOUBLE_EQ(*AvaliarBase(QStringLiteral("4"), QStringLiteral("S"), s).total, 0);
    EXPECT_DOUBLE_EQ(*AvaliarBase(QStringLiteral("2-2"), QStringLiteral("S"), s).total, 4);
    // the statement's sign
    EXPECT_DOUBLE_EQ(*AvaliarBase(QStringLiteral("1"), QStringLiteral("-"), s).total, -10);
    EXPECT_FALSE(Percentual(5, 0));
    EXPECT_FALSE(Percentual(5, -3));
}

} // namespace
