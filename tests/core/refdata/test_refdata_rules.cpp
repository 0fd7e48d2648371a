// The loader's rules that need no database, and the built-in Simples
// Nacional bands checked against the law's own arithmetic.
#include "core/refdata/reference_files.h"
#include "core/refdata/reference_loader.h"
#include "core/refdata/refdata_insert.h"
#include "core/refdata/simples_rate.h"

#include <gtest/gtest.h>

#include <QMap>

using namespace referencias;

namespace {
Decimal dec(const char *s) { return Decimal::fromString(QString::fromLatin1(s)); }
Decimal dec(const QString &s) { return Decimal::fromInvariantString(s); }
} // namespace

TEST(RefData, UpperCasesEveryLetterAccentedOnesIncluded)
{
    const std::pair<const char *, const char *> casos[] = {
        {"Operação", "OPERAÇÃO"},
        {"Açúcares e produtos de confeitaria.", "AÇÚCARES E PRODUTOS DE CONFEITARIA."},
        {"Caixa Econômica Federal", "CAIXA ECONÔMICA FEDERAL"},
        {"abc xyz 0-9 (a/z)", "ABC XYZ 0-9 (A/Z)"},
        {"Ç já MAIÚSCULA", "Ç JÁ MAIÚSCULA"},
        {"", ""}};
    for (const auto &[entrada, saida] : casos)
        EXPECT_EQ(Maiusculas(QString::fromUtf8(entrada)), QString::fromUtf8(saida)) << entrada;
}

TEST(RefData, SplitsCsvFieldsWithQuotes)
{
    const std::pair<const char *, QStringList> casos[] = {
        {"1,ACRE,12", {"1", "ACRE", "12"}},
        {"56,\"Receitas, e de Exportação\"", {"56", "Receitas, e de Exportação"}},
        {"\"ceras para \"\"dentistas\"\"\",", {"ceras para \"dentistas\"", ""}},
        {"9,EX,", {"9", "EX", ""}},
        {"", {""}}};
    for (const auto &[linha, campos] : casos)
        EXPECT_EQ(CamposCsv(QString::fromUtf8(linha)), campos) << linha;
    const QList<LinhaReferencia> l = LerCsv(QStringLiteral("A,B\r\n1,x\r\n\r\n2\r\n"));
    ASSERT_EQ(l.size(), 2);
    EXPECT_EQ(l[0].value(QStringLiteral("B")), QStringLiteral("x"));
    EXPECT_EQ(l[1].value(QStringLiteral("B")), QString()); // a short line leaves the rest empty
}

TEST(RefData, StateCodeOfAnAbbreviation)
{
    const std::pair<const char *, int> casos[] = {{"AC", 1},  {"MS", 29}, {"EX", 9}, {"SP", 27}, {"TO", 28},
                                                  {"PA", 15}, {"", 0},    {"XX", 0}, {"sp", 0},  {"SP ", 0}};
    for (const auto &[uf, codigo] : casos)
        EXPECT_EQ(CodigoUF(QString::fromLatin1(uf)), codigo) << uf;
    for (const LinhaReferencia &l : ListaReferencia(QStringLiteral("estados.csv")))
        EXPECT_NE(CodigoUF(l.value(QStringLiteral("ESTADO"))), 14);
}

TEST(RefData, EffectiveSimplesRate)
{
    struct Caso {
        const char *receita, *nominal, *deducao, *efetiva;
    };
    const Caso casos[] = {
        {"180000", "4", "0", "4"},                 // first band: the nominal rate
        {"200000", "7.30", "5940", "4.33"},        // 7,30 - 594000 / 200000
        {"360000", "7.30", "5940", "5.65"},
        {"1000000", "10.70", "22500", "8.45"},
        {"4800000", "19", "378000", "11.125"},
        {"300000", "11.20", "9360", "8.08"},
        {"12800", "1", "3", "0.976562"},           // 0,9765625: half even to 6 places
        {"12800", "1", "1", "0.992188"},           // 0,9921875
        {"0", "4", "0", "4"},                      // no revenue yet: the nominal rate
        {"-10", "4.5", "0", "4.5"}};
    for (const Caso &c : casos)
        EXPECT_EQ(AliquotaEfetivaSimples(dec(c.receita), dec(c.nominal), dec(c.deducao)), dec(c.efetiva))
            << c.receita << " " << c.nominal << " " << c.deducao;
}

