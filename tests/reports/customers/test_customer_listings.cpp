// The customer listings: the whole register whatever the company, the page
// of 57 customers, the salesperson and city filters from the codes typed.
#include "tests/reports/statistics/sales_seed.h"

#include "reports/customers/customer_listings.h"

using namespace vendas_teste;
using L = ListagemClientes::Membro;

namespace {

// Adds nothing to the sales fixture but a suite name; the seed helpers and line readers come from
// the shared header.
class CustomerListings : public SalesDbTest
{
};

TEST_F(CustomerListings, FiftyEightCustomersFillPageOneWith57AndCountOnPageTwo)
{
    // The number is padded to two digits, so that sorting by name and by code give the same order:
    // unpadded, CLIENTE 10 would sort before CLIENTE 2.
    for (int c = 1; c <= 58; ++c)
        cliente(c, 7, 1, QStringLiteral("CLIENTE %1").arg(c, 2, 10, QLatin1Char('0')));
    cliente(59, 55, 1, QStringLiteral("SEM CIDADE")); // no city row: not listed
    ListagemClientes r(L::Geral);
    rodar(r);
    ASSERT_EQ(doc(r).pageCount(), 2);
    EXPECT_EQ(linha(r, 1, 2), montar({{1, S("LOJA TESTE")}, {77, S("FOLHA..:1")}, {90, S("10:00")}}));
    EXPECT_EQ(linha(r, 1, 3), montar({{1, S("LISTAGEM DE CLIENTE")}, {77, S("EMISSÃO:31/12/2026")}}));
    EXPECT_EQ(linha(r, 1, 7), montar({{1, S("00001")}, {7, S("CLIENTE 01")}, {34, S("RUA A")}, {65, S("CENTRO")},
                                      {85, S("CURITIBA")}}));
    EXPECT_TRUE(linha(r, 1, 63).startsWith(QStringLiteral("00057")));
    EXPECT_TRUE(linha(r, 2, 2).contains(QStringLiteral("FOLHA..:2")));
    EXPECT_TRUE(linha(r, 2, 7).startsWith(QStringLiteral("00058")));
    EXPECT_EQ(linha(r, 2, 8), QString(96, u'-'));
    EXPECT_EQ(linha(r, 2, 9), QStringLiteral("TOTAL DE REGISTROS : 58"));
}

TEST_F(CustomerListings, TheTypedSalespersonAndCityFilterAndHeadTheListing)
{
    cliente(1, 7, 1, QStringLiteral("ALFA"));
    cliente(2, 8, 1, QStringLiteral("BETA"));
    cliente(3, 7, 2, QStringLiteral("GAMA"));
    // The heading's length varies with the filters, so each case gives the line of its first
    // customer. The last case types a salesperson without a row: the heading keeps the code, 009-,
    // with no name after it, and no customer is listed.
    struct Caso {
        L membro;
        QVariantMap codigos;
        QStringList cabecalho; // from line 4
        int primeira;
        QStringList clientes;
    } casos[] = {
        {L::Vendedor, {{S("VENDEDOR"), S("1")}}, {S("VENDEDOR : 001-ANA")}, 8, {S("00001"), S("00002")}},
        {L::Cidade, {{S("CIDADE"), S("7")}}, {S("CIDADE : 007-CURITIBA"), QString(96, u'-')}, 6, {S("00001"), S("00003")}},
        {L::VendedorCidade, {{S("VENDEDOR"), S("1")}, {S("CIDADE"), S("7")}},
         {S("VENDEDOR : 001-ANA"), S("CIDADE   : 007-CURITIBA")}, 9, {S("00001")}},
        {L::Vendedor, {{S("VENDEDOR"), S("9")}}, {S("VENDEDOR : 009-")}, 8, {}},
    };
    for (const Caso &c : casos) {
        ListagemClientes r(c.membro);
        rodar(r, QString(), QString(), c.codigos);
        for (int i = 0; i < c.cabecalho.size(); ++i)
            EXPECT_EQ(linha(r, 1, 4 + i), c.cabecalho[i]) << int(c.membro);
        for (int i = 0; i < c.clientes.size(); ++i)
            EXPECT_TRUE(linha(r, 1, c.primeira + i).startsWith(c.clientes[i])) << int(c.membro);
        EXPECT_EQ(linha(r, 1, c.primeira + int(c.clientes.size()) + 1),
                  QStringLiteral("TOTAL DE REGISTROS : %1").arg(c.clientes.size()));
    }
}

} // namespace
