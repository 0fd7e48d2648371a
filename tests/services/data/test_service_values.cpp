// The figures every screen of the service orders shows: the amount due,
// the line totals (a service counted by whole units, halves to even), the
// price taken from a register, the discount both ways and the order's sums.
#include "services/data/service_order_values.h"

#include <gtest/gtest.h>

namespace {

Decimal D(const char *s) { return Decimal::fromString(QString::fromLatin1(s)); }

TEST(ServiceOrderValues, AmountDueIsTotalLessDownPaymentAndDiscount)
{
    EXPECT_EQ(TotalCalculadoOS(D("500.00"), D("100.00"), D("50.00")), D("350.00"));
    EXPECT_EQ(TotalCalculadoOS(D("0"), D("0"), D("0")), D("0"));
}

TEST(ServiceOrderValues, LineTotalsCountServicesByWholeUnits)
{
    const struct {
        const char *qtd, *valor, *desconto, *unitario, *servico, *produto;
    } casos[] = {
        {"2.5", "10.00", "1.00", "9.00", "18.00", "22.50"}, // 2.5 counts as 2
        {"3.5", "10.00", "1.00", "9.00", "36.00", "31.50"}, // 3.5 counts as 4
        {"2.4", "10.00", "0", "10.00", "20.00", "24.00"},
        {"2.6", "10.00", "0", "10.00", "30.00", "26.00"},
        {"1", "10.005", "0", "10.00", "10.00", "10.00"},    // the unit price rounds half to even
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.qtd);
        EXPECT_EQ(ValorComDesconto(D(c.valor), D(c.desconto)), D(c.unitario));
        EXPECT_EQ(TotalLinhaServico(D(c.qtd), D(c.valor), D(c.desconto)), D(c.servico));
        EXPECT_EQ(TotalLinhaProduto(D(c.qtd), D(c.valor), D(c.desconto)), D(c.produto));
    }
}

TEST(ServiceOrderValues, PriceAndDiscountsTakeTwoPlaces)
{
    EXPECT_EQ(PrecoDaLinha(D("12.345")), D("12.34"));
    EXPECT_EQ(PrecoDaLinha(D("12.355")), D("12.36"));
    EXPECT_EQ(DescontoDoPercentual(D("80.00"), D("12.5")), D("10.00"));
    EXPECT_EQ(PercentualDoDesconto(D("80.00"), D("6.00")), D("7.50"));
    // no price: the percentage stays 0
    EXPECT_EQ(PercentualDoDesconto(D("0"), D("6.00")), D("0"));
}

TEST(ServiceOrderValues, OrderSumsTheLineTotals)
{
    const TotaisOS t = SomarTotaisOS({D("30.00"), D("20.00")}, {D("15.50")});
    EXPECT_EQ(t.servicos, D("50.00"));
    EXPECT_EQ(t.produtos, D("15.50"));
    EXPECT_EQ(t.total, D("65.50"));
    const TotaisOS meio = SomarTotaisOS({D("0.125")}, {D("0.135")});
    EXPECT_EQ(meio.servicos, D("0.12"));
    EXPECT_EQ(meio.produtos, D("0.14"));
}

TEST(ServiceOrderValues, SituationInWordsIsTwelveCharacters)
{
    const struct {
        const char *letra, *nome;
    } casos[] = {{"N", "PENDENTE    "}, {"S", "FATURADO    "}, {"B", "BLOQUEADO   "}, {"L", "LIBERADO    "},
                 {"E", "CANCELADO   "}, {"D", "DEVOLUÇÃO   "}, {"X", ""},            {"", ""}};
    for (const auto &c : casos)
        EXPECT_EQ(NomeSituacaoOS(QString::fromLatin1(c.letra)), QString::fromUtf8(c.nome)) << c.letra;
}

} // namespace
