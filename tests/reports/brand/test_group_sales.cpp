// Sales by group and species, brand sales with cancellations and returns,
// and the salesperson, product and customer reports, on one ground: orders
// of the working company paid with species that add and one that subtracts,
// a cancelled and a returned order, and an order of the other company under
// the same number.
#include "tests/reports/statistics/sales_seed.h"

#include "reports/sales/brand_cancellation_reports.h"
#include "reports/sales/group_sales_reports.h"
#include "reports/sales/salesperson_product_reports.h"

using namespace vendas_teste;

namespace {

// Checks the group, species, cancellation, commission and product result reports on one set of
// orders, where each order differs in the one trait a report must treat apart. Every order has the
// same date, so what a report counts depends on its situation, species, salesperson and company,
// not on the period. The tests share the rows of SetUp and add none; their expected sums are built
// from 18,00, 10,00, 20,00, 50,00 and 7,00. Changing one order therefore moves the figures of
// several tests.
class GroupSales : public SalesDbTest
{
protected:
    void SetUp() override
    {
        SalesDbTest::SetUp();
        cliente(1, 7, 1, S("ALFA LTDA"));
        // The last argument is the purchase price, 4,00, which the product result report falls
        // back on because the items below carry no cost.
        produto(1, 10, 1, 1, S("CANETA"), "4");
        produto(1, 11, 1, 2, S("LAPIS"));
        produto(1, 12, 2, 1, S("BORRACHA"));
        produto(2, 10, 2, 1, S("CANETA DA OUTRA"));
        const QDate d(2026, 12, 10);
        pedido(1, 1, 1, 1, d, "18", "S", 1);
        // 2 units at 10,00 less 1,00 each make the 18,00 of the order. The last argument is the
        // commission rate, 5 here and 10 in the next order, which puts one brand at two rates.
        item(1, 1, 1, 10, "2", "10", "1", "0", "5");
        pedido(1, 2, 1, 1, d, "10", "S", 2, 2); // tele-sold by BRUNO
        item(1, 2, 1, 10, "1", "10", "0", "0", "10");
        pedido(1, 3, 1, 1, d, "20", "S", 3);   // a species that subtracts
        item(1, 3, 1, 11, "1", "20", "0", "0", "5");
        pedido(1, 4, 1, 1, d, "50", "E", 1);   // cancelled
        item(1, 4, 1, 10, "5", "10");
        // This order is returned and also belongs to salesperson 2, so it stays out of ANA's
        // reports on both counts.
        pedido(1, 5, 1, 2, d, "7", "D", 1);    // returned
        item(1, 5, 1, 11, "1", "7");
        pedido(2, 1, 1, 1, d, "9999", "S", 1); // the other company, same number
        item(2, 1, 1, 10, "100", "100");
    }
    // Builds the map of panel codes for rodar; a name given twice keeps the last code.
    static QVariantMap c(std::initializer_list<std::pair<const char *, const char *>> v)
    {
        QVariantMap m;
        for (const auto &[k, x] : v)
            m.insert(S(k), S(x));
        return m;
    }
    const QString ini = S("01/12/2026"), fim = S("31/12/2026");
};

TEST_F(GroupSales, GroupReportsSumPerGroupAndProductAndPerSpecies)
{
    // a product sold under two species: one line
    RelatorioVendedorGrupoAnalitico a;
    rodar(a, ini, fim, c({{"VENDEDOR", "1"}, {"GRUPO", "1"}}));
    EXPECT_EQ(linha(a, 1, 5), S("GRUPO....:001-GRUPO A"));
    // Orders 1 and 2 sell the same pen under species 1 and 2, and the line joins them: 2 + 1
    // units, 18,00 + 10,00 = 28,00.
    EXPECT_EQ(linha(a, 1, 9), montar({{1, S("000010")}, {12, S("CANETA")}, {75, S("     3")}, {85, S("     28,00")}}));
    EXPECT_EQ(linha(a, 1, 10), QString(96, u'-'));

    RelatorioVendedorGrupo g;
    rodar(g, ini, fim, c({{"VENDEDOR", "1"}}));
    EXPECT_EQ(linha(g, 1, 8), S("GRUPO : 001-GRUPO A"));
    EXPECT_EQ(linha(g, 1, 10), montar({{1, S("10")}, {15, S("CANETA").leftJustified(34, u'.')}, {50, S("1..")},
                                       {55, S("ALFA")}, {70, S("     3")}, {86, S("     28,00")}}));
    EXPECT_EQ(linha(g, 1, 11), S("GRUPO : 002-GRUPO B"));
    // This total keeps the order of the subtracting species as a plain sale: 28,00 of group A +
    // 20,00 of group B.
    EXPECT_EQ(em(g, 1, 15, 84, 12), S("       48,00"));

    RelatorioFaturamentoGrupo f;
    rodar(f, ini, fim);
    EXPECT_EQ(f.RELATORIO.Documento().settings.TitulodoRelatorio, S("Faturamento"));
    EXPECT_EQ(linha(f, 1, 8), S("GRUPO :GRUPO A"));
    EXPECT_EQ(linha(f, 1, 10), montar({{1, S("0000010")}, {10, S("CANETA").leftJustified(40, u'.')}, {72, S("     3")},
                                       {83, S("        28,00")}}));
    EXPECT_EQ(linha(f, 1, 12), montar({{60, S("T O T A L :")}, {82, S("         28,00")}}));
    EXPECT_EQ(em(f, 1, 20, 82, 14), S("         48,00"));

    // species that subtract are left out of the one-line-per-group report
    RelatorioProdutoGrupo p;
    rodar(p, ini, fim);
    EXPECT_EQ(linha(p, 1, 7), montar({{1, S("000001-")}, {8, S("GRUPO A").leftJustified(50, u'.')}, {55, S("     3")},
                                      {65, S("     28,00")}}));
    EXPECT_EQ(linha(p, 1, 8), QString(96, u'-'));

    RelatorioVendedorEspecie e;
    rodar(e, ini, fim, c({{"VENDEDOR", "1"}, {"ESPECIE", "1"}}));
    EXPECT_EQ(linha(e, 1, 5), S("ESPECIE..:001-BOLETO"));
    // Column 75 counts orders, not units: order 1 alone has 2 pens. Order 2 is of another species,
    // and order 4, of the same species, is cancelled.
    EXPECT_EQ(linha(e, 1, 9), montar({{1, S("00001-")}, {10, S("ALFA LTDA")}, {75, S("   1")}, {86, S("     18,00")}}));
    EXPECT_EQ(em(e, 1, 11, 1, 13), S("1 Registro(s)"));
}

TEST_F(GroupSales, CancelledAndReturnedOrdersRaiseTheBrandTotalsAndAreSummedApart)
{
    // The constructor flag chooses the form: false covers the brands without a code, true is run
    // for the one brand given in MARCA.
    RelatorioMarcaCancelamentos geral(false);
    rodar(geral, ini, fim);
    // All five orders of the company enter here: 2 + 1 + 1 + 5 + 1 = 10 units and 18 + 10 + 20 +
    // 50 + 7 = 105,00.
    EXPECT_EQ(linha(geral, 1, 7), montar({{1, S("001-")}, {5, S("ALFA").leftJustified(35, u'.')}, {45, S("    10")},
                                          {60, S("    105,00")}}));
    const QStringList linhas = linhas_relatorio::Linhas(geral.RELATORIO);
    EXPECT_EQ(linhas_relatorio::LinhasCom(linhas, S("[CANCELAMENTO]")),
              QStringList{montar({{1, S("001")}, {5, S("BOLETO")}, {35, S("     50,00")}, {50, S("[CANCELAMENTO]")}})});
    EXPECT_EQ(linhas_relatorio::LinhasCom(linhas, S("[DEVOLUCAO]")).size(), 1);
    EXPECT_EQ(geral.faturado(), Dec("28")); // the cancelled, returned and subtracting sums are not billed

    RelatorioMarcaCancelamentos marca(true);
    rodar(marca, ini, fim, c({{"MARCA", "1"}}));
    EXPECT_EQ(linha(marca, 1, 4), S("MARCA : 001-ALFA"));
    EXPECT_EQ(em(marca, 1, 8, 85, 12), S("     50,00 E"));
    // The pen has a line for each situation: 50,00 cancelled under E above, and 18,00 + 10,00
    // under S here.
    EXPECT_EQ(em(marca, 1, 9, 85, 12), S("     28,00 S"));
    const QStringList m = linhas_relatorio::Linhas(marca.RELATORIO);
    // mid counts from 0 while the report's columns count from 1, so this reads from column 84.
    // value(0) gives an empty text when no line matches, and the comparison fails without an index
    // out of range.
    EXPECT_EQ(linhas_relatorio::LinhasCom(m, S("[=]FATURADO")).value(0).mid(83), S("      105,00"));
    const int total = linhas_relatorio::IndiceCom(m, S("TOTAL R$:"));
    // 105,00 less 50,00 cancelled and 7,00 returned; the 20,00 of the subtracting species is still
    // inside and comes off only in totalFinal.
    EXPECT_EQ(m.value(total + 1).mid(83), S("       48,00"));
    EXPECT_EQ(linhas_relatorio::LinhasCom(m, S("[SUBTRACAO]")).size(), 1);
    EXPECT_EQ(marca.totalFinal(), Dec("28")); // 105 - 20 subtracted - 7 returned - 50 cancelled
}

TEST_F(GroupSales, ABrandAtTwoRatesGivesTwoCommissionLinesAndOneBrandLine)
{
    // The rate comes first and the value second: 2.5 percent of 1000 is 25.
    EXPECT_EQ(RelatorioVendedorComissaoMarca::Comissao(Dec("2.5"), Dec("1000")), Dec("25"));
    RelatorioVendedorComissaoMarca r;
    rodar(r, ini, fim, c({{"VENDEDOR", "1"}}));
    EXPECT_EQ(linha(r, 1, 8), S("vendedor :1-ANA"));
    // Lines are kept apart by brand and rate: 5 percent of 18,00 is 0,90 here, and 10 percent of
    // 10,00 is 1,00 on the next line. Order 3 also has rate 5 but its species subtracts, so its
    // 20,00 is not in the base.
    EXPECT_EQ(linha(r, 1, 10), montar({{1, S("001-")}, {5, S("ALFA").leftJustified(35, u'.')}, {45, S("  5,00")},
                                       {60, S("     18,00")}, {72, S("      0,90")}}));
    EXPECT_EQ(linha(r, 1, 11), montar({{1, S("001-")}, {5, S("ALFA").leftJustified(35, u'.')}, {45, S(" 10,00")},
                                       {60, S("     10,00")}, {72, S("      1,00")}}));
    EXPECT_EQ(linha(r, 1, 13), montar({{60, S("     28,00")}, {72, S("      1,90")}}));
    // The second list sums by brand alone, so the two rates fall together into 28,00.
    EXPECT_EQ(linha(r, 1, 16), montar({{1, S("001-")}, {5, S("ALFA").leftJustified(35, u'.')}, {60, S("     28,00")}}));
    EXPECT_EQ(linha(r, 1, 17), QString(96, u'-'));
    const QStringList l = linhas_relatorio::Linhas(r.RELATORIO);
    // BRUNO is credited with order 2, which he tele-sold for ANA; his own returned order of 7,00
    // adds nothing.
    EXPECT_EQ(linhas_relatorio::LinhasCom(l, S("BRUNO")),
              QStringList{montar({{1, S("0000002")}, {10, S("BRUNO")}, {60, S("     10,00")}})});
}

TEST_F(GroupSales, AProductWithoutItemCostIsCostedAtItsPurchasePrice)
{
    RelatorioProdutoResultado r;
    rodar(r, ini, fim);
    EXPECT_TRUE(linha(r, 1, 2).contains(S("Página.:001")));
    // Both pen sales have item cost 0, so the cost is 3 units at the purchase price of 4,00 =
    // 12,00.
    EXPECT_EQ(linha(r, 1, 7), montar({{1, S("000010-")}, {8, S("CANETA").leftJustified(45, u'.')}, {55, S("     3")},
                                      {65, S("       12,00")}, {85, S("       28,00")}}));
    EXPECT_EQ(linha(r, 1, 10), montar({{1, S("2 Registros")}, {65, S("       12,00")}, {85, S("       48,00")}}));
    // 48,00 sold less 12,00 cost. LAPIS is seeded with no purchase price and adds only its 20,00
    // of sales.
    EXPECT_EQ(linha(r, 1, 12), montar({{70, S("Resultado R$:")}, {85, S("       36,00")}}));
}

} // namespace
