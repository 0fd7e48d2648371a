// The reports by tele-salesperson, by salesperson and city, and one
// customer's outbound invoices: each filters on, and prints the name of,
// the code typed; the other company's rows never count.
#include "reports/sales/salesperson_reports.h"

#include "sales_fixture.h"

namespace {

// Three orders of company 1 cross the salesperson with the tele-salesperson, so a report that
// filters on the wrong column picks another set. Company 2 repeats order 70 and invoice 501 under
// the same numbers.
class SalespersonReports : public VendasDbTest
{
protected:
    void SetUp() override
    {
        VendasDbTest::SetUp();
        pedido(70, {{"CLIENTE", 10}, {"VENDEDOR", 1}, {"TELE_VENDAS", "S"}, {"TELE_VENDEDOR", 2}, {"TOTAL", D("100")}});
        // It names tele-salesperson 2 but is not marked as a tele-sale, so it belongs in the
        // report by salesperson and not in the one by tele-salesperson.
        pedido(71, {{"CLIENTE", 12}, {"VENDEDOR", 1}, {"TELE_VENDAS", "N"}, {"TELE_VENDEDOR", 2}, {"TOTAL", D("30")}});
        pedido(72, {{"CLIENTE", 11}, {"VENDEDOR", 2}, {"TELE_VENDAS", "S"}, {"TELE_VENDEDOR", 1}, {"TOTAL", D("5")}});
        pedido(70, {{"EMPRESA", 2}, {"CLIENTE", 10}, {"VENDEDOR", 1}, {"TELE_VENDAS", "S"}, {"TELE_VENDEDOR", 2},
                    {"TOTAL", D("999")}});
        // The invoices below store the code 1, while the report prints the "55" found through it.
        inserir(QStringLiteral("MODELO"), {{"CODIGO", 1}, {"MODELO", "55"}, {"DESCRICAO", "NF-E"}});
        // Of the three invoices only 9001 may be listed: 9002 is cancelled and 9003 belongs to the
        // other company.
        const struct {
            int empresa, numero, nf;
            const char *cancelada;
        } notas[] = {{1, 501, 9001, "N"}, {1, 502, 9002, "S"}, {2, 501, 9003, "N"}};
        for (const auto &n : notas)
            inserir(QStringLiteral("NF_SAIDA"),
                    {{"EMPRESA", n.empresa}, {"NUMERO", n.numero}, {"TRANSACAO", 1}, {"NF", n.nf}, {"SITUACAO_DOCUMENTO", 0},
                     {"MODELO", 1}, {"EMISSAO", QDate(2026, 3, 5)}, {"ROMANEIO", 0}, {"CLIENTE", 10}, {"FORMAPGTO", 1},
                     {"TRANSPORTADOR", 0}, {"FRETE_TIPO", "9"}, {"LACTO_USUARIO", "X"}, {"LACTO_TERMINAL", "X"},
                     {"LACTO_DATA", QDate(2026, 3, 5)}, {"LACTO_HORA", QTime(10, 0)}, {"CANCELADA", n.cancelada},
                     {"TOTAL", D("250")}});
    }
};

TEST_F(SalespersonReports, EachReportFiltersOnTheTypedCodeAndPrintsItsName)
{
    RelPedidoTeleVendas tele;
    QStringList l = rodar(tele, QStringLiteral("01/03/2026"), QStringLiteral("31/03/2026"),
                          {{QStringLiteral("TELE_VENDEDOR"), QStringLiteral("2")}});
    EXPECT_EQ(l.at(3), QStringLiteral("TELE VENDEDOR : 2-BRUNO"));
    // The heading has the tele-salesperson, BRUNO, while the line itself names the order's
    // salesperson, ANA.
    EXPECT_EQ(Simples(l, QStringLiteral("0000070")),
              QStringList{QStringLiteral("01/03/2026 0000070 00010-MERCADO BOM ANA 100,00")});
    // Order 70 alone; with order 71 the line would read 2 records and 130,00.
    EXPECT_EQ(Simples(l, QStringLiteral("Registro(s)")), QStringList{QStringLiteral("1 Registro(s) 100,00")});

    RelVendaVendedorCidade cidade;
    l = rodar(cidade, QStringLiteral("01/03/2026"), QStringLiteral("31/03/2026"), {{QStringLiteral("VENDEDOR"), QStringLiteral("1")}});
    EXPECT_EQ(l.at(3), QStringLiteral("VENDEDOR :001-ANA"));
    // Each city line has the number of orders and their total, with the name led by dots to 45
    // characters. Order 71 counts here because this report does not look at the tele-sales mark.
    EXPECT_EQ(l.at(7).simplified(), QStringLiteral("CURITIBA") + QString(37, u'.') + QStringLiteral(" 1 100,00"));
    EXPECT_EQ(l.at(8).simplified(), QStringLiteral("LONDRINA") + QString(37, u'.') + QStringLiteral(" 1 30,00"));
    EXPECT_EQ(l.at(10).simplified(), QStringLiteral("2 130,00"));

    // a code that does not exist lists nothing; a code that is not a whole number is refused
    l = rodar(cidade, QStringLiteral("01/03/2026"), QStringLiteral("31/03/2026"), {{QStringLiteral("VENDEDOR"), QStringLiteral("77")}});
    EXPECT_EQ(l.at(3), QStringLiteral("VENDEDOR :077-"));
    // The same report object ran before with 2 orders, so this also shows that the count starts
    // again at each run.
    EXPECT_EQ(cidade.Registros, 0);
    // The text starts with a valid code, yet it must be refused whole and not cut down to
    // salesperson 1.
    EXPECT_THROW(rodar(cidade, QStringLiteral("01/03/2026"), QStringLiteral("31/03/2026"),
                       {{QStringLiteral("VENDEDOR"), QStringLiteral("1;2")}}),
                 TextReportError);

    RelNFSaidaCliente notas;
    l = rodar(notas, QStringLiteral("01/03/2026"), QStringLiteral("31/03/2026"), {{QStringLiteral("CLIENTE"), QStringLiteral("10")}});
    EXPECT_TRUE(l.at(1).startsWith(QStringLiteral("EMPRESA :[01] - LOJA TESTE")));
    EXPECT_EQ(l.at(3), QStringLiteral("CLIENTE:10-MERCADO BOM"));
    // In sequence: the internal number, the issue date, the invoice number, the model and the
    // total.
    EXPECT_EQ(Simples(l, QStringLiteral("9001")), QStringList{QStringLiteral("501 05/03/2026 9001 55 250,00")});
    EXPECT_TRUE(LinhasCom(l, QStringLiteral("9002")).isEmpty()) << "a cancelled invoice is left out";
    // With the cancelled invoice included this would be 2 records and 500,00.
    EXPECT_EQ(Simples(l, QStringLiteral("REGISTRO(S)")), QStringList{QStringLiteral("1 REGISTRO(S) 250,00")});
}

} // namespace
