// The positivado customers: a customer counts when the working company has
// an approved order of theirs in the period; an order of the other company
// (same number) leaves them negativado. Counts and percentages per city and
// at the end, in both modes.
#include "tests/reports/statistics/sales_seed.h"

#include "reports/customers/positivado_report.h"

using namespace vendas_teste;

namespace {

class PositivadoReport : public SalesDbTest
{
protected:
    void SetUp() override
    {
        SalesDbTest::SetUp();
        cliente(1, 7, 1, QStringLiteral("ALFA"));
        cliente(2, 7, 1, QStringLiteral("BETA"));
        cliente(3, 7, 1, QStringLiteral("GAMA"));
        cliente(4, 8, 2, QStringLiteral("DELTA")); // another salesperson, another city
        pedido(1, 50, 1, 1, QDate(2026, 12, 3));
        pedido(1, 51, 2, 1, QDate(2026, 12, 4));
        pedido(1, 52, 3, 1, QDate(2026, 12, 4), "10", "E"); // cancelled
        pedido(2, 53, 3, 1, QDate(2026, 12, 4));             // the other company
        pedido(1, 0, 4, 2, QDate(2026, 12, 4));              // order number 0 never counts
    }
};

TEST_F(PositivadoReport, ACityOfThreeWithTwoBuyersEndsWithCountsAndShares)
{
    RelatorioClientePositivado r;
    rodar(r, S("01/12/2026"), S("31/12/2026"), {{S("VENDEDOR"), S("1")}});
    EXPECT_EQ(linha(r, 1, 4), S("Vendedor : 001-ANA"));
    EXPECT_EQ(linha(r, 1, 9), S("CURITIBA-PR"));
    EXPECT_EQ(linha(r, 1, 11), montar({{1, S("00001")}, {6, S("ALFA")}, {73, S("     50")}, {94, S("SIM")}}));
    EXPECT_EQ(linha(r, 1, 12), montar({{1, S("00002")}, {6, S("BETA")}, {73, S("     51")}, {94, S("SIM")}}));
    EXPECT_EQ(linha(r, 1, 13), S("00003GAMA"));
    EXPECT_EQ(linha(r, 1, 14), QString(96, u'-'));
    const QString fim = linha(r, 1, 15);
    EXPECT_EQ(fim.mid(0, 14), S("003 CLIENTE(S)"));
    EXPECT_EQ(fim.mid(29, 17), S("002 POSITIVADO(S)"));
    EXPECT_EQ(fim.mid(46, 6), S(" = 67%"));
    EXPECT_EQ(fim.mid(64, 17), S("001 NEGATIVADO(S)"));
    EXPECT_EQ(fim.mid(81, 6), S(" = 33%"));
    EXPECT_EQ(linha(r, 1, 17), montar({{1, S("003 CLIENTE(S)")}, {30, S("002 POSITIVADO(S)")}, {47, S(" = 67%")},
                                       {65, S("001 NEGATIVADO(S)")}, {82, S(" = 33%")}}));
    EXPECT_EQ(r.positivados(), 2);
    EXPECT_EQ(r.negativados(), 1);
}

TEST_F(PositivadoReport, EveryCustomerModeAndACityWithoutBuyersShowsNoPositivadoShare)
{
    RelatorioClientePositivado r;
    r.setTodosClientes(true);
    rodar(r, S("01/12/2026"), S("31/12/2026"), {{S("VENDEDOR"), S("1")}});
    EXPECT_EQ(r.clientes(), 4);
    const auto [pagina, n] = onde(r, S("LONDRINA-PR"));
    ASSERT_EQ(pagina, 1);
    EXPECT_EQ(linha(r, 1, n + 4), montar({{1, S("001 CLIENTE(S)")}, {30, S("000 POSITIVADO(S)")},
                                          {65, S("001 NEGATIVADO(S)")}, {82, S(" = 100%")}}));
    EXPECT_EQ(linha(r, 1, n + 6), montar({{1, S("004 CLIENTE(S)")}, {30, S("002 POSITIVADO(S)")}, {47, S(" = 50%")},
                                          {65, S("002 NEGATIVADO(S)")}, {82, S(" = 50%")}}));

    // a salesperson not found: no customer, zero counts and no percentages
    RelatorioClientePositivado vazio;
    rodar(vazio, S("01/12/2026"), S("31/12/2026"), {{S("VENDEDOR"), S("77")}});
    EXPECT_EQ(linha(vazio, 1, 9), montar({{1, S("000 CLIENTE(S)")}, {30, S("000 POSITIVADO(S)")},
                                          {65, S("000 NEGATIVADO(S)")}}));
}

TEST_F(PositivadoReport, CityEndLinesThatWouldPassTheFootOfThePageStartANewOne)
{
    // every customer: lines 11 to 65 hold 55 of a city, its end lines would
    // fall on 66 and 67
    exec(S("DELETE FROM CLIENTE"));
    for (int c = 1; c <= 55; ++c)
        cliente(c, 7, 1, QStringLiteral("CLIENTE %1").arg(c, 2, 10, QLatin1Char('0')));
    RelatorioClientePositivado r;
    r.setTodosClientes(true);
    rodar(r, S("01/12/2026"), S("31/12/2026"), {{S("VENDEDOR"), S("1")}});
    EXPECT_TRUE(linha(r, 1, 65).startsWith(S("00055")));
    EXPECT_LE(linhas_relatorio::UltimaLinhaEscrita(r.RELATORIO), 66);
    EXPECT_EQ(linha(r, 2, 9), QString(96, u'-'));
    EXPECT_TRUE(linha(r, 2, 10).startsWith(S("055 CLIENTE(S)")));
}

} // namespace
