// Sales by brand: the gross value of one brand's report against the net
// value of the others, the buyers marked new up to 180 days after their
// registration, the lapsed customers' days, the monthly mean, purchases
// against sales with the margin, and the other company's rows (same order
// numbers and product codes) never counted.
#include "tests/reports/statistics/sales_seed.h"

#include "reports/sales/brand_sales_reports.h"

using namespace vendas_teste;

namespace {

// Seeds one December of orders for two companies and checks four brand reports against exact
// printed text. SetUp writes the customers, products and orders before every test; a test then
// picks its codes, runs a report through rodar and compares the finished page by line and column.
// Company 2 repeats order number 1 and product code 10 with larger figures and another brand, so a
// lookup that drops the company changes a sum or a brand. Tests that need more, such as a February
// order or purchases, add those rows themselves.
class BrandSales : public SalesDbTest
{
protected:
    void SetUp() override
    {
        SalesDbTest::SetUp();
        // The registration dates count back from 31/12/2026, the last day of the December period:
        // 180 days give 04/07/2026 and 181 give 03/07/2026, one on each side of the limit for a
        // new buyer.
        const QDateTime agora(QDate(2026, 12, 31), QTime(10, 0));
        cliente(1, 7, 1, S("ALFA LTDA"), QString(), agora.addDays(-180));
        cliente(2, 8, 1, S("BETA LTDA"), QString(), agora.addDays(-181));
        cliente(3, 7, 1, S("GAMA LTDA"));
        // 14/06/2026 lies 200 days before 31/12/2026. GAMA gets no order in this seed, so the
        // lapsed list has to take the date from the customer row.
        exec(S("UPDATE CLIENTE SET ULTIMO_PEDIDO_DATA = '2026-06-14' WHERE CLIENTE = 3"));
        produto(1, 10, 1, 1, S("CANETA"));
        produto(1, 11, 1, 2, S("LAPIS"));
        produto(1, 12, 2, 1, S("BORRACHA"));
        produto(2, 10, 2, 1, S("CANETA DA OUTRA"));
        pedido(1, 1, 1, 1, QDate(2026, 12, 10));
        item(1, 1, 1, 10, "2", "10", "1", "4"); // 18,00 net, 20,00 gross, cost 8,00
        pedido(1, 2, 2, 1, QDate(2026, 12, 11));
        item(1, 2, 1, 11, "1", "30");
        pedido(2, 1, 1, 1, QDate(2026, 12, 10)); // the other company, same number
        item(2, 1, 1, 10, "5", "100");
        pedido(1, 3, 1, 1, QDate(2026, 12, 12), "0", "E"); // cancelled
        item(1, 3, 1, 10, "9", "10");
    }
    // The values stay text, as typed in a panel, and a name given twice keeps its last value.
    QVariantMap codigos(std::initializer_list<std::pair<const char *, const char *>> c)
    {
        QVariantMap m;
        for (const auto &[k, v] : c)
            m.insert(S(k), S(v));
        return m;
    }
};

TEST_F(BrandSales, TheBrandReportSumsGrossValuesOfTheWorkingCompany)
{
    RelatorioVendasMarca r;
    rodar(r, S("01/12/2026"), S("31/12/2026"), codigos({{"MARCA", "1"}}));
    EXPECT_EQ(linha(r, 1, 4), S("MARCA : 001-ALFA"));
    // 2 units at 10,00 print 20,00 because this report ignores the 1,00 discount on each unit; the
    // net value would be 18,00.
    EXPECT_EQ(linha(r, 1, 8), montar({{1, S("10")}, {12, S("CANETA")}, {60, S("    2")}, {72, S("     20,00")},
                                      {86, S("     10,00")}}));
    EXPECT_EQ(linha(r, 1, 9), montar({{1, S("11")}, {12, S("LAPIS")}, {60, S("    1")}, {72, S("     30,00")},
                                      {86, S("     30,00")}}));
    // 20,00 + 30,00 over 3 units. The cancelled order, 9 units at 10,00, would have made it 12
    // units and 140,00.
    EXPECT_EQ(linha(r, 1, 11), montar({{1, S("2 Registro(s)")}, {60, S("    3")}, {70, S("       50,00")}}));
}

TEST_F(BrandSales, ASalespersonsBrandListsProductsNewBuyersAndLapsedCustomers)
{
    RelatorioVendedorMarca r;
    rodar(r, S("01/12/2026"), S("31/12/2026"), codigos({{"VENDEDOR", "1"}, {"MARCA", "1"}}));
    EXPECT_EQ(linha(r, 1, 4), S("VENDEDOR :001-ANA"));
    EXPECT_EQ(linha(r, 1, 5), S("MARCA....:001-ALFA"));
    EXPECT_EQ(em(r, 1, 9, 1, 10), S("0000000010"));
    EXPECT_EQ(em(r, 1, 9, 86, 10), S("     18,00")); // net of the discount
    // 18,00 + 30,00, both net; a total of 50,00 here would mean the discount was lost.
    EXPECT_EQ(em(r, 1, 12, 84, 12), S("       48,00"));
    // the buyers: registered 180 days ago is new, 181 is not
    EXPECT_EQ(linha(r, 1, 13), montar({{1, S("00001")}, {8, S("ALFA LTDA").leftJustified(35, u'.')},
                                       {50, S("04/07/2026")}, {62, S("180 dia(s)")}, {72, S("Novo !!!")}}));
    EXPECT_EQ(linha(r, 1, 14), montar({{1, S("00002")}, {8, S("BETA LTDA").leftJustified(35, u'.')},
                                       {50, S("03/07/2026")}, {62, S("181 dia(s)")}}));
    EXPECT_EQ(linha(r, 1, 16), S("2 Cliente(s)"));
    // the lapsed customer whose last order was 200 days ago
    EXPECT_EQ(linha(r, 1, 19), montar({{1, S("00003")}, {8, S("GAMA LTDA").leftJustified(35, u'.')},
                                       {50, S("14/06/2026")}, {62, S("-200 dia(s)")}}));
    EXPECT_EQ(linha(r, 1, 21), S("1 Negativado(s)"));
}

TEST_F(BrandSales, TheCustomerBrandMeanDividesByTheMonthsOfThePeriod)
{
    // The only order in February, so the December orders of SetUp fall outside both periods below
    // and 3 x 100,00 = 300,00 is the whole sale.
    pedido(1, 20, 1, 1, QDate(2026, 2, 15));
    item(1, 20, 1, 10, "3", "100");
    struct Caso {
        const char *inicio, *fim, *meses, *media;
    } casos[] = {{"01/01/2026", "31/03/2026", "ULTIMO(S) 3 MESES", "    100,00"},
                 {"01/02/2026", "28/02/2026", "ULTIMO(S) 1 MESES", "    300,00"}};
    for (const Caso &c : casos) {
        RelatorioClienteMarca r;
        rodar(r, S(c.inicio), S(c.fim), codigos({{"MARCA", "1"}}));
        EXPECT_EQ(linha(r, 1, 4), S(c.meses));
        EXPECT_EQ(linha(r, 1, 11), S("CLIENTE : 00001-ALFA LTDA"));
        // The quantity and the 300,00 are the same for both periods; only the mean moves, 300,00 /
        // 3 months = 100,00 and 300,00 / 1 month = 300,00.
        EXPECT_EQ(linha(r, 1, 13), montar({{5, S("0001-")}, {10, S("GRUPO A")}, {60, S("    3")}, {70, S("    300,00")},
                                           {80, S(c.media)}}));
    }
}

TEST_F(BrandSales, PurchasesAgainstSalesPerBrandWithTheMargin)
{
    const struct {
        // The margin is the gain over the cost in percent: (150 - 100) / 100 gives 50, and (10 -
        // 3) / 3 gives 233.33 at two decimals. A zero cost gives 0 instead of a division by zero,
        // and a zero sale gives 0, not -100.
        const char *venda, *custo, *margem;
    } margens[] = {{"150", "100", "50"}, {"100", "0", "0"}, {"0", "100", "0"}, {"10", "3", "233.33"}};
    for (const auto &m : margens)
        EXPECT_EQ(RelatorioMarcaGeral::Margem(Dec(m.venda), Dec(m.custo)), Dec(m.margem)) << m.venda;

    // Both companies buy product code 10, 7 units against 100, so a purchase sum without the
    // company would print 107.
    for (const auto &[empresa, compra, qtd] : {std::tuple{1, 1, "7"}, {2, 2, "100"}}) {
        run("INSERT INTO COMPRA (EMPRESA, COMPRA, TRANSACAO, SITUACAO, EMISSAO, FORNECEDOR, PLANO, TRANSPORTADOR, "
            "COMPRADOR, LANCTO_USUARIO, LANCTO_TERMINAL, LANCTO_DATA, LANCTO_HORA) VALUES (:A, :B, 1, 'S', :C, 1, 1, "
            "1, 1, 'X', 'X', :C, '10:00')",
            {empresa, compra, QDate(2026, 12, 5)});
        run("INSERT INTO COMPRA_ITEM (EMPRESA, COMPRA, ITEM, PRODUTO, QUANT) VALUES (:A, :B, 1, 10, :C)",
            {empresa, compra, QVariant::fromValue(Dec(qtd))});
    }
    RelatorioMarcaGeral r;
    rodar(r);
    // 7 units bought and 3 sold; 48,00 is the net sale and 8,00 the cost of 2 pens at 4,00, so the
    // margin is (48 - 8) / 8 = 500 percent.
    EXPECT_EQ(linha(r, 1, 8), montar({{1, S("1")}, {4, S("ALFA")}, {25, S("   7")}, {30, S("   3")},
                                      {42, S("     48,00")}, {54, S("      8,00")}, {75, S("500,00")}}));
    // Only ALFA has movement: BORRACHA is neither bought nor sold, and the other brand's purchase
    // and sale belong to company 2.
    EXPECT_EQ(em(r, 1, 10, 1, 13), S("1 Registro(s)"));
    EXPECT_EQ(em(r, 1, 13, 42, 5), S("    3"));
    EXPECT_EQ(em(r, 1, 13, 52, 12), S("       48,00"));
}

} // namespace
