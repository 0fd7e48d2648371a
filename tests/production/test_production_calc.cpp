// The plant's arithmetic from the shop floor's own figures: whole numbers
// half to even, the stock estimate, reel lengths and areas, what the save
// writes into a raw-material row, the rewinding estimate and the stock a
// raw material takes on approval.
#include "production/data/production_calc.h"

#include <gtest/gtest.h>

using namespace producao;

namespace {

Decimal D(const char *s) { return Decimal::fromInvariantString(QString::fromLatin1(s)); }
std::string S(const Decimal &d, int casas) { return d.toString(casas, QLatin1Char('.')).toStdString(); }

} // namespace

TEST(ProductionCalc, WholeNumbersAndTheStockEstimate)
{
    struct {
        const char *valor, *inteiro;
    } inteiros[] = {{"12.5", "12"}, {"13.5", "14"}, {"12.4", "12"}, {"-2.5", "-2"}};
    for (const auto &c : inteiros)
        EXPECT_EQ(S(Inteiro(D(c.valor)), 0), c.inteiro) << c.valor;

    EXPECT_EQ(S(*Estimativa(D("100"), D("12")), 2), "8.33");
    EXPECT_EQ(S(*Estimativa(D("100"), D("12.4")), 2), "8.33"); // the factor read as a whole number
    EXPECT_FALSE(Estimativa(D("100"), D("0")).has_value());
    EXPECT_FALSE(Estimativa(D("100"), D("0.4")).has_value());
}

TEST(ProductionCalc, RawMaterialRow)
{
    // 3 reels of 500 m at 330 mm
    const Decimal total = TotalLinear(D("3"), D("500"));
    EXPECT_EQ(S(total, 0), "1500");
    EXPECT_EQ(S(MetrosQuadrados(D("330"), total), 1), "495.0");
    EXPECT_EQ(S(SobraM2(D("330"), D("120")), 1), "39.6");

    // the save: 1500 m, 1400 run, 100 setting up
    const Aproveitamento a = CalcularAproveitamento(D("1500"), D("1400"), D("100"));
    EXPECT_EQ(S(a.sobra, 0), "100");
    EXPECT_EQ(S(a.aproveitamento, 0), "1300");
    EXPECT_EQ(S(EntradaRebobinagem(D("4"), a.aproveitamento), 0), "5200");
    EXPECT_EQ(S(EntradaRebobinagem(D("4.5"), a.aproveitamento), 0), "5200"); // 4,5 lanes count as 4

    const EstimativaRebobinagem e = CalcularEstimativaRebobinagem(D("5200"), D("500"), D("10"));
    EXPECT_EQ(S(e.rolos, 2), "10.40");
    EXPECT_EQ(S(e.sobra, 2), "0.40");
    const EstimativaRebobinagem falta = CalcularEstimativaRebobinagem(D("4500"), D("500"), D("10"));
    EXPECT_EQ(S(falta.sobra, 2), "-1.00");
    const EstimativaRebobinagem semRolo = CalcularEstimativaRebobinagem(D("5200"), D("0"), D("10"));
    EXPECT_EQ(S(semRolo.rolos, 2), "0.00");
    EXPECT_EQ(S(semRolo.sobra, 2), "0.00");
}

TEST(ProductionCalc, RawMaterialTakenOnApproval)
{
    // 2 reels x 1000 m x 250 mm = 500 m2
    const Decimal m2 = MetrosQuadrados(D("250"), TotalLinear(D("2"), D("1000")));
    struct {
        const char *converter, *fator, *consumo;
    } casos[] = {{"NAO", "12", "500.000"}, {"SIM", "12", "41.667"}, {"S", "0", "500.000"}, {"", "12", "500.000"}};
    for (const auto &c : casos)
        EXPECT_EQ(S(ConsumoMateriaPrima(m2, QString::fromLatin1(c.converter), D(c.fator)), 3), c.consumo)
            << c.converter << " " << c.fator;
}

TEST(ProductionCalc, SituationsAndSteps)
{
    EXPECT_EQ(NomeSituacao(QStringLiteral("N")), QStringLiteral("PENDENTE"));
    EXPECT_EQ(NomeSituacao(QStringLiteral("S")), QStringLiteral("APROVADO"));
    EXPECT_EQ(NomeSituacao(QStringLiteral("C")), QStringLiteral("CANCELADA"));
    EXPECT_EQ(NomeSituacao(QStringLiteral("D")), QStringLiteral("DEVOLUÇÃO"));
    EXPECT_EQ(NomeSituacao(QStringLiteral("B")), QString());
    ASSERT_EQ(Processos().size(), 20);
    EXPECT_EQ(Processos().at(1), QStringLiteral("02 - Insumo ")); // the trailing blank is part of the value
    EXPECT_EQ(Processos().last().toUpper(), QLatin1String(ProcessoFinalizado));
}
