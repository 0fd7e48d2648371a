// The price lists on two companies that reuse product codes: which products
// each list selects for each stock option (the filter table), the general
// list's price under the table of the working company, the pharmacy brand
// list a brand a page, and the blank order form two products a line.
#include "stock_seed.h"

#include "reports/stock/price_lists.h"

#include <memory>

namespace {

// Runs the price lists and the order form on a small set of products, each differing from a plain
// one in a single trait, so that the products printed reveal the filter of each list. SetUp adds
// the products and four price tables, one of them of the other company. The tests pass their
// choices as parameters to rodar, which runs the report and returns its lines. Listados turns
// those lines into a string of product numbers, where "124" means that ITEM-1, ITEM-2 and ITEM-4
// were printed.
class PriceLists : public EstoqueDbTest
{
protected:
    void SetUp() override
    {
        EstoqueDbTest::SetUp();
        // ITEM-1 is the plain case: active, in the price table, with stock 5 and a known unit. It
        // must appear in every list, while ITEM-5 with TABELA "N" must appear in none.
        item(1, "ITEM-1");
        item(2, "ITEM-2", {{"ESTOQUE", D("0")}});
        item(3, "ITEM-3", {{"ATIVO", "N"}});
        item(4, "ITEM-4", {{"ESTOQUE", D("-1")}});
        item(5, "ITEM-5", {{"TABELA", "N"}});
        item(6, "ITEM-6", {{"MEDIDA", 99}}); // no unit row
        item(1, "OUTRA-1", {}, relatorio_teste::kOutraEmpresa);
        inserir(S("TABELA_PRECO"), {{"EMPRESA", 1}, {"TABELA", 1}, {"DESCRICAO", "VAREJO"}, {"INDEXADOR", D("10")}});
        inserir(S("TABELA_PRECO"), {{"EMPRESA", 1}, {"TABELA", 2}, {"DESCRICAO", "ATACADO"}, {"INDEXADOR", D("-10")}});
        // INDEXADOR is left out on purpose, to cover a table that has a name but no percentage.
        inserir(S("TABELA_PRECO"), {{"EMPRESA", 1}, {"TABELA", 3}, {"DESCRICAO", "BASE"}});
        inserir(S("TABELA_PRECO"), {{"EMPRESA", 2}, {"TABELA", 4}, {"DESCRICAO", "DA OUTRA"}, {"INDEXADOR", D("50")}});
    }
    // the products of ITEM-1..ITEM-6 a run lists, by their codes
    static QString Listados(const QStringList &l)
    {
        QString r;
        // Searching by part of the text works only while the numbers have one digit, since
        // "ITEM-1" would also match ITEM-10.
        for (int i = 1; i <= 6; ++i)
            if (!LinhasCom(l, QStringLiteral("ITEM-%1").arg(i)).isEmpty())
                r += QString::number(i);
        // Checked here so that each run of the filter table also proves that the other company's
        // product 1 stayed out.
        EXPECT_TRUE(LinhasCom(l, S("OUTRA-1")).isEmpty());
        return r;
    }
};

TEST_F(PriceLists, EachListSelectsByItsFilterRow)
{
    // Option "N" drops ITEM-2 with stock 0 and ITEM-4 with stock -1, and "S" lets them in; the
    // general list gives "124" either way. ITEM-3 shows which lists take inactive products.
    // ITEM-6, without a unit row, appears under "S" in the brand list but under "N" in the
    // pharmacy brand list, so the two must not be merged into one filter.
    const struct {
        const char *lista;
        const char *opcao;
        const char *esperado;
    } casos[] = {
        {"geral", "N", "124"},          {"geral", "S", "124"},
        {"grupo", "N", "13"},           {"grupo", "S", "1234"},
        {"grupo1", "N", "1"},           {"grupo1", "S", "124"},
        {"marca", "N", "13"},           {"marca", "S", "12346"},
        {"subgrupo", "N", "1"},         {"subgrupo", "S", "124"},
        {"medicamento", "N", "13"},     {"medicamento", "S", "1234"},
        {"medicamentoMarca", "N", "136"}, {"medicamentoMarca", "S", "1234"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(std::string(c.lista) + " " + c.opcao);
        const QString lista = QString::fromLatin1(c.lista);
        std::unique_ptr<RelatorioEstoque> r;
        QVariantMap p{{"OPCAO", S(c.opcao)}};
        if (lista == QLatin1String("geral"))
            r = std::make_unique<RelListaPreco>();
        else if (lista == QLatin1String("grupo"))
            r = std::make_unique<RelListaPrecoGrupo>();
        else if (lista == QLatin1String("grupo1"))
            r = std::make_unique<RelListaPrecoGrupoAnalitico>(), p.insert(S("GRUPO"), S("1"));
        else if (lista == QLatin1String("marca"))
            r = std::make_unique<RelListaPrecoMarca>();
        else if (lista == QLatin1String("subgrupo"))
            r = std::make_unique<RelListaPrecoSubgrupo>(), p.insert(S("SUBGRUPO"), S("1"));
        else if (lista == QLatin1String("medicamento"))
            r = std::make_unique<RelListaMedicamentoGeral>();
        else
            r = std::make_unique<RelListaMedicamentoMarca>();
        const QStringList l = rodar(*r, p);
        EXPECT_EQ(Listados(l), QString::fromLatin1(c.esperado));
        // Each character of the expected string is one product, so its length is the record count.
        // This also catches a product counted twice, which Listados would not show.
        EXPECT_EQ(r->Registros, int(qstrlen(c.esperado)));
    }
}

TEST_F(PriceLists, GeneralListPricesUnderTheWorkingCompanysTable)
{
    // INDEXADOR is a percentage on the sale price of 10,00: +10 gives 11,00 and -10 gives 9,00.
    // Table 4 would give 15,00, but it belongs to the other company, so the name stays blank and
    // the price unchanged, just as with no table at all.
    const struct {
        const char *tabela, *nome, *preco;
    } casos[] = {{"1", "VAREJO", "11,00"}, {"2", "ATACADO", "9,00"}, {"3", "BASE", "10,00"},
                 {"4", "", "10,00"} /* the other company's */, {"", "", "10,00"}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.tabela);
        RelListaPreco r;
        const QStringList l = rodar(r, {{"TABELA", S(c.tabela)}, {"COM_ESTOQUE", false}});
        EXPECT_EQ(l.at(3), S("Tabela :") + S(c.nome));
        ASSERT_EQ(LinhasCom(l, S("ITEM-1")).size(), 1);
        // Works only without the stock column, where the price is the last text on the line.
        EXPECT_TRUE(LinhasCom(l, S("ITEM-1")).front().endsWith(S(c.preco)));
    }
    RelListaPreco r;
    // The code must be a number as a whole, so "1A" is not read as table 1. The run below uses the
    // same object again after the error.
    EXPECT_THROW(rodar(r, {{"TABELA", S("1A")}}), TextReportError);
    // "Com Estoque" adds the stock column and lists the same products
    const QStringList l = rodar(r, {{"TABELA", S("1")}, {"COM_ESTOQUE", true}});
    EXPECT_TRUE(l.at(6).contains(S("Estoue")));
    EXPECT_TRUE(LinhasCom(l, S("ITEM-4")).front().contains(S("    -1 ")));
    // ITEM-1, ITEM-2 and ITEM-4, the same "124" as in the filter table.
    EXPECT_EQ(Simples(l, S("Registro(s)")), QStringList{S("3 Registro(s)")});
}

TEST_F(PriceLists, OneGroupNeedsAWholeCodeAndHeadsWithTheRunsName)
{
    RelListaPrecoGrupoAnalitico r;
    const QStringList l = rodar(r, {{"GRUPO", S("1")}, {"OPCAO", S("S")}});
    // Only the first 37 characters are compared, so what follows the address on that line is left
    // open. The address itself comes from the company fields that rodar sets.
    EXPECT_EQ(l.at(2).left(37), S("RUA A - CENTRO Número:10").leftJustified(37));
    EXPECT_EQ(l.at(3), S("CURITIBA-PR  Fone:41 3333-4444"));
    EXPECT_EQ(l.at(6), S("Grupo: FERRAGENS"));
    // This list has no "all groups" case: an empty code is refused just like one with a letter in
    // it.
    for (const char *codigo : {"", "x1"}) {
        RelListaPrecoGrupoAnalitico e;
        EXPECT_THROW(rodar(e, {{"GRUPO", S(codigo)}}), TextReportError) << codigo;
    }
}

TEST_F(PriceLists, PharmacyBrandListStartsEveryBrandOnItsOwnPage)
{
    // A second brand is needed to see a page break. Under "S" brand 1 lists products 1 to 4 and
    // brand 2 only this one, hence the counts 4 and 1 and the closing 5.
    item(7, "ITEM-7", {{"MARCA", 2}});
    RelListaMedicamentoMarca r;
    const QStringList l = rodar(r, {{"OPCAO", S("S")}});
    const auto paginas = Paginas(r.RELATORIO);
    ASSERT_EQ(paginas.size(), 2u);
    EXPECT_TRUE(paginas[0].at(3).contains(S("ACME")));
    EXPECT_TRUE(paginas[1].at(3).contains(S("BETA")));
    EXPECT_EQ(LinhasCom(paginas[1], S("ITEM-7")).size(), 1);
    EXPECT_EQ(Simples(l, S("Registros Listados")), (QStringList{S("4 Registros Listados"), S("1 Registros Listados")}));
    EXPECT_EQ(Simples(l, S("NA TABELA DE PRECOS")), QStringList{S("5 REGISTROS LISTADOS NA TABELA DE PRECOS")});
    // one brand by its code
    RelListaMedicamentoMarca m;
    rodar(m, {{"OPCAO", S("S")}, {"MARCA", S("2")}});
    EXPECT_EQ(m.Registros, 1);
}

TEST_F(PriceLists, OrderFormPutsTwoProductsALine)
{
    // Brand 2 keeps the SetUp products off the form. Three products in group 1 leave an odd one
    // over, and PEDIDO-D in group 2 shows that a new group does not fill the free half.
    item(11, "PEDIDO-A", {{"MARCA", 2}});
    item(12, "PEDIDO-B", {{"MARCA", 2}});
    item(13, "PEDIDO-C", {{"MARCA", 2}});
    item(14, "PEDIDO-D", {{"MARCA", 2}, {"GRUPO", 2}});
    RelFormularioPedido r;
    rodar(r, {{"MARCA", S("2")}, {"OPCAO", S("S")}});
    const TextReport &t = r.RELATORIO;
    EXPECT_TRUE(Linha(t, 1, 9).startsWith(S("FONE.....:(41)__________(41)")));
    EXPECT_EQ(Linha(t, 1, 13), S("FERRAGENS"));
    const QString primeira = Linha(t, 1, 15), terceira = Linha(t, 1, 17);
    EXPECT_EQ(Colunas(primeira, 1, 3), S("[ ]"));
    EXPECT_EQ(primeira.count(S("[ ]")), 2);
    EXPECT_TRUE(primeira.contains(S("00011PEDIDO-A")));
    EXPECT_TRUE(primeira.contains(S("00012PEDIDO-B")));
    // The third product stands alone on its line, with no empty box printed in the right half.
    EXPECT_EQ(terceira.count(S("[ ]")), 1);
    EXPECT_TRUE(terceira.contains(S("00013PEDIDO-C")));
    EXPECT_TRUE(Linha(t, 1, 16).isEmpty());
    // the right half at column 49 of the page, inside the compressed write
    // that starts at column 4
    EXPECT_EQ(primeira.indexOf(S("[ ]"), 4), 3 + (49 - 1) * 17 / 12 - (4 - 1) * 17 / 12);
    EXPECT_EQ(Linha(t, 1, 19), S("TINTAS"));
    EXPECT_TRUE(Linha(t, 1, 21).contains(S("PEDIDO-D")));
}

} // namespace
