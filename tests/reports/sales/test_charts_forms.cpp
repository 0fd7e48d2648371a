// The monthly charts (labels, rounding and marks per chart, the PDF read
// back) and every report form opened from its menu entry, driven by keys.
#include "reports/charts/month_buckets.h"
#include "reports/charts/sales_charts.h"
#include "reports/reports_registration.h"
#include "reports/sales/order_reports.h"

#include "sales_fixture.h"
#include "tests/registers/register_fixture.h"

#include "core/forms/search_form.h"
#include "core/mainform/tiles.h"
#include "core/mainmenu/main_menu.h"
#include "core/report/drawing_output.h"
#include "core/ui/form_driver.h"

#include <QLineEdit>
#include <QProcess>
#include <QTemporaryDir>

namespace {

// Feeds the same twelve rows to each chart type, so a difference between two bars can only come
// from the type's own choice of field, rounding and text format.
TEST(MonthBuckets, LabelsRoundingAndMarksPerChart)
{
    std::vector<grafico::LinhaGrafico> linhas;
    // The index is turned into a calendar month: i = 0 gives (0 + 2) % 12 + 1 = 3, March 2026; i =
    // 9 gives December; i = 10 wraps to 1 and moves the year to 2027. Amount and quantity are the
    // same in each row.
    for (int i = 0; i < 12; ++i) // March to February of the next year
        linhas.push_back({2026 + (i >= 10 ? 1 : 0), (i + 2) % 12 + 1, {}, Decimal::fromString(QStringLiteral("1234.56")),
                          Decimal::fromString(QStringLiteral("2.5"))});
    QStringList rotulos;
    for (const grafico::Barra &b : grafico::Barras(grafico::Tipo::Vendas, linhas))
        rotulos << b.rotulo;
    // January and February follow December because the bars keep the order of the rows. A sort by
    // month number alone would put JAN and FEV first.
    EXPECT_EQ(rotulos.join(u' '), QStringLiteral("MAR ABR MAI JUN JUL AGO SET OUT NOV DEZ JAN FEV"));
    // The amount 1234.56 and the quantity 2.5 are picked so that the kinds of rounding show.
    // Vendas and Marca go to 1235 but differ in their text, with and without cents; Vendedor keeps
    // the cents; Produto takes the quantity, where 2.5 becomes 2, so rounding halves up would fail
    // here.
    const struct {
        grafico::Tipo tipo;
        const char *valor, *texto;
    } casos[] = {{grafico::Tipo::Vendas, "1235", "1.235,00"},
                 {grafico::Tipo::Vendedor, "1234.56", "1.234,56"},
                 {grafico::Tipo::Marca, "1235", "1.235"},
                 {grafico::Tipo::Produto, "2", "2"}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.texto);
        // One bar is enough, as all rows carry the same figures.
        const grafico::Barra b = grafico::Barras(c.tipo, linhas).front();
        EXPECT_EQ(b.valor, Decimal::fromString(QString::fromLatin1(c.valor)));
        EXPECT_EQ(b.texto, QString::fromLatin1(c.texto));
    }
    // A month past December gets an empty label instead of wrapping round to January.
    EXPECT_EQ(grafico::RotuloMes(13), QString());
}

