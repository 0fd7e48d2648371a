#include "accounting/chart_codes.h"

#include <gtest/gtest.h>

using namespace PlanoContas;

TEST(ChartCodes, CodesSortAsTextSoAParentComesFirstAnd110Before12)
{
    QStringList contas{QStringLiteral("1.2"), QStringLiteral("2"), QStringLiteral("1.10"), QStringLiteral("1"),
                       QStringLiteral("1.1"), QStringLiteral("1.10.01")};
    OrdenarContas(contas);
    EXPECT_EQ(contas, (QStringList{QStringLiteral("1"), QStringLiteral("1.1"), QStringLiteral("1.10"), QStringLiteral("1.10.01"),
                                   QStringLiteral("1.2"), QStringLiteral("2")}));
}

TEST(ChartCodes, NextSubAccount)
{
    struct Caso {
        const char *conta;
        QStringList filhos;
        const char *esperado;
    };
    const Caso casos[] = {
        {"2.1", {}, "2.1.1"},
        {"2.1", {QStringLiteral("2.1.01"), QStringLiteral("2.1.09")}, "2.1.10"},
        {"1", {QStringLiteral("1.9")}, "1.10"},      // outgrows the width: every digit kept
        {"1.1", {QStringLiteral("1.1.099")}, "1.1.100"},
        {"1.1", {QStringLiteral("1.1.007")}, "1.1.008"},
        // shown in text order 1.1, 1.10, 1.9: the highest segment continues
        {"1", {QStringLiteral("1.1"), QStringLiteral("1.10"), QStringLiteral("1.9")}, "1.11"},
        {" 3 ", {}, "3.1"},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(ProximaSubconta(QString::fromLatin1(c.conta), c.filhos), QString::fromLatin1(c.esperado)) << c.conta;
}

TEST(ChartCodes, NextTopLevelCode)
{
    QStringList trintaESete;
    for (int i = 1; i <= 37; ++i)
        trintaESete << QString::number(i);
    EXPECT_EQ(ProximaContaRaiz(trintaESete), QStringLiteral("38"));
    EXPECT_EQ(ProximaContaRaiz({}), QStringLiteral("1"));
    // codes that skip numbers never give one in use
    EXPECT_EQ(ProximaContaRaiz({QStringLiteral("1"), QStringLiteral("5")}), QStringLiteral("6"));
}

TEST(ChartCodes, PostingMarkHasOneMeaning)
{
    struct Caso {
        const char *tipo;
        const char *marca;
    };
    const Caso casos[] = {{"A", "S"}, {"a ", "S"}, {"S", "N"}, {"s", "N"}, {"X", ""}, {"", ""}};
    for (const Caso &c : casos)
        EXPECT_EQ(MarcaLancamento(QString::fromLatin1(c.tipo)), QString::fromLatin1(c.marca)) << c.tipo;
    EXPECT_TRUE(Analitica(QStringLiteral("S")));
    EXPECT_FALSE(Analitica(QStringLiteral("N")));
    EXPECT_FALSE(Analitica(QStringLiteral("A"))); // the edit form's letter is never stored
    EXPECT_EQ(TipoDaMarca(MarcaLancamento(QStringLiteral("A"))), QStringLiteral("A"));
    EXPECT_EQ(TipoDaMarca(MarcaLancamento(QStringLiteral("S"))), QStringLiteral("S"));
}

TEST(ChartCodes, NodeTextAndItsCode)
{
    EXPECT_EQ(TextoDoNo(QStringLiteral("1.1.01"), QStringLiteral("CAIXA")), QStringLiteral("1.1.01 - CAIXA"));
    EXPECT_EQ(CodigoDoNo(QStringLiteral("1.1.01 - CAIXA")), QStringLiteral("1.1.01"));
    EXPECT_EQ(CodigoDoNo(QStringLiteral("38 - ")), QStringLiteral("38"));
}