// the ICMS credit of a Simples company: the effective rate times the band's
// ICMS share, never the share itself
TEST(RefData, SimplesCreditRateIsTheIcmsPartOfTheEffectiveRate)
{
    struct Caso {
        const char *efetiva, *participacao, *credito;
    };
    const Caso casos[] = {
        {"4", "34", "1.36"},        // annex I band 1
        {"5.65", "33.50", "1.89"},  // 1,89275
        {"4.33", "34", "1.47"},     // 1,4722
        {"4.50", "32", "1.44"},     // annex II band 1
        {"6", "0", "0"},            // annex III: no ICMS
        {"0.125", "50", "0.06"},    // 0,0625: half even
        {"0.375", "50", "0.19"}};   // 0,1875
    for (const Caso &c : casos)
        EXPECT_EQ(CreditoIcmsSimples(dec(c.efetiva), dec(c.participacao)), dec(c.credito)) << c.efetiva << " " << c.participacao;
}

TEST(RefData, BandDescriptionInBrazilianFormat)
{
    EXPECT_EQ(DescricaoFaixaSimples(0, 180000), QStringLiteral("0,00 ate 180.000,00"));
    EXPECT_EQ(DescricaoFaixaSimples(180000.01, 360000), QStringLiteral("180.000,01 ate 360.000,00"));
    EXPECT_EQ(DescricaoFaixaSimples(3600000.01, 4800000), QStringLiteral("3.600.000,01 ate 4.800.000,00"));
}

// the five annexes of six bands each: bands follow one another to 4,8
// million, each band's split makes 100 %, and in the first five bands the
// tax is the same on either side of a bound (the deductions are what keeps it so)
TEST(RefData, SimplesBandsHoldTogether)
{
    QMap<int, QList<LinhaReferencia>> anexos;
    for (const LinhaReferencia &l : ListaReferencia(QStringLiteral("simples_faixas.csv")))
        anexos[l.value(QStringLiteral("ATIVIDADE")).toInt()] << l;
    ASSERT_EQ(anexos.keys(), (QList<int>{1, 2, 3, 4, 5}));
    const auto v = [](const LinhaReferencia &l, const char *coluna) { return dec(l.value(QString::fromLatin1(coluna))); };
    for (auto it = anexos.cbegin(); it != anexos.cend(); ++it) {
        const QList<LinhaReferencia> &faixas = it.value();
        ASSERT_EQ(faixas.size(), 6) << "anexo " << it.key();
        EXPECT_EQ(v(faixas.first(), "RECEITA_INICIAL"), Decimal(0));
        EXPECT_EQ(v(faixas.first(), "DEDUCAO"), Decimal(0));
        EXPECT_EQ(v(faixas.last(), "RECEITA_FINAL"), Decimal(4800000));
        for (int i = 0; i < faixas.size(); ++i) {
            const LinhaReferencia &f = faixas[i];
            EXPECT_EQ(f.value(QStringLiteral("CODIGO")).toInt(), i + 1);
            Decimal soma;
            for (const char *t : {"IRPJ", "CSLL", "COFINS", "PIS", "CPP", "ICMS", "IPI", "ISS"})
                soma += v(f, t);
            EXPECT_EQ(soma, Decimal(100)) << "anexo " << it.key() << " faixa " << i + 1;
            if (i + 1 == faixas.size())
                continue;
            const LinhaReferencia &g = faixas[i + 1];
            const Decimal limite = v(f, "RECEITA_FINAL");
            EXPECT_EQ(v(g, "RECEITA_INICIAL"), limite + dec("0.01"));
            if (i + 2 == faixas.size())
                continue; // the last band leaves ICMS and ISS out: a step there is the law's
            const Decimal abaixo = AliquotaEfetivaSimples(limite, v(f, "ALIQUOTA"), v(f, "DEDUCAO"));
            const Decimal acima = AliquotaEfetivaSimples(limite, v(g, "ALIQUOTA"), v(g, "DEDUCAO"));
            EXPECT_EQ(abaixo, acima) << "anexo " << it.key() << " limite " << limite.toString().toStdString();
        }
    }
}