// Puts the sales registers and the form tests' base together, then adds a year of orders that the
// charts and the report forms read. The tests here add orders of their own on top, with numbers
// from 200 up.
class ReportForms : public VendasDbTestDe<RegisterFormsTest>
{
protected:
    void SetUp() override
    {
        // The base goes first: the orders below use client 10 and salesperson 1, which it inserts.
        VendasDbTestDe::SetUp();
        RegistrarRelatorios();
        produto(1, 100, QStringLiteral("CAFE"));
        // a sale a month from March 2026 to February 2027, and the other company's
        for (int i = 0; i < 12; ++i) {
            // Counted from a fixed start, the dates run from 10 March 2026 to 10 February 2027,
            // one in each month, with order numbers 100 to 111.
            const QDate d = QDate(2026, 3, 10).addMonths(i);
            pedido(100 + i, {{"CLIENTE", 10}, {"VENDEDOR", 1}, {"EMISSAO", d}, {"TOTAL", D("1234.56")}});
            // 2 x 617.28 = 1234.56, the order's TOTAL, so a report gets the same sum from the
            // items as from the order.
            item(100 + i, 1, 100, {{"QTD", 2}, {"VALOR", D("617.28")}});
        }
        // Order number, client, salesperson and date repeat those of company 1's first order; only
        // EMPRESA tells them apart. A query that joins on the order number alone would pick up
        // this item's 2 x 999.00 too.
        pedido(100, {{"EMPRESA", 2}, {"CLIENTE", 10}, {"VENDEDOR", 1}, {"EMISSAO", QDate(2026, 3, 10)}});
        item(100, 1, 100, {{"EMPRESA", 2}, {"QTD", 2}, {"VALOR", D("999")}});
        produto(2, 100, QStringLiteral("CAFE"));
    }
};

TEST_F(ReportForms, SalesChartFromItsTileDrawsTheMonthsIntoAPdf)
{
    const Tile *tile = TilePrincipal(QStringLiteral("cmdGraficos"));
    ASSERT_NE(tile, nullptr);
    // The directory and the PDF in it are removed when this object goes out of scope, so it has to
    // outlive the pdftotext run below.
    QTemporaryDir pasta;
    const QString pdf = pasta.filePath(QStringLiteral("grafico.pdf"));
    QStringList rotulos;
    // The callback is set before the form opens, because AbrirFormulario returns only after the
    // modal form has closed. What the checks after it need is copied out through the captured
    // list.
    FormDriver::onNextModal([&](FormDriver &d) {
        auto &f = dynamic_cast<FormGrafico &>(d.form());
        EXPECT_EQ(f.objectName(), QStringLiteral("TfrmGrafico_Vendas"));
        // Slashes and blanks are stripped first, so that an edit showing only its date separators
        // counts as empty.
        EXPECT_TRUE(f.txtDataInicial->text().remove(u'/').trimmed().isEmpty()) << "the dates start empty";
        f.txtDataInicial->setText(QStringLiteral("01/03/2026"));
        f.txtDataFinal->setText(QStringLiteral("28/02/2027"));
        d.focus(QStringLiteral("txtDataFinal"));
        // Enter in the final date runs the chart; the bars and the document are read only after
        // it.
        d.key(Qt::Key_Return);
        for (const grafico::Barra &b : f.pagina().barras)
            rotulos << b.rotulo + u'=' + b.texto;
        // Exported before Escape, while the form that supplies the document is still open.
        ExportarPDFDesenhado(f.documento(), pdf);
        d.key(Qt::Key_Escape);
    });
    EXPECT_TRUE(AbrirFormulario(QString::fromLatin1(tile->classe)));
    // Also fails when the callback did not run, and keeps front() and back() off an empty list.
    ASSERT_EQ(rotulos.size(), 12);
    EXPECT_EQ(rotulos.front(), QStringLiteral("MAR=1.235,00"));
    EXPECT_EQ(rotulos.back(), QStringLiteral("FEV=1.235,00"));
    // The PDF export came after the preview, yet the preview must still be the last output on
    // record.
    EXPECT_EQ(UltimaSaidaDesenho().tipo, SaidaDesenho::Visualizacao);

    QProcess texto;
    // The "-" sends the text to standard output, where it is read back. If the tool is not
    // installed, the wait returns false and the test stops here.
    texto.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    ASSERT_TRUE(texto.waitForFinished(30000));
    const QString lido = QString::fromUtf8(texto.readAllStandardOutput());
    for (const char *t : {"Evolução de Vendas de 01/03/2026 a 28/02/2027", "MAR", "DEZ", "JAN", "FEV", "1.235,00"})
        EXPECT_TRUE(lido.contains(QString::fromUtf8(t))) << t << "\n" << lido.toStdString();
}

