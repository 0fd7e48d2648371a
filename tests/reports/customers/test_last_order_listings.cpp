// The listings with the last order: the share of a city's customers that
// never ordered, a zone with or without its district, a salesperson's cards
// with the working company's last order (the other company reuses the
// number), and the buyers of a brand from the longest-ago last order on.
#include "tests/reports/statistics/sales_seed.h"

#include "reports/customers/last_order_listings.h"

using namespace vendas_teste;

namespace {

// Adds to the sales fixture a way to set a customer's last order apart from the orders themselves.
class LastOrderListings : public SalesDbTest
{
protected:
    // Writes just the last-order columns of CLIENTE and no order row, so a test can name an order
    // that does not exist or a date that no order has.
    void ultimo(int cliente, int pedido, const QDate &data, const char *total)
    {
        // The values stand in the order of the markers :A to :D, the customer last.
        run("UPDATE CLIENTE SET ULTIMO_PEDIDO = :A, ULTIMO_PEDIDO_DATA = :B, ULTIMO_PEDIDO_TOTAL = :C WHERE CLIENTE = :D",
            {pedido, data, QVariant::fromValue(Dec(total)), cliente});
    }
};

TEST_F(LastOrderListings, ARegionCityOfFourWithOneWithoutOrderShowsItsShare)
{
    run("INSERT INTO REGIAO (EMPRESA, REGIAO, DESCRICAO) VALUES (1, 1, 'NORTE')", {});
    run("INSERT INTO REGIAO_CIDADE (EMPRESA, REGIAO, SEQUENCIA, CIDADE) VALUES (1, 1, 1, 7)", {});
    // the other company's region 1 holds another city: not this region's
    run("INSERT INTO REGIAO_CIDADE (EMPRESA, REGIAO, SEQUENCIA, CIDADE) VALUES (2, 1, 1, 8)", {});
    // Customer 4 gets an order number and a date like the others, but a total of 0, and that makes
    // it the one without order: 1 of 4 gives the 25% below.
    for (int c = 1; c <= 4; ++c) {
        cliente(c, 7, 1, QStringLiteral("CLIENTE %1").arg(c));
        ultimo(c, c, QDate(2026, 12, c), c == 4 ? "0" : "100");
    }
    cliente(5, 8, 1, S("LONDRINENSE"));
    // false lists the cities of a region, true the customers of a zone, as in the next test.
    RelatorioClienteCidades r(false);
    rodar(r, QString(), QString(), {{S("REGIAO"), S("1")}});
    EXPECT_EQ(linha(r, 1, 3), montar({{1, S("NORTE")}, {77, S("EMISSÃO:31/12/2026")}}));
    EXPECT_EQ(linha(r, 1, 4), QString(96, u'-'));
    EXPECT_EQ(linha(r, 1, 5), S("CIDADE :007-CURITIBA"));
    EXPECT_EQ(linha(r, 1, 7), montar({{1, S("Codigo    :00001")}, {60, S("Cadastro  :")}}));
    EXPECT_EQ(linha(r, 1, 12), montar({{1, S("Ult.Pedido:      1")}, {35, S("Emissao:01/12/2026")},
                                       {60, S("Valor     :     100,00")}}));
    EXPECT_EQ(linha(r, 1, 36), montar({{1, S("4 Registro(s)")}, {40, S("25% DESTA CIDADE NAO FEZ PEDIDO")}}));
    // onde gives page 0 for a text that is not in the report.
    EXPECT_EQ(onde(r, S("LONDRINENSE")).first, 0);
}

TEST_F(LastOrderListings, AZoneListsItsDistrictWhenOneIsTypedAndTheWholeZoneOtherwise)
{
    run("INSERT INTO ZONA (CIDADE, ZONA, DESCRICAO) VALUES (7, 1, 'ZONA SUL')", {});
    run("INSERT INTO BAIRRO (CIDADE, ZONA, BAIRRO, NOME) VALUES (7, 1, 1, 'CENTRO')", {});
    run("INSERT INTO BAIRRO (CIDADE, ZONA, BAIRRO, NOME) VALUES (7, 1, 2, 'BATEL')", {});
    cliente(1, 7, 1, S("NO CENTRO"));
    cliente(2, 7, 1, S("NO BATEL"));
    cliente(3, 7, 1, S("OUTRA ZONA"));
    // This update has no WHERE and must run before the one that moves customer 3 to zone 2, or it
    // would bring that customer back into zone 1.
    exec(S("UPDATE CLIENTE SET ZONA = 1"));
    // The customer holds the district's name, while the panel's parameter is its code: code 1 has
    // to lead to CENTRO, which customer 1 has from the seed helper.
    exec(S("UPDATE CLIENTE SET BAIRRO = 'BATEL' WHERE CLIENTE = 2"));
    exec(S("UPDATE CLIENTE SET ZONA = 2 WHERE CLIENTE = 3"));
    // With no district typed the heading ends in a bare slash, and BATEL's customer comes before
    // CENTRO's although its code is higher: the order is by name.
    struct Caso {
        const char *bairro;
        const char *cabecalho;
        QStringList clientes;
    } casos[] = {{"1", "CIDADE :007-CURITIBA/ZONA SUL/CENTRO", {S("NO CENTRO")}},
                 {"", "CIDADE :007-CURITIBA/ZONA SUL/", {S("NO BATEL"), S("NO CENTRO")}}};
    for (const Caso &c : casos) {
        RelatorioClienteCidades r(true);
        rodar(r, QString(), QString(), {{S("CIDADE"), S("7")}, {S("ZONA"), S("1")}, {S("BAIRRO"), S(c.bairro)}});
        EXPECT_EQ(linha(r, 1, 3).left(20), S("Listagem de Clientes"));
        EXPECT_EQ(linha(r, 1, 5), S(c.cabecalho));
        for (int i = 0; i < c.clientes.size(); ++i)
            EXPECT_EQ(linha(r, 1, 8 + 7 * i), montar({{1, S("Nome/Razao:") + c.clientes[i]}, {60, S("CNPJ      :")}}));
        EXPECT_EQ(em(r, 1, 8 + 7 * int(c.clientes.size()), 1, 13),
                  QStringLiteral("%1 Registro(s)").arg(c.clientes.size()).left(13));
        EXPECT_EQ(onde(r, S("OUTRA ZONA")).first, 0);
    }
}

TEST_F(LastOrderListings, TheSalespersonsCardsShowTheWorkingCompanysLastOrder)
{
    run("INSERT INTO FORMAPGTO (FORMAPGTO, EMPRESA, TIPO, DESCRICAO, PARCELAS, INTERVALOS) "
        "VALUES (1, 1, 'N', '30/60/90', 3, '30-60-90')", {});
    cliente(1, 7, 1, S("ALFA LTDA"));
    cliente(2, 7, 1, S("BETA LTDA"));
    cliente(3, 7, 1, S("INATIVA"));
    exec(S("UPDATE CLIENTE SET ATIVO = 'N' WHERE CLIENTE = 3"));
    // 21/12 to the report's day, 31/12, gives the 10 DIA(s) checked below.
    ultimo(1, 1, QDate(2026, 12, 21), "18");
    ultimo(2, 9, QDate(2015, 1, 1), "5"); // no order 9, and more than 4000 days ago
    produto(1, 10, 1, 1, S("CANETA"));
    produto(2, 10, 1, 1, S("OUTRA CANETA"));
    pedido(1, 1, 1, 1, QDate(2026, 12, 21), "18");
    item(1, 1, 1, 10, "2", "10", "1");
    // The other company has the same order number and product code with different values, so 999
    // or OUTRA CANETA in the report would mean the company was left out of a join.
    pedido(2, 1, 1, 1, QDate(2026, 12, 21), "999");
    item(2, 1, 1, 10, "9", "111");
    RelatorioClientePedido r;
    rodar(r, QString(), QString(), {{S("VENDEDOR"), S("1")}, {RelatorioClientePedido::parametroInformacao(), true}});
    EXPECT_EQ(linha(r, 1, 4), S("VENDEDOR : 001-ANA"));
    EXPECT_TRUE(linha(r, 1, 6).startsWith(S("CLIENTE.....: 00001 - ALFA LTDA")));
    EXPECT_EQ(em(r, 1, 9, 64, 32), S("ULT. PED:21/12/2026    10 DIA(s)"));
    EXPECT_EQ(linha(r, 1, 11), montar({{1, S("PEDIDO :1")}, {25, S("DATA :21/12/2026")}}));
    EXPECT_EQ(linha(r, 1, 12), montar({{1, S("ESPECIE:BOLETO")}, {25, S("PLANO:30/60/90")}, {75, S("TOTAL R$:      18,00")}}));
    const QStringList l = linhas_relatorio::Linhas(r.RELATORIO);
    // OUTRA CANETA also contains the text searched for, so a list of exactly one line shows that
    // the other company's product stayed out. The 18,00 is 2 x (10,00 - 1,00): the discount is per
    // unit.
    EXPECT_EQ(linhas_relatorio::LinhasCom(l, S("CANETA")),
              QStringList{montar({{1, S("00010")}, {8, S("CANETA")}, {50, S("1")}, {55, S("   2")},
                                  {63, S("     10,00")}, {74, S("      1,00")}, {85, S("     18,00")}})});
    EXPECT_EQ(linhas_relatorio::LinhasCom(l, S("PEDIDO :")).size(), 1); // BETA's order 9 does not exist
    EXPECT_EQ(linhas_relatorio::LinhasCom(l, S("ULT. PED:")).size(), 1);
    EXPECT_EQ(linhas_relatorio::LinhasCom(l, S("INATIVA")).size(), 0);
    // BETA still counts as a customer though its order is not shown; the inactive one does not.
    EXPECT_EQ(linhas_relatorio::LinhasCom(l, S("TOTAL DE REGISTROS : 2")).size(), 1);
}

TEST_F(LastOrderListings, TheBrandBuyersComeFromTheLongestAgoLastOrder)
{
    produto(1, 10, 1, 1, S("CANETA"));
    produto(2, 10, 1, 1, S("CANETA"));
    // Customer code, name and day of December of the last order. DA OUTRA has the oldest date and
    // would head the list if the other company's sale counted.
    for (const auto &[c, nome, ultimoDia] : {std::tuple{1, "RECENTE", 20}, {2, "ANTIGO", 2}, {3, "DA OUTRA", 1}}) {
        cliente(c, 7, 1, S(nome));
        ultimo(c, c, QDate(2026, 12, ultimoDia), "10");
    }
    pedido(1, 1, 1, 1, QDate(2026, 12, 20));
    item(1, 1, 1, 10, "1", "10");
    pedido(1, 2, 2, 1, QDate(2026, 12, 2));
    item(1, 2, 1, 10, "1", "10");
    pedido(2, 3, 3, 1, QDate(2026, 12, 1)); // the other company's sale
    item(2, 3, 1, 10, "1", "10");
    RelatorioClientesMarca r;
    rodar(r, S("01/12/2026"), S("31/12/2026"),
          {{S("VENDEDOR"), S("1")}, {S("CIDADE"), S("7")}, {S("MARCA"), S("1")}});
    EXPECT_EQ(linha(r, 1, 4), S("VENDEDOR : 0001-ANA"));
    EXPECT_EQ(linha(r, 1, 11), S("CURITIBA"));
    // ANTIGO comes first despite its higher code; 02/12 to 31/12 makes 29 days.
    EXPECT_EQ(linha(r, 1, 13), montar({{1, S("00002")}, {6, S("ANTIGO")}, {73, S("      2")}, {80, S("02/12/2026")},
                                       {89, S(" 29 dia(s)")}}));
    // The five digits of the code fill columns 1 to 5 and the name starts in 6, hence no blank
    // between them.
    EXPECT_TRUE(linha(r, 1, 14).startsWith(S("00001RECENTE")));
    EXPECT_EQ(linha(r, 1, 16), S("002 CLIENTE(S)"));
}

} // namespace
