// The share statistics: ranking, shares of the period total, the page break
// of the 58th key (57th with the brand line), and the other company's
// orders, which reuse the same numbers, never counted.
#include "sales_seed.h"

#include "reports/statistics/share_statistics.h"

using namespace vendas_teste;
using M = EstatisticaParticipacao::Membro;

namespace {

class ShareStatistics : public SalesDbTest
{
protected:
    void SetUp() override
    {
        SalesDbTest::SetUp();
        cliente(1, 7, 1, QStringLiteral("ALFA LTDA"));
        cliente(2, 8, 1, QStringLiteral("BETA LTDA"));
        cliente(3, 9, 2, QStringLiteral("GAMA LTDA"));
        produto(1, 10, 1, 1, QStringLiteral("CANETA"));
        produto(2, 10, 2, 1, QStringLiteral("CANETA DA OUTRA"));
    }
};

TEST_F(ShareStatistics, RanksTheKeysWithTheirSharesAndTheEndSum)
{
    const QDate d(2026, 12, 10);
    // The valid orders are 300 + 500 + 200 = 1000, so each share can be read straight off the
    // amount. They are entered out of rank order, so a correct list proves that the report sorts
    // them.
    pedido(1, 1, 2, 1, d, "300", "S", 2);
    pedido(1, 2, 1, 1, d, "500");
    pedido(1, 3, 3, 2, d, "200");
    pedido(1, 4, 1, 1, d, "999", "E");                 // cancelled
    pedido(1, 5, 1, 1, QDate(2026, 11, 30), "999");    // before the period
    pedido(2, 2, 3, 1, d, "7000");                     // the other company, same number
    // Builds the expected line. Only the customer layout passes a city, and only there is the name
    // filled with dots up to 40 characters.
    auto l = [](const char *k, const char *n, const char *soma, const char *pct, const char *cidade = nullptr) {
        if (cidade)
            return montar({{1, S(k)}, {10, S(n).leftJustified(40, u'.')}, {55, S(cidade)}, {76, S(soma)}, {90, S(pct)}});
        return montar({{1, S(k)}, {10, S(n)}, {76, S(soma)}, {90, S(pct)}});
    };
    // By species, 500 and 200 fall together under BOLETO as 700, while the order of 300 carries
    // species 2 as its last argument and goes to DINHEIRO.
    struct Caso {
        M membro;
        QStringList linhas; // from line 7
    } casos[] = {
        {M::Cidade,
         {l("00007", "CURITIBA", "    500,00", " 50,00"), l("00008", "LONDRINA", "    300,00", " 30,00"),
          l("00009", "MARINGA", "    200,00", " 20,00")}},
        {M::Especie, {l("00001", "BOLETO", "    700,00", " 70,00"), l("00002", "DINHEIRO", "    300,00", " 30,00")}},
        {M::Cliente,
         {l("00001", "ALFA LTDA", "    500,00", " 50,00", "Curitiba      /PR"),
          l("00002", "BETA LTDA", "    300,00", " 30,00", "Londrina      /PR"),
          l("00003", "GAMA LTDA", "    200,00", " 20,00", "Maringa       /PR")}},
    };
    for (const Caso &c : casos) {
        EstatisticaParticipacao r(c.membro);
        rodar(r);
        EXPECT_EQ(r.totalPeriodo(), Decimal(1000));
        EXPECT_EQ(linha(r, 1, 3), montar({{1, S("ESTATISTICA  PERIODO 01/12/2026 A 31/12/2026")},
                                          {77, S("EMISSÃO:31/12/2026")}}));
        for (int i = 0; i < c.linhas.size(); ++i)
            EXPECT_EQ(linha(r, 1, 7 + i), c.linhas[i]) << int(c.membro);
        const int fim = 7 + int(c.linhas.size());
        EXPECT_EQ(linha(r, 1, fim), QString(96, u'-'));
        EXPECT_EQ(em(r, 1, fim + 1, 76, 10), QStringLiteral("  1.000,00"));
    }
}

TEST_F(ShareStatistics, ThePeriodTotalCountsOrdersWhoseKeyIsMissingAndNoSalesPrintNoShare)
{
    const QDate d(2026, 12, 10);
    pedido(1, 1, 1, 1, d, "300");
    pedido(1, 2, 99, 1, d, "100"); // a customer without its row
    EstatisticaParticipacao r(M::Cidade);
    rodar(r);
    EXPECT_EQ(r.totalPeriodo(), Decimal(400));
    // The share divides by the period total and not by the sum of the printed keys: 300 / 400 = 75
    // %. Dividing by the printed 300 would give 100,00.
    EXPECT_EQ(em(r, 1, 7, 90, 6), QStringLiteral(" 75,00"));
    // The end sum adds the printed keys only, so it stays at 300 while totalPeriodo() is 400.
    EXPECT_EQ(em(r, 1, 9, 76, 10), QStringLiteral("    300,00"));

    EstatisticaParticipacao vazio(M::Especie);
    rodar(vazio, QStringLiteral("01/01/2026"), QStringLiteral("31/01/2026"));
    EXPECT_EQ(linha(vazio, 1, 7), QString(96, u'-'));
    // With a period total of zero there is nothing to divide by, so the sum stands alone on its
    // line without a percentage.
    EXPECT_EQ(linha(vazio, 1, 8).trimmed(), QStringLiteral("0,00"));
}

TEST_F(ShareStatistics, TheBrandMemberSumsItemsOfItsBrandAndBreaksAtThe57thCity)
{
    // the item rule: (price - discount) x quantity; the product of the other
    // company under the same code is of another brand and never counts
    pedido(1, 1, 1, 1, QDate(2026, 12, 5));
    // (10 - 1) x 2 = 18,00, and as the only sale of the brand it takes 100,00 % of the total.
    item(1, 1, 1, 10, "2", "10", "1");
    pedido(2, 1, 2, 1, QDate(2026, 12, 5));
    item(2, 1, 1, 10, "5", "10");
    EstatisticaParticipacao r(M::CidadeMarca);
    rodar(r, QStringLiteral("01/12/2026"), QStringLiteral("31/12/2026"), {{QStringLiteral("MARCA"), QStringLiteral("1")}});
    EXPECT_EQ(linha(r, 1, 4), QStringLiteral("MARCA :ALFA"));
    EXPECT_EQ(linha(r, 1, 8), montar({{1, S("00007")}, {10, S("CURITIBA")}, {76, S("     18,00")}, {90, S("100,00")}}));
    EXPECT_EQ(linha(r, 1, 10).left(22), QStringLiteral("TOTAL DE REGISTROS : 1"));

    // 57 cities of the brand: lines 8 to 63 hold 56, the 57th starts page 2
    for (int c = 100; c < 157; ++c) {
        run("INSERT INTO CIDADE (CIDADE, DESCRICAO, UF, CODIGO_MUNICIPIO) VALUES (:A, :B, 'PR', 1)",
            {c, QStringLiteral("CIDADE %1").arg(c)});
        cliente(c, c, 1, QStringLiteral("CLIENTE %1").arg(c));
        pedido(1, c, c, 1, QDate(2026, 12, 6));
        // The price falls as the code rises, from 900 for city 100 to 844 for city 156, so the
        // ranking follows the codes and the key on each line can be foretold.
        item(1, c, 1, 10, "1", QString::number(1000 - c).toLatin1().constData());
    }
    rodar(r, QStringLiteral("01/12/2026"), QStringLiteral("31/12/2026"), {{QStringLiteral("MARCA"), QStringLiteral("1")}});
    ASSERT_EQ(doc(r).pageCount(), 2);
    // City 155 ranks 56th and 8 + 55 = 63, the last key line of the page. City 156 opens page 2,
    // and CURITIBA with its 18,00 ranks below it.
    EXPECT_TRUE(linha(r, 1, 63).startsWith(QStringLiteral("00155"))) << linha(r, 1, 63).toStdString();
    EXPECT_TRUE(linha(r, 2, 8).startsWith(QStringLiteral("00156")));
    EXPECT_TRUE(linha(r, 2, 2).contains(QStringLiteral("PAGINA.:002")));

    // the orders' members: 58 customers, 57 on lines 7 to 63
    EstatisticaParticipacao clientes(M::Cliente);
    // The customer ranking reads the order's TOTAL and not its items, so the totals are set here
    // to give the same falling order. The company condition matters because order numbers repeat
    // between companies.
    for (int c = 100; c < 157; ++c)
        exec(QStringLiteral("UPDATE PEDIDO SET TOTAL = %1 WHERE EMPRESA = 1 AND PEDIDO = %2").arg(1000 - c).arg(c));
    exec(QStringLiteral("UPDATE PEDIDO SET TOTAL = 1 WHERE EMPRESA = 1 AND PEDIDO = 1"));
    rodar(clientes);
    ASSERT_EQ(doc(clientes).pageCount(), 2);
    EXPECT_TRUE(linha(clientes, 2, 7).startsWith(QStringLiteral("00001")));
}

TEST_F(ShareStatistics, ACodeThatIsNoNumberStopsTheRunBeforeAnyQuery)
{
    // The brand code must be a number as a whole. Text that merely begins with a digit ends the
    // run with TextReportError instead of being read as brand 1.
    EstatisticaParticipacao r(M::CidadeMarca);
    EXPECT_THROW(rodar(r, QStringLiteral("01/12/2026"), QStringLiteral("31/12/2026"),
                       {{QStringLiteral("MARCA"), QStringLiteral("1 OR 1=1")}}),
                 TextReportError);
}

} // namespace
