// The count sheets, the inventory book, the stock assets and the product
// exception lists on two companies that reuse product codes.
#include "stock_seed.h"

#include "reports/stock/count_sheets.h"
#include "reports/stock/exception_lists.h"
#include "reports/stock/inventory_reports.h"

namespace {

using StockSheets = EstoqueDbTest;

// A page holds 50 lines of products. Unticked, 51 products fill one page and leave one for the
// next; ticked, each takes two lines, so a page holds 25 and the run needs three pages. That is
// why the page count is checked as at least two.
TEST_F(StockSheets, BrandSheetTakesTwoLinesAProductWhenTheLineIsTicked)
{
    for (int i = 1; i <= 51; ++i)
        item(i, QStringLiteral("ITEM %1").arg(i, 2, 10, QLatin1Char('0')).toLatin1().constData());
    // Reuses product code 1 in the other company. If its row were counted, the records would be 52
    // and the quantity would differ from 255.
    item(1, "OUTRA", {}, relatorio_teste::kOutraEmpresa);
    const struct {
        bool linha;
        int primeiraPagina;
    } casos[] = {{true, 25}, {false, 50}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.linha);
        RelConferenciaMarca r;
        rodar(r, {{"MARCA", S("1")}, {"LINHA", c.linha}});
        const auto paginas = Paginas(r.RELATORIO);
        ASSERT_GE(paginas.size(), 2u);
        EXPECT_EQ(LinhasCom(paginas[0], S("ITEM ")).size(), c.primeiraPagina);
        EXPECT_TRUE(paginas[0].at(3).startsWith(S("Folha.........:001   MARCA :ACME")));
        EXPECT_EQ(r.Registros, 51);
        // 51 products at 5 each, the stock a seeded product has when the test states none.
        EXPECT_EQ(r.TotalQuantidade, Decimal(255));
    }
}

TEST_F(StockSheets, NegativeStockIsWorthNothingInEverySheet)
{
    // The three stocks share a cost of 2,50, so the total shows which rows count: 2 x 2,50 = 5,00.
    // Were the -3 counted, it would take off 7,50 and leave -2,50.
    item(1, "NEGATIVO", {{"ESTOQUE", D("-3")}, {"PRECO_CUSTO", D("2.50")}});
    item(2, "ZERADO", {{"ESTOQUE", D("0")}, {"PRECO_CUSTO", D("2.50")}});
    item(3, "POSITIVO", {{"ESTOQUE", D("2")}, {"PRECO_CUSTO", D("2.50")}});
    item(4, "INATIVO", {{"ATIVO", "N"}});
    for (int tipo = 0; tipo < 2; ++tipo) {
        SCOPED_TRACE(tipo);
        RelConferenciaGrupo g;
        RelConferenciaSubgrupo s;
        // The cast gives both arms of the conditional the common base type; the two sibling
        // classes would not convert to each other.
        RelConferencia &r = tipo == 0 ? static_cast<RelConferencia &>(g) : s;
        // parametro() supplies the name of the code's parameter, which lets one loop run both the
        // group and the subgroup sheet.
        const QStringList l = rodar(r, {{r.parametro(), S("1")}});
        // value(0) gives an empty string when no line matches, so a missing row fails the check
        // below instead of reading past the list.
        const QString negativo = LinhasCom(l, S("NEGATIVO")).value(0).simplified();
        EXPECT_TRUE(negativo.endsWith(S("UN ACME 0,00 0 ________"))) << negativo.toStdString();
        EXPECT_TRUE(LinhasCom(l, S("ZERADO")).value(0).simplified().endsWith(S("0,00 0 ________")));
        EXPECT_EQ(Simples(l, S("ESTOQUE ATUAL")), QStringList{S("ESTOQUE ATUAL -> : 5,00 2")});
        EXPECT_TRUE(LinhasCom(l, S("INATIVO")).isEmpty());
    }
    RelConferenciaMarca m;
    const QStringList l = rodar(m, {{"MARCA", S("1")}, {"LINHA", false}});
    // The brand sheet differs from the other two: it prints the stock as held, -3, right-aligned
    // in six columns from column 78. Its total still leaves the negative out, with a quantity of 2
    // worth 20,00, which is 10 a unit and not the cost of 2,50.
    EXPECT_EQ(Colunas(LinhasCom(l, S("NEGATIVO")).value(0), 78, 6), S("    -3"));
    EXPECT_EQ(Simples(l, S("ESTOQUE ATUAL")), QStringList{S("ESTOQUE ATUAL -> : 20,00 2")});
    RelConferenciaGrupo e;
    // A code that is not a number is refused with an exception and not taken as an empty
    // selection.
    EXPECT_THROW(rodar(e, {{"GRUPO", S("um")}}), TextReportError);
}