TEST_F(ReportForms, SalespersonChartAndTeamSums)
{
    // A second salesperson in March, with an amount small enough to show up in either chart if it
    // lands in the wrong bar.
    pedido(200, {{"CLIENTE", 10}, {"VENDEDOR", 2}, {"EMISSAO", QDate(2026, 3, 12)}, {"TOTAL", D("10")}});
    // The last argument narrows the chart to salesperson 1. Two months give two bars, and March
    // stays at 1.234,56; with BRUNO's order it would be 1.244,56.
    const auto vendedor = FormGrafico::Ler(dm.CONEXAO, grafico::Tipo::Vendedor, 1, QDate(2026, 3, 1), QDate(2026, 4, 30), 1);
    const auto barras = grafico::Barras(grafico::Tipo::Vendedor, vendedor);
    ASSERT_EQ(barras.size(), 2u);
    EXPECT_EQ(barras[0].texto, QStringLiteral("1.234,56"));
    // Here no salesperson is given and the bars stand for people, not months. BRUNO comes before
    // ANA, so the order is neither by name nor by rising code.
    const auto equipe = grafico::Barras(grafico::Tipo::Equipe,
                                        FormGrafico::Ler(dm.CONEXAO, grafico::Tipo::Equipe, 1, QDate(2026, 3, 1), QDate(2026, 3, 31), {}));
    ASSERT_EQ(equipe.size(), 2u);
    EXPECT_EQ(equipe[0].rotulo + u'=' + equipe[0].texto, QStringLiteral("BRUNO=10,00"));
    EXPECT_EQ(equipe[1].rotulo + u'=' + equipe[1].texto, QStringLiteral("ANA=1.234,56"));
}

TEST_F(ReportForms, EveryFormOpensFromItsMenuEntry)
{
    // Pairs a menu entry with the object name of the form it must open. The names are compared
    // with their case, so the mixed spellings matter.
    const struct {
        const char *item, *classe;
        bool comando;
    } casos[] = {
        {"MNUFaturamentoPeriodo", "TRELVENDAS_PERIODO", false},
        {"MNUFaturamentoCliente", "TRELVENDAS_CLIENTE", false},
        {"MNURelatorioFaturamentoDiarioPlanosPagamento", "TRELVENDA_DIARIA_PLANOPGTO", false},
        {"MNURelatorioFaturamentoProtocoloDiario", "TRelFaturamentoDiario", false},
        {"MNURelatorioTeleVendasPeriodo", "TRELPEDIDO_TELEVENDAS", false},
        {"MNURelatorioFaturamentoVendedorCidade", "TRELVENDA_VENDEDOR_CIDADE", false},
        {"MNURelatorioPedidoCancelado", "TRELPEDIDO_CANCELADO", false},
        {"MNURelatorioNotasFiscaisCLIENTE", "TRELNFSAIDA_CLIENTE", false},
        {"MNUFaturamentoVendedor", "TRELComissaoVendedor", false},
        {"MNURelatorioFaturamentoVendedorFormaPGTO", "TRELCOMISSAOFORMAPGTO", false},
        {"mnuProdutoVendidoCIDADE", "TRELROMANEIORESUMO", false},
        {"MNUProdutoVendidoVendedor", "TRELROMANEIOVENDEDOR", false},
        {"MNURelatorioPedidosFaturar", "TRelProdutosFaturarCidade", false},
        {"MNUListagemClienteContato", "TRELCONTATO_CLIENTE", false},
        {"MNUProjecaoGrupoProdutos", "TRELPROJECAO_CLIENTE", false},
        {"MNUGraficoVendas", "TfrmGrafico_Vendas", false},
        {"MNUGraficoVendedor", "TfrmGrafico_Vendedor", false},
        {"MNUGraficoProduto", "TfrmGrafico_Produto", false},
        {"MNUGraficoMarca", "TfrmGrafico_Marca", false},
        {"MNUGraficoEquipeVendedores", "TfrmGrafico_Equipe", false},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.item);
        // Fresh for each entry: if no form opens it stays empty and the comparison fails, instead
        // of passing on the name left by the entry before.
        QString visto;
        FormDriver::onNextModal([&](FormDriver &d) {
            visto = d.form().objectName();
            // Closing the form lets the menu call return, so the loop can go on to the next entry.
            d.key(Qt::Key_Escape);
        });
        EXPECT_TRUE(c.comando ? ExecutarComandoMenu(QString::fromLatin1(c.item)) : ExecutarItemMenu(QString::fromLatin1(c.item)));
        EXPECT_EQ(visto, QString::fromLatin1(c.classe));
    }
}

