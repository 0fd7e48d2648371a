// The brand and promotion statistics: distinct orders counted per customer,
// the customer heads alone without "Mostrar produtos ", a period without
// items, and the promotion products of the working company only.
#include "sales_seed.h"

#include "reports/statistics/brand_statistics.h"

using namespace vendas_teste;

namespace {

// Seeds orders for two customers of one company, plus an order of a second company, and checks the
// brand, city, monthly and promotion reports line by line. SetUp builds the shared ground, and
// each test runs its report over a period through rodar and reads the finished lines back from
// RELATORIO. The checks compare whole lines at fixed columns, so a shifted column fails them as
// surely as a wrong sum. The seed is shared, so changing a quantity or price in it changes the
// expected figures of several tests.
class BrandStatistics : public SalesDbTest
{
protected:
    void SetUp() override
    {
        SalesDbTest::SetUp();
        cliente(1, 7, 1, S("ALFA LTDA"), S("ALFA"));
        cliente(2, 7, 1, S("BETA LTDA"), S("BETA"));
        // CANETA gets two extra arguments that LAPIS leaves at their defaults. The promotion test
        // depends on that difference, because it expects CANETA to be listed and LAPIS to be
        // absent.
        produto(1, 10, 1, 1, S("CANETA"), "0", "5");
        produto(1, 11, 1, 1, S("LAPIS"));
        produto(2, 10, 1, 1, S("CANETA"), "0", "5");
        const QDate d(2026, 12, 10);
        // ALFA's first order is 1 x 10 + 2 x 5 = 20,00 over 3 units and its second is 3 x 10 =
        // 30,00, which makes 2 orders, 6 units and 50,00. BETA's only order adds 1 unit and 10,00.
        pedido(1, 1, 1, 1, d);
        item(1, 1, 1, 10, "1", "10");
        item(1, 1, 2, 11, "2", "5");
        pedido(1, 2, 1, 1, d);
        item(1, 2, 1, 10, "3", "10");
        pedido(1, 3, 2, 2, d);
        item(1, 3, 1, 10, "1", "10");
        pedido(2, 1, 1, 1, d); // the other company, same number and product
        item(2, 1, 1, 10, "50", "10");
    }
    QVariantMap marca() const { return {{S("MARCA"), S("1")}}; }
};

TEST_F(BrandStatistics, ACustomerWithTwoOrdersOfTheBrandCountsTwoOrders)
{
    EstatisticaClienteMarca r;
    rodar(r, S("01/12/2026"), S("31/12/2026"), marca());
    const QStringList l = linhas_relatorio::Linhas(r.RELATORIO);
    // ALFA has three item rows in two orders, so counting rows would print 3 here instead of 2.
    EXPECT_EQ(linhas_relatorio::LinhasCom(l, S(" Pedido(s) faturado")),
              (QStringList{montar({{1, S("2 Pedido(s) faturado")}, {60, S("     6")}, {70, S("     50,00")}}),
                           montar({{1, S("1 Pedido(s) faturado")}, {60, S("     1")}, {70, S("     10,00")}})}));
    EXPECT_EQ(linhas_relatorio::LinhasCom(l, S(" PEDIDOS")),
              QStringList{montar({{1, S("3 PEDIDOS")}, {60, S("     7")}, {70, S("     60,00")}})});
    EXPECT_EQ(linhas_relatorio::LinhasCom(l, S(" Cliente(s)")), QStringList{S("2 Cliente(s)")});
    EXPECT_EQ(linha(r, 1, 9), montar({{1, S("ALFA LTDA").leftJustified(35)}, {36, S("/ALFA")}, {60, S("CURITIBA/PR")}}));
    EXPECT_EQ(linha(r, 1, 11), montar({{1, S("0000001")}, {8, S("10/12/26")}, {16, S("0000010")}, {22, S("CANETA")},
                                       {60, S("     1")}, {70, S("     10,00")}}));
}

TEST_F(BrandStatistics, TheCityReportPrintsHeadsAloneUnlessProductsAreShown)
{
    EstatisticaMarcaCidade r;
    QVariantMap p{{S("MARCA"), S("1")}, {S("CIDADE"), S("7")}};
    rodar(r, S("01/12/2026"), S("31/12/2026"), p);
    EXPECT_EQ(linha(r, 1, 5), S("CIDADE:CURITIBA"));
    QStringList l = linhas_relatorio::Linhas(r.RELATORIO);
    EXPECT_EQ(linhas_relatorio::LinhasCom(l, S("CLIENTE(S)")), QStringList{montar({{30, S("2 CLIENTE(S)")}})});
    EXPECT_TRUE(linhas_relatorio::LinhasCom(l, S("CANETA")).isEmpty());
    EXPECT_EQ(linha(r, 1, 15), montar({{1, S("BETA LTDA")}, {60, S("Ativo:S")}, {72, S("Numero Compra:")}}));

    // The same report object runs again with one more parameter, so the second run must not keep
    // lines of the first.
    p.insert(EstatisticaMarcaCidade::parametroProdutos(), true);
    rodar(r, S("01/12/2026"), S("31/12/2026"), p);
    l = linhas_relatorio::Linhas(r.RELATORIO);
    // the distinct orders of the customer, not its item rows
    EXPECT_EQ(linhas_relatorio::LinhasCom(l, S("PEDIDO(S) FATURADO(S)")).value(0),
              montar({{1, S("2 PEDIDO(S) FATURADO(S)")}, {60, S("     6")}, {70, S("     50,00")}}));
    EXPECT_EQ(linhas_relatorio::LinhasCom(l, S(" PEDIDOS")).value(0),
              montar({{1, S("3 PEDIDOS")}, {30, S("2 CLIENTE(S)")}, {60, S("     7")}, {70, S("     60,00")}}));
}

TEST_F(BrandStatistics, TheMonthlyReportGroupsCityAndCustomerAndAnEmptyPeriodPrintsTheHeader)
{
    EstatisticaMarcaGrupoCidade r;
    const QVariantMap p{{S("VENDEDOR"), S("1")}, {S("CIDADE"), S("7")}, {S("MARCA"), S("1")}, {S("GRUPO"), S("1")}};
    rodar(r, S("01/12/2026"), S("31/12/2026"), p);
    EXPECT_EQ(linha(r, 1, 9), S("00007/CURITIBA"));
    EXPECT_EQ(linha(r, 1, 10), S("00001/ALFA LTDA"));
    EXPECT_EQ(linha(r, 1, 12), montar({{3, S("Dezembro  /2026")}, {15, S("7890000000017")}, {26, S("CANETA")},
                                       {60, S("     1")}, {67, S("     10,00")}, {78, S("ANA")}}));
    rodar(r, S("01/01/2026"), S("31/01/2026"), p);
    EXPECT_EQ(doc(r).pageCount(), 1);
    EXPECT_EQ(linhas_relatorio::UltimaLinhaEscrita(r.RELATORIO), 7);
}

TEST_F(BrandStatistics, ThePromotionReportListsOnlyProductsOnPromotion)
{
    RelatorioVendedorPromocao r;
    rodar(r, S("01/12/2026"), S("31/12/2026"), {{S("VENDEDOR"), S("1")}});
    EXPECT_EQ(linha(r, 1, 4), S("VENDEDOR :001-ANA"));
    // Seller 1 sold CANETA in orders 1 and 2, so 1 + 3 = 4 units at 10,00 give 40,00. Order 3
    // belongs to seller 2 and stays out.
    EXPECT_EQ(linha(r, 1, 8), montar({{1, S("000010")}, {15, S("CANETA").leftJustified(50, u'.')}, {70, S("     4")},
                                      {86, S("     40,00")}}));
    EXPECT_EQ(linha(r, 1, 9), QString(96, u'-'));
    EXPECT_EQ(linha(r, 1, 10), montar({{70, S("     4")}, {84, S("       40,00")}}));
}

} // namespace