// Seeds 60 products with stock, more than the 54 rows a page of the book holds, so that the book
// runs to a second page. One product without stock and one of the other company must stay out of
// it.
class InventoryBook : public EstoqueDbTest
{
protected:
    void SetUp() override
    {
        EstoqueDbTest::SetUp();
        for (int i = 1; i <= 60; ++i)
            item(i, QStringLiteral("ITEM %1").arg(i, 2, 10, QLatin1Char('0')).toLatin1().constData(),
                 {{"ESTOQUE", D("2")}, {"PRECO_CUSTO", D("1.005")}});
        item(61, "SEM ESTOQUE", {{"ESTOQUE", D("0")}});
        item(1, "OUTRA", {}, relatorio_teste::kOutraEmpresa);
    }
    // Today in the format the DATA parameter takes. This date makes the book read the stock held
    // now; an earlier one makes it look for a snapshot.
    QString hoje() const { return QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")); }
};

TEST_F(InventoryBook, PagesNumberOnFromTheTypedPageWithSubtotals)
{
    // The typed page is the number of the first sheet, filled with zeros to three digits: 7 gives
    // 007 and then 008.
    const struct {
        const char *pagina, *primeira, *segunda;
    } casos[] = {{"120", "120", "121"}, {"7", "007", "008"}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.pagina);
        RelInventario r;
        rodar(r, {{"DATA", hoje()}, {"PAGINA", S(c.pagina)}});
        const auto paginas = Paginas(r.RELATORIO);
        ASSERT_EQ(paginas.size(), 2u);
        // The label takes 15 characters and the number 3, hence the 18 compared.
        EXPECT_EQ(paginas[0].at(3).left(18), S("Folha.........:") + S(c.primeira));
        EXPECT_EQ(paginas[1].at(3).left(18), S("Folha.........:") + S(c.segunda));
        // False for today's date, where the rows come from the products, and true when a snapshot
        // is printed.
        EXPECT_FALSE(r.DoRegistro);
        // 54 rows to line 63, the page's subtotal under them; each row's
        // total is the printed cost (1,00, halves to even) times its stock
        EXPECT_EQ(LinhasCom(paginas[0], S("ITEM ")).size(), 54);
        // Each row is 2 x 1,00 = 2,00 and 54 of them make 108,00. With the unrounded cost of 1.005
        // a row would be 2,01 and the subtotal 108,54.
        EXPECT_EQ(paginas[0].at(64).simplified(), S("Sub Total R$: 108,00"));
        // The second page holds the other 6 rows, but the total covers the whole book: 60 x 2,00 =
        // 120,00.
        EXPECT_EQ(Simples(paginas[1], S("Total Geral")), QStringList{S("60 Registro(s) Total Geral R$: 120,00")});
        EXPECT_TRUE(LinhasCom(paginas[0] + paginas[1], S("SEM ESTOQUE")).isEmpty());
    }
    RelInventario r;
    EXPECT_THROW(rodar(r, {{"DATA", hoje()}, {"PAGINA", S("1a")}}), TextReportError);
}

TEST_F(InventoryBook, APastDatePrintsItsSnapshotAndNothingElse)
{
    // Stock and cost differ from those the product holds now (2 at 1.005), so the printed figures
    // show which source was read.
    inserir(S("INVENTARIO"), {{"EMPRESA", 1}, {"DATA", QDate(2025, 12, 31)}, {"PRODUTO", 3}, {"ESTOQUE", D("4")},
                              {"PCUSTO", D("2.5")}, {"PVENDA", D("5")}});
    // The same date in company 2, with figures that would show in the total if the company were
    // not filtered.
    inserir(S("INVENTARIO"), {{"EMPRESA", 2}, {"DATA", QDate(2025, 12, 31)}, {"PRODUTO", 1}, {"ESTOQUE", D("9")},
                              {"PCUSTO", D("9")}, {"PVENDA", D("9")}});
    RelInventario r;
    const QStringList l = rodar(r, {{"DATA", S("31/12/2025")}, {"PAGINA", S("1")}});
    EXPECT_TRUE(r.DoRegistro);
    EXPECT_TRUE(l.at(3).contains(S("Estoque existente em 31/12/2025")));
    EXPECT_EQ(LinhasCom(l, S("ITEM ")).size(), 1);
    // 4 x 2,50 = 10,00 from the snapshot, while the description comes from the product.
    EXPECT_EQ(LinhasCom(l, S("ITEM 03")).value(0).simplified(), S("000003 ITEM 03 UN 4 2,50 10,00"));
    EXPECT_EQ(Simples(l, S("Total Geral")), QStringList{S("1 Registro(s) Total Geral R$: 10,00")});
    // a past date without a snapshot is refused: the stock held now is not that of then
    RelInventario s;
    EXPECT_THROW(rodar(s, {{"DATA", S("30/06/2025")}, {"PAGINA", S("1")}}), TextReportError);
}