TEST_F(ReportForms, F1AndEnterFillTheCodeAndPanelAndTheRunListsThatCode)
{
    // The two orders share state and date but differ in salesperson and client, so the client's
    // name in the output tells which of them was listed.
    pedido(300, {{"CLIENTE", 10}, {"VENDEDOR", 2}, {"SITUACAO", "E"}, {"EMISSAO", QDate(2026, 3, 12)}, {"TOTAL", D("10")}});
    pedido(301, {{"CLIENTE", 11}, {"VENDEDOR", 1}, {"SITUACAO", "E"}, {"EMISSAO", QDate(2026, 3, 12)}, {"TOTAL", D("20")}});
    QStringList linhas;
    FormDriver::onNextModal([&](FormDriver &d) {
        auto &f = dynamic_cast<FormRelatorio &>(d.form());
        f.txtDTInicio->setText(QStringLiteral("01/03/2026"));
        f.txtDTFinal->setText(QStringLiteral("31/03/2026"));
        d.focus(QStringLiteral("txtVendedor"));
        // Enter on the empty code means no filter, and the panel says so.
        d.key(Qt::Key_Return);
        EXPECT_EQ(d.find<QLabel>(QStringLiteral("pnl_vendedor"))->text(), QStringLiteral("Todos"));
        // F1: the salesperson search, the pick into the edit; Enter: the name
        FormDriver::onNextModal([](FormDriver &s) {
            auto &p = dynamic_cast<PesquisaBase &>(s.form());
            // Moves the search to salesperson 2 by its key field, so the pick doesn't depend on
            // the row order. A failed ASSERT leaves only this inner callback, not the test.
            ASSERT_TRUE(p.PESQUISA.Locate(p.definicao().campoChave, {2}));
            s.focus(QStringLiteral("dbgPesquisa"));
            s.key(Qt::Key_Return);
        });
        d.focus(QStringLiteral("txtVendedor"));
        // Opens the search as a second modal inside the first, served by the callback just set;
        // the call comes back once the pick has closed it.
        d.key(Qt::Key_F1);
        EXPECT_EQ(d.find<QLineEdit>(QStringLiteral("txtVendedor"))->text(), QStringLiteral("2"));
        d.key(Qt::Key_Return);
        EXPECT_EQ(d.find<QLabel>(QStringLiteral("pnl_vendedor"))->text(), QStringLiteral("BRUNO"));
        d.click(QStringLiteral("cmdImprimir"));
        // Taken from the report the panel ran, before Escape closes the form.
        linhas = Linhas(f.relatorioDoPainel().RELATORIO);
        d.key(Qt::Key_Escape);
    });
    EXPECT_TRUE(ExecutarItemMenu(QStringLiteral("MNURelatorioPedidoCancelado")));
    // Only order 300 counts. Without the salesperson filter, order 301 would add a record and
    // 20,00.
    EXPECT_EQ(Simples(linhas, QStringLiteral("Registro(s)")), QStringList{QStringLiteral("1 Registro(s) 10,00")});
    EXPECT_EQ(IndiceCom(linhas, QStringLiteral("PADARIA SOL")), -1);
}

} // namespace
