// The turnover of a product (purchases and approved sales by month, the
// averages over the months with movement, the period of a month picked),
// the reference lists with their totals weighed by quantity, and the two
// forms on a database: only approved sales orders of the working company
// count, a product without brand still shows its movement, the period used
// is written back, and a double click opens the document under the menu
// item's right.
#include "tests/support/register_db.h"

#include "products/consults/consult_forms.h"
#include "products/consults/movement_consults.h"
#include "products/products_registration.h"

#include "core/access/form_launcher.h"
#include "core/access/user_data_module.h"
#include "core/ui/form_driver.h"
#include "core/utils/conversion_error.h"

#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>

#include <gtest/gtest.h>

namespace {

// Exact decimals from text with a point, whatever the locale.
Decimal dec(const char *s) { return Decimal::fromInvariantString(QString::fromLatin1(s)); }

TEST(TotaisGiro, MonthsSumsAndWholeAverages)
{
    // The averages divide by the number of rows given, not by the calendar: January and March
    // count as 2 months, and the February row with zeros counts as well. 7 over 2 is 3.5 and shows
    // as 4; with no rows the averages are "0" and nothing is divided.
    const struct {
        const char *nome;
        QList<GiroMes> linhas;
        int meses;
        long long compras, vendas;
        const char *mediaCompras, *mediaVendas;
    } casos[] = {
        {"sem movimento", {}, 0, 0, 0, "0", "0"},
        {"janeiro e março", {{1, 2024, dec("10"), dec("4"), {}}, {3, 2024, dec("0"), dec("6"), {}}}, 2, 10, 10, "5", "5"},
        {"média arredondada", {{1, 2024, dec("7"), dec("0"), {}}, {2, 2024, dec("0"), dec("0"), {}}}, 2, 7, 0, "4", "0"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        const TotaisGiro t = CalcularTotaisGiro(c.linhas);
        EXPECT_EQ(t.meses, c.meses);
        EXPECT_EQ(t.compras, c.compras);
        EXPECT_EQ(t.vendas, c.vendas);
        EXPECT_EQ(t.rotuloMeses, QStringLiteral("MÉDIA EM %1 MESE(S)").arg(c.meses));
        EXPECT_EQ(t.mediaCompras, QString::fromLatin1(c.mediaCompras));
        EXPECT_EQ(t.mediaVendas, QString::fromLatin1(c.mediaVendas));
    }
}

TEST(PeriodoDoMes, FirstToLastDayOfTheMonth)
{
    // February is tried in a leap year and in a common one, and December shows that finding the
    // last day does not slip into the next year.
    const struct {
        int mes, ano;
        const char *inicial, *final_;
    } casos[] = {{2, 2024, "01/02/2024", "29/02/2024"},
                 {2, 2023, "01/02/2023", "28/02/2023"},
                 {12, 2023, "01/12/2023", "31/12/2023"},
                 {4, 2024, "01/04/2024", "30/04/2024"}};
    for (const auto &c : casos) {
        const PeriodoTexto p = PeriodoDoMes(c.mes, c.ano);
        EXPECT_EQ(p.inicial, QLatin1String(c.inicial));
        EXPECT_EQ(p.final_, QLatin1String(c.final_));
    }
}

TEST(TotaisReferencia, WeighEachRowByItsQuantity)
{
    // 2 × 10 + 1 × 16 is 36, and over 3 pieces that is 12. A plain mean of the two values would be
    // 13, so the numbers tell the weighed average from the unweighed one.
    LinhaReferencia a, b;
    a.quantidade = dec("2");
    a.valor = dec("10");
    b.quantidade = dec("1");
    b.valor = dec("16");
    const TotaisReferencia t = CalcularTotaisReferencia({a, b});
    EXPECT_EQ(t.quantidade, 3);
    EXPECT_EQ(t.total, dec("36"));
    EXPECT_EQ(t.media, dec("12"));
    // With no rows the quantity is zero, and the average must come out as zero without a division.
    const TotaisReferencia vazio = CalcularTotaisReferencia({});
    EXPECT_EQ(vazio.quantidade, 0);
    EXPECT_EQ(vazio.media, Decimal());
}

TEST(DataDoPeriodo, ATextThatIsNoDateIsAConversionError)
{
    EXPECT_EQ(DataDoPeriodo(QStringLiteral("29/02/2024")), QDate(2024, 2, 29));
    // A day the calendar lacks, an input mask left blank and a date in year-first order are
    // refused alike, by exception and not by an invalid QDate.
    for (const char *t : {"31/02/2024", "  /  /    ", "2024-01-01"})
        EXPECT_THROW(DataDoPeriodo(QString::fromLatin1(t)), ErroConversao) << t;
}

class ConsultaMovimento : public RegisterDbTest
{
protected:
    void SetUp() override
    {
        RegisterDbTest::SetUp();
        // The forms reach the user module through this global; it points at a member of the
        // fixture, so TearDown has to clear it.
        DMUsuario = &usuarios;
        // The tests open the forms by class name through AbrirFormulario, which relies on this
        // registration.
        RegistrarFormulariosProdutos();
        // The parent rows and the names the lists show. Brand 1 is the one brand inserted, so that
        // 99 below stays without a row, and the product type is given to both companies because
        // its rows carry the company.
        for (const char *sql : {"INSERT INTO SETOR (SETOR, DESCRICAO) VALUES (1, 'LOJA')",
                                "INSERT INTO GENERO (GENERO, DESCRICAO) VALUES (1, 'GERAL')",
                                "INSERT INTO GRUPO_TRIBUTACAO (GRUPO, DESCRICAO) VALUES (1, 'TRIBUTADO')",
                                "INSERT INTO TIPO_PRODUTO (EMPRESA, TIPO, DESCRICAO) VALUES (1, 1, 'REVENDA')",
                                "INSERT INTO TIPO_PRODUTO (EMPRESA, TIPO, DESCRICAO) VALUES (2, 1, 'REVENDA')",
                                "INSERT INTO MARCA (MARCA, DESCRICAO) VALUES (1, 'ACME')",
                                "INSERT INTO GRUPO (GRUPO, DESCRICAO) VALUES (1, 'FERRAGENS')",
                                "INSERT INTO MEDIDA (MEDIDA, DESCRICAO) VALUES (1, 'UNIDADE')",
                                "INSERT INTO CLIENTE (EMPRESA, CLIENTE, PESSOA, FANTASIA, RAZAO, CIDADE, ENDERECO, BAIRRO, "
                                "CEP) VALUES (1, 7, 'J', 'MERCADO', 'MERCADO BOM PRECO LTDA', 1, 'RUA A', 'CENTRO', '01000-000')",
                                "INSERT INTO VENDEDOR (EMPRESA, VENDEDOR, NOME) VALUES (1, 3, 'CARLOS')",
                                "INSERT INTO FORNECEDOR (EMPRESA, FORNECEDOR, RAZAO, FANTASIA, CADASTRO, ENDERECO, BAIRRO, "
                                "CEP, CIDADE) VALUES (1, 9, 'DISTRIBUIDORA SUL SA', 'SUL', '2024-01-01', 'RUA B', 'CENTRO', "
                                "'02000-000', 1)",
                                "INSERT INTO COMPRADOR (EMPRESA, COMPRADOR, NOME) VALUES (1, 2, 'MARIA')"})
            exec(QString::fromLatin1(sql));
        produto(1, 42, 1);
        produto(1, 44, 99); // a brand that has no row
        // The same product code in the second company shows up any query that leaves the company
        // out.
        produto(2, 42, 1);
        // These globals carry the product and the period between forms and keep their values from
        // one test to the next, so each test starts from a known state.
        ProdutoSelecionado = 0;
        DataInicial = QStringLiteral("01/01/2024");
        DataFinal = QStringLiteral("31/03/2024");
    }
    void TearDown() override
    {
        // Form instances go first, while the user module and the database they may still use are
        // there; the pointer and the base fixture follow.
        FormRegistry::liberarInstancias();
        DMUsuario = nullptr;
        RegisterDbTest::TearDown();
    }
    // Being a member of the derived fixture, it is built after the base part and destroyed before
    // it.
    TDMUsuario usuarios{&dm.CONEXAO};
    void produto(int empresa, int codigo, int marca)
    {
        // %2 appears several times, so the code also forms the description and the reference:
        // product 42 becomes "PARAFUSO 42" and "R-42", the texts the form tests expect.
        exec(QStringLiteral("INSERT INTO PRODUTO (EMPRESA, PRODUTO, DESCRICAO, REFERENCIA, CODIGOBARRAS, MARCA, GRUPO, "
                            "SETOR, GRUPO_TRIBUTACAO, ATIVO, GENERO, TIPO_PRODUTO, MEDIDA, EMBALAGEM, SUBGRUPO) VALUES "
                            "(%1, %2, 'PARAFUSO %2', 'R-%2', '', %3, 1, 1, 1, 'S', 1, 1, 1, 'CX', 0)")
                 .arg(empresa)
                 .arg(codigo)
                 .arg(marca));
    }
    // One order with a single item, for customer 7 and seller 3. Quantity, value and discount go
    // into the SQL unquoted, so they need a decimal point, as in "17.5".
    void pedido(int empresa, int numero, const char *situacao, const char *emissao, int produto, const char *qtd,
                const char *valor = "10", const char *desconto = "0")
    {
        // The date fills %3 and the situation %4, the reverse of the parameter order and of the
        // purchase helper below. Swapping the two arguments would put each into the other's
        // column.
        exec(QStringLiteral("INSERT INTO PEDIDO (EMPRESA, PEDIDO, EMISSAO, SITUACAO, CLIENTE, VENDEDOR) VALUES "
                            "(%1, %2, '%3', '%4', 7, 3)")
                 .arg(empresa)
                 .arg(numero)
                 .arg(QLatin1String(emissao), QLatin1String(situacao)));
        exec(QStringLiteral("INSERT INTO PEDIDO_ITEM (EMPRESA, PEDIDO, ITEM, PRODUTO, QTD, VALOR, DESCONTO) VALUES "
                            "(%1, %2, 1, %3, %4, %5, %6)")
                 .arg(empresa)
                 .arg(numero)
                 .arg(produto)
                 .arg(QLatin1String(qtd), QLatin1String(valor), QLatin1String(desconto)));
    }
    // The purchase counterpart, again with one item. Supplier 9 and buyer 2 are the rows from
    // SetUp whose names the reference list is checked for; the remaining columns hold fixed
    // filler.
    void compra(int empresa, int numero, const char *situacao, const char *emissao, int produto, const char *quant,
                const char *valor = "8")
    {
        exec(QStringLiteral("INSERT INTO COMPRA (EMPRESA, COMPRA, TRANSACAO, SITUACAO, EMISSAO, FORNECEDOR, PLANO, "
                            "TRANSPORTADOR, COMPRADOR, LANCTO_USUARIO, LANCTO_TERMINAL, LANCTO_DATA, LANCTO_HORA) VALUES "
                            "(%1, %2, 1, '%3', '%4', 9, 1, 0, 2, 'JOAO', 'CAIXA01', '2024-01-01', '10:00:00')")
                 .arg(empresa)
                 .arg(numero)
                 .arg(QLatin1String(situacao), QLatin1String(emissao)));
        exec(QStringLiteral("INSERT INTO COMPRA_ITEM (EMPRESA, COMPRA, ITEM, PRODUTO, QUANT, VALOR_UNIT) VALUES "
                            "(%1, %2, 1, %3, %4, %5)")
                 .arg(empresa)
                 .arg(numero)
                 .arg(produto)
                 .arg(QLatin1String(quant), QLatin1String(valor)));
    }
    // January bought 10 and sold 4, March sold 6; around them what must not
    // count: other situations, another company, another product, outside the
    // period
    void movimento()
    {
        compra(1, 1, "S", "2024-01-10", 42, "10");
        pedido(1, 1, "S", "2024-01-15", 42, "4");
        pedido(1, 2, "S", "2024-03-31", 42, "6");
        // The character code gives each order its own number: 'N' is 78 and becomes 88, 'B'
        // becomes 76, 'D' 78 and 'E' 79, clear of the small numbers used elsewhere.
        for (const char *s : {"N", "B", "D", "E"})
            pedido(1, 10 + int(*s), s, "2024-02-10", 42, "50");
        // Left out of the turnover but present in the reference list, which takes purchases in any
        // situation.
        compra(1, 2, "N", "2024-02-11", 42, "30");
        pedido(2, 3, "S", "2024-02-12", 42, "70");
        compra(2, 3, "S", "2024-02-12", 42, "70");
        pedido(1, 4, "S", "2024-02-13", 44, "80");
        // This date and that of the next purchase lie one day beyond either end of the quarter,
        // while order 2 falls on its last day; together they pin both limits as inclusive.
        pedido(1, 5, "S", "2024-04-01", 42, "90");
        compra(1, 4, "S", "2023-12-31", 42, "90");
    }
    // The period is fixed to the first quarter of 2024, which movimento() is laid out around.
    QList<GiroMes> giro(int empresa, int produto)
    {
        return ConsultarGiroProduto(dm.CONEXAO, empresa, produto, QDate(2024, 1, 1), QDate(2024, 3, 31));
    }
};

TEST_F(ConsultaMovimento, TurnoverCountsApprovedDocumentsOfTheCompanyByMonth)
{
    movimento();
    const QList<GiroMes> l = giro(1, 42);
    // Two rows and not three: February has documents, but none that count, and a month without
    // movement gets no row. The ASSERT also guards the indexes used below.
    ASSERT_EQ(l.size(), 2);
    EXPECT_EQ((std::tuple{l[0].mes, l[0].ano, l[0].nomeMes}), (std::tuple{1, 2024, QStringLiteral("Janeiro")}));
    EXPECT_EQ(l[0].compra, dec("10"));
    EXPECT_EQ(l[0].venda, dec("4"));
    // March has sales but no purchase, and the missing side reads as zero.
    EXPECT_EQ((std::tuple{l[1].mes, l[1].compra, l[1].venda}), (std::tuple{3, dec("0"), dec("6")}));
    // a product whose brand has no row still shows its movement
    const QList<GiroMes> semMarca = giro(1, 44);
    ASSERT_EQ(semMarca.size(), 1);
    EXPECT_EQ(semMarca[0].venda, dec("80"));
    // the other company sees its own rows only; an unknown product none
    const QList<GiroMes> outra = giro(2, 42);
    ASSERT_EQ(outra.size(), 1);
    EXPECT_EQ((std::tuple{outra[0].compra, outra[0].venda}), (std::tuple{dec("70"), dec("70")}));
    EXPECT_TRUE(giro(1, 4242).isEmpty());
}

TEST_F(ConsultaMovimento, ReferenceListsOrdersApprovedAndPurchasesInAnySituation)
{
    movimento();
    // 17.5 less 1.5 gives the 16 checked below. The number 6 with a date between those of orders 1
    // and 2 makes sorting by date differ from sorting by number.
    pedido(1, 6, "S", "2024-01-20", 42, "1", "17.5", "1.5");
    const QList<LinhaReferencia> p = ConsultarPedidosReferencia(dm.CONEXAO, 1, 42, QDate(2024, 1, 1), QDate(2024, 3, 31));
    ASSERT_EQ(p.size(), 3);
    // By date of issue: 15 January, 20 January, 31 March.
    EXPECT_EQ((std::tuple{p[0].documento, p[1].documento, p[2].documento}), (std::tuple{1, 6, 2}));
    EXPECT_EQ(p[1].situacao, QStringLiteral("VENDA"));
    EXPECT_EQ(p[1].razao, QStringLiteral("MERCADO BOM PRECO LTDA"));
    EXPECT_EQ(p[1].nome, QStringLiteral("CARLOS"));
    EXPECT_EQ(p[1].valor, dec("16")); // value less discount
    EXPECT_EQ(p[2].emissao, QDate(2024, 3, 31)); // the last day is included

    const QList<LinhaReferencia> c = ConsultarComprasReferencia(dm.CONEXAO, 1, 42, QDate(2024, 1, 1), QDate(2024, 3, 31));
    ASSERT_EQ(c.size(), 2);
    // The trailing blanks belong to the text: the three situation names checked here are padded to
    // the same 13 characters.
    EXPECT_EQ((std::tuple{c[0].documento, c[0].situacao}), (std::tuple{1, QStringLiteral("APROVADO !!! ")}));
    EXPECT_EQ((std::tuple{c[1].documento, c[1].situacao}), (std::tuple{2, QStringLiteral("PENDENTE     ")}));
    EXPECT_EQ(c[0].razao, QStringLiteral("DISTRIBUIDORA SUL SA"));
    EXPECT_EQ(c[0].nome, QStringLiteral("MARIA"));
    EXPECT_EQ(NomeSituacaoCompraMovimento(QStringLiteral("D")), QStringLiteral("DEVOLUCAO !!!"));
}

TEST_F(ConsultaMovimento, TurnoverFormShowsTheMonthsAndOpensTheReferenceOfOne)
{
    movimento();
    // Gives February a sale that counts, so that the month has a row to double-click.
    pedido(1, 7, "S", "2024-02-20", 42, "2");
    // The form takes its starting product from this global, as it takes its period from
    // DataInicial and DataFinal.
    ProdutoSelecionado = 42;
    bool abriuReferencia = false;
    // The whole dialogue below runs inside the AbrirFormulario call at the end of the test, so the
    // handler has to be set first.
    FormDriver::onNextModal([&](FormDriver &d) {
        EXPECT_EQ(d.form().windowTitle(), QStringLiteral("Giro de Produto"));
        EXPECT_EQ(d.find<QLineEdit>(QStringLiteral("txtProduto"))->text(), QStringLiteral("42"));
        EXPECT_EQ(d.find<QLineEdit>(QStringLiteral("txtDataInicial"))->text(), QStringLiteral("01/01/2024"));
        // an unknown code
        d.find<QLineEdit>(QStringLiteral("txtProduto"))->setText(QStringLiteral("4242"));
        d.key(Qt::Key_Return);
        EXPECT_EQ(d.find<QLabel>(QStringLiteral("lblDescricao"))->text(), QStringLiteral("Sem registro !!!"));
        // The cursor stays on the code, so another one can be entered straight away.
        EXPECT_EQ(d.focusedName(), QStringLiteral("txtProduto"));
        d.find<QLineEdit>(QStringLiteral("txtProduto"))->setText(QStringLiteral("42"));
        d.key(Qt::Key_Return);
        EXPECT_EQ(d.find<QLabel>(QStringLiteral("lblDescricao"))->text(), QStringLiteral("PARAFUSO 42"));
        // Moving the end to 30 April brings in the order of 90 pieces from 1 April, which makes
        // April the fourth month.
        d.find<QLineEdit>(QStringLiteral("txtDataFinal"))->setText(QStringLiteral("30/04/2024"));
        d.click(QStringLiteral("cmdOK"));
        EXPECT_EQ(DataFinal, QStringLiteral("30/04/2024")); // written back
        auto *g = d.find<QTableWidget>(QStringLiteral("dbgGiro"));
        ASSERT_EQ(g->rowCount(), 4);
        EXPECT_EQ(g->item(1, 0)->text(), QStringLiteral("Fevereiro"));
        EXPECT_EQ(g->item(1, 3)->text(), QStringLiteral("2"));
        EXPECT_EQ(d.find<QLabel>(QStringLiteral("lblMeses"))->text(), QStringLiteral("MÉDIA EM 4 MESE(S)"));
        // 4 in January, 2 in February, 6 in March and 90 in April.
        EXPECT_EQ(d.find<QLabel>(QStringLiteral("pnlVendas"))->text(), QStringLiteral("102"));
        // 102 over 4 months is 25.5 and shows as 26; the 10 bought over the same 4 months is 2.5
        // and shows as 3, so halves go up.
        EXPECT_EQ(d.find<QLabel>(QStringLiteral("pnlMediaVendas"))->text(), QStringLiteral("26"));
        EXPECT_EQ(d.find<QLabel>(QStringLiteral("pnlMediaCompras"))->text(), QStringLiteral("3"));
        // Registered from within the outer handler, before the double click, because the reference
        // form opens on top of this one during that call.
        FormDriver::onNextModal([&](FormDriver &r) {
            abriuReferencia = true;
            EXPECT_EQ(r.form().objectName(), QStringLiteral("TCONSULTA_REFERENCIA"));
            // The picked month replaces the typed period: the reference form gets the first and
            // last day of February 2024, a leap year.
            EXPECT_EQ(r.find<QLineEdit>(QStringLiteral("txtDataInicial"))->text(), QStringLiteral("01/02/2024"));
            EXPECT_EQ(r.find<QLineEdit>(QStringLiteral("txtDataFinal"))->text(), QStringLiteral("29/02/2024"));
            r.click(QStringLiteral("cmdProcessar"));
            auto *p = r.find<QTableWidget>(QStringLiteral("dbgPedidos"));
            // Just order 7; the February orders in other situations, of company 2 and of product
            // 44 stay out.
            ASSERT_EQ(p->rowCount(), 1);
            EXPECT_EQ(p->item(0, 0)->text(), QStringLiteral("7"));
            EXPECT_EQ(r.find<QTableWidget>(QStringLiteral("dbgCompras"))->rowCount(), 1); // the pending one
        });
        // The slot is called directly with row 1, February. The cast holds because this handler
        // serves the form opened by that class name below.
        static_cast<TfrmConsultaGiroProduto &>(d.form()).dbgGiroDblClick(1);
        EXPECT_EQ(ProdutoSelecionado, 42);
        // The picked month also remains in the globals after the reference form is done.
        EXPECT_EQ(DataInicial, QStringLiteral("01/02/2024"));
        EXPECT_EQ(DataFinal, QStringLiteral("29/02/2024"));
        // a period without movement
        d.find<QLineEdit>(QStringLiteral("txtDataInicial"))->setText(QStringLiteral("01/01/2020"));
        d.find<QLineEdit>(QStringLiteral("txtDataFinal"))->setText(QStringLiteral("31/12/2020"));
        d.click(QStringLiteral("cmdOK"));
        // The table is emptied rather than left with the earlier months, and the averages fall to
        // "0" without a division by zero months.
        EXPECT_EQ(g->rowCount(), 0);
        EXPECT_EQ(d.find<QLabel>(QStringLiteral("lblMeses"))->text(), QStringLiteral("MÉDIA EM 0 MESE(S)"));
        EXPECT_EQ(d.find<QLabel>(QStringLiteral("pnlMediaVendas"))->text(), QStringLiteral("0"));
    });
    ASSERT_TRUE(AbrirFormulario(QStringLiteral("TfrmConsultaGiroProduto")));
    // The checks on the reference form sit inside its handler, so without this flag they could be
    // skipped unnoticed.
    EXPECT_TRUE(abriuReferencia);
    // The last period processed is the one left behind, not the month picked before it.
    EXPECT_EQ(DataInicial, QStringLiteral("01/01/2020"));
}

TEST_F(ConsultaMovimento, ReferenceFormTotalsAndRefusesAnUnknownProduct)
{
    // Sales: 2 × 10 + 1 × (17 - 1) is 36, over 3 pieces 12. Purchases: 4 × 7.25 is 29, average
    // 7.25. The panels show these with two decimals and a comma.
    pedido(1, 1, "S", "2024-01-10", 42, "2", "10");
    pedido(1, 2, "S", "2024-01-11", 42, "1", "17", "1");
    compra(1, 1, "S", "2024-01-05", 42, "4", "7.25");
    ProdutoSelecionado = 44;
    FormDriver::onNextModal([&](FormDriver &d) {
        EXPECT_EQ(d.form().windowTitle(), QStringLiteral("Consulta Referencia"));
        EXPECT_TRUE(d.form().windowState() & Qt::WindowMaximized);
        d.key(Qt::Key_Return); // product 44: its brand has no row
        EXPECT_EQ(d.find<QLabel>(QStringLiteral("pnlDescricao"))->text(), QStringLiteral("PARAFUSO 44"));
        EXPECT_EQ(d.find<QLabel>(QStringLiteral("pnlMarca"))->text(), QString());
        // A code that is found moves the cursor on to the start date.
        EXPECT_EQ(d.focusedName(), QStringLiteral("txtDataInicial"));
        // The focus has to go back to the code first, since Enter acts on the control that holds
        // it.
        d.find<QLineEdit>(QStringLiteral("txtProduto"))->setFocus();
        d.find<QLineEdit>(QStringLiteral("txtProduto"))->setText(QStringLiteral("4242"));
        d.key(Qt::Key_Return);
        EXPECT_EQ(d.focusedName(), QStringLiteral("txtProduto"));
        // The description of product 44 must not stay beside a code that does not exist.
        EXPECT_EQ(d.find<QLabel>(QStringLiteral("pnlDescricao"))->text(), QString());
        d.find<QLineEdit>(QStringLiteral("txtProduto"))->setText(QStringLiteral("42"));
        d.key(Qt::Key_Return);
        EXPECT_EQ(d.find<QLabel>(QStringLiteral("pnlReferencia"))->text(), QStringLiteral("R-42"));
        EXPECT_EQ(d.find<QLabel>(QStringLiteral("pnlMarca"))->text(), QStringLiteral("ACME"));
        d.click(QStringLiteral("cmdProcessar"));
        EXPECT_EQ(d.find<QLabel>(QStringLiteral("pnlQtdVenda"))->text(), QStringLiteral("3"));
        EXPECT_EQ(d.find<QLabel>(QStringLiteral("pnlTotalVenda"))->text(), QStringLiteral("36,00"));
        EXPECT_EQ(d.find<QLabel>(QStringLiteral("pnlMediaVenda"))->text(), QStringLiteral("12,00"));
        EXPECT_EQ(d.find<QLabel>(QStringLiteral("pnlQtdCompra"))->text(), QStringLiteral("4"));
        EXPECT_EQ(d.find<QLabel>(QStringLiteral("pnlTotalCompra"))->text(), QStringLiteral("29,00"));
        EXPECT_EQ(d.find<QLabel>(QStringLiteral("pnlMediaCompra"))->text(), QStringLiteral("7,25"));
        // a user without the right of the orders menu item
        UsuarioSuper = QStringLiteral("N");
        static_cast<TCONSULTA_REFERENCIA &>(d.form()).dbgPedidosDblClick(1);
        // Row 1 is order 2. It is recorded as selected even though opening it is then denied.
        EXPECT_EQ(PedidoSelecionado, 2);
        d.key(Qt::Key_Escape);
    });
    ASSERT_TRUE(AbrirFormulario(QStringLiteral("TCONSULTA_REFERENCIA")));
    // The full list is compared, so an extra message, for instance about product 44 and its
    // missing brand, would fail here as well.
    EXPECT_EQ(Dialogs::shownTexts(),
              (QStringList{QStringLiteral("PRODUTO INEXISTENTE !!!"), QStringLiteral("ACESSO NEGADO !!!")}));
}

} // namespace