TEST_F(StockSheets, StockAssetsWithTheOverallMargin)
{
    // A alone counts: cost 2 x 10 = 20,00, sale 2 x 15 = 30,00, margin (30 - 20) / 20 = 50
    // percent. B is left out by TABELA 'N' and C by its negative stock.
    item(1, "A", {{"ESTOQUE", D("2")}, {"PRECO_CUSTO", D("10")}, {"PRECO_VENDA", D("15")}});
    item(2, "B", {{"ESTOQUE", D("1")}, {"PRECO_CUSTO", D("5")}, {"PRECO_VENDA", D("5")}, {"TABELA", "N"}});
    item(3, "C", {{"ESTOQUE", D("-1")}});
    RelEstoquePatrimonio r;
    const QStringList l = rodar(r);
    EXPECT_EQ(r.Registros, 1);
    EXPECT_EQ(Simples(l, S("TOTAL CUSTO")), QStringList{S("1 registros TOTAL CUSTO : 20,00")});
    EXPECT_EQ(Simples(l, S("TOTAL VENDA")), QStringList{S("TOTAL VENDA : 30,00")});
    EXPECT_EQ(Simples(l, S("MARGEM LUCRO")), QStringList{S("MARGEM LUCRO: 50,00")});
    // With a total cost of zero there is nothing to divide by, and the margin is printed as 0,00.
    exec(S("UPDATE PRODUTO SET PRECO_CUSTO = 0"));
    RelEstoquePatrimonio z;
    EXPECT_EQ(Simples(rodar(z), S("MARGEM LUCRO")), QStringList{S("MARGEM LUCRO: 0,00")});
}

TEST_F(StockSheets, ExceptionListsTakeTheirExactConditions)
{
    // The negative list wants ATIVO 'S', TABELA 'S' and a stock below zero. The minimum list wants
    // ATIVO 'S' and a stock strictly below the minimum, whatever TABELA says, so 3 against 3 is
    // not on it. The inactive list wants ATIVO 'N'; an empty ATIVO is on none of the three.
    const struct {
        const char *nome, *ativo, *tabela, *estoque;
        const char *minimo; // nullptr: none
        bool negativo, abaixo, inativo;
    } casos[] = {
        {"NEG-MIN", "S", "S", "-2", "5", true, true, false},
        {"NEG-MIN-FORA", "S", "N", "-2", "5", false, true, false},
        {"TRES-ZERO", "S", "S", "3", "0", false, false, false},
        {"TRES-TRES", "S", "S", "3", "3", false, false, false},
        {"TRES-NULO", "S", "S", "3", nullptr, false, false, false},
        {"MIN-NEGATIVO", "S", "S", "-5", "-2", true, true, false},
        {"INATIVO-NEG", "N", "S", "-2", "5", false, false, true},
        {"ATIVO-VAZIO", "", "S", "-2", "5", false, false, false},
    };
    int codigo = 0;
    for (const auto &c : casos) {
        QVariantMap v{{"ATIVO", S(c.ativo)}, {"TABELA", S(c.tabela)}, {"ESTOQUE", D(c.estoque)}};
        if (c.minimo)
            v.insert(S("ESTOQUE_MINIMO"), D(c.minimo));
        item(++codigo, c.nome, v);
        // The same code and values in the other company: a list that did not filter by company
        // would show the name twice where one line is expected.
        item(codigo, c.nome, v, relatorio_teste::kOutraEmpresa);
    }
    RelProdutoNegativo n;
    RelProdutoMinimo m;
    RelProdutoInativo i;
    const QStringList ln = rodar(n), lm = rodar(m), li = rodar(i);
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        // Both lists fill the description with dots, and the added dot keeps NEG-MIN from also
        // matching NEG-MIN-FORA.
        const QString nome = S(c.nome) + S(".");
        EXPECT_EQ(LinhasCom(ln, nome).size(), c.negativo ? 1 : 0);
        EXPECT_EQ(LinhasCom(lm, nome).size(), c.abaixo ? 1 : 0);
        int inativos = 0;
        // This list is matched on the whole text after the first 11 characters, and each match
        // adds 1 to the count.
        for (const QString &linha : li)
            inativos += linha.mid(11).trimmed() == S(c.nome);
        EXPECT_EQ(inativos, c.inativo ? 1 : 0);
    }
    // The 7 letters of NEG-MIN and 38 dots fill a description field of 45.
    EXPECT_EQ(LinhasCom(ln, S("NEG-MIN.")).value(0).simplified(),
              S("000001 NEG-MIN").append(QString(38, u'.')).append(S(" ACME -2 _______")));
    EXPECT_EQ(ln.at(6), S("Grupo:001-FERRAGENS"));
    EXPECT_EQ(lm.at(7), S(" GRUPO :FERRAGENS"));
}

} // namespace
