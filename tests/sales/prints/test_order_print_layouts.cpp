// The order form's printed documents as they stand on their pages: goldens
// of every layout (line, column, attributes, text) and the page rules each
// keeps, from rows made in code.
#include "print_golden.h"
#include "print_sample.h"

#include "sales/prints/barcode_order.h"
#include "sales/prints/commercial_proposal.h"
#include "sales/prints/coupon_order.h"
#include "sales/prints/customer_statement.h"
#include "sales/prints/factory_reference_order.h"
#include "sales/prints/ledger_order.h"
#include "sales/prints/medicine_order.h"
#include "sales/prints/order_layout_ii.h"
#include "sales/prints/order_without_letterhead.h"
#include "sales/prints/promissory_note.h"
#include "sales/prints/proposal_layout.h"
#include "sales/prints/quote_order.h"
#include "sales/prints/ready_delivery.h"
#include "sales/prints/sale_viability.h"
#include "sales/prints/software_contract.h"
#include "sales/prints/standard_order.h"

#include "core/report/pdf_export.h"

#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace amostra_impressao;

namespace
{

using Layout = void (*)(TextReport &, EstadoImpressaoPedido &, const DadosPedidoImpressao &);

// the document a layout writes on its component
const ReportDocument &imprimir(TextReport &rel, ComponentePedido componente, Layout layout, const DadosPedidoImpressao &d)
{
    // The component's settings go in before the layout writes, and each call starts from a fresh
    // state, so no document depends on the one before. The returned document belongs to rel:
    // callers declare the TextReport first and keep it for as long as they read the pages.
    ConfigurarComponentePedido(rel, componente);
    EstadoImpressaoPedido estado;
    layout(rel, estado, d);
    return rel.Documento();
}

// Pages count from 1 here and from 0 in the vector. The page is not range-checked, so tests that
// depend on a page existing assert the page count first or know it from the number of items.
QString linha(const ReportDocument &doc, int pagina, int n) { return doc.pages[size_t(pagina - 1)].text(n); }

} // namespace

// ---------------------------------------------------------------- standard order

TEST(StandardOrderPrint, FortyEightItemsFillLines16To63OfTheFirstPage)
{
    TextReport rel;
    const ReportDocument &doc = imprimir(rel, ComponentePedido::PEDIDO, &EmitirPedido, pedido(48));
    golden_impressao::conferir(doc, "pedido_padrao_48");
    // The preview settings are read from the report component, where the configuration and the
    // layout left them.
    EXPECT_EQ(rel.OpcoesPreview.PreviewZoom, 159);
    EXPECT_TRUE(rel.OpcoesPreview.Preview);
    EXPECT_EQ(rel.OpcoesPreview.CaptionPreview, QStringLiteral("Emissão de Pedido"));
    EXPECT_EQ(rel.Impressora, TipoImpressora::Grafico);
    EXPECT_TRUE(linha(doc, 1, 16).startsWith(QStringLiteral("|001 |000101   2,000|UNIDA|PRODUTO 001")));
    EXPECT_TRUE(linha(doc, 1, 63).startsWith(QStringLiteral("|048 |000148")));
    EXPECT_TRUE(linha(doc, 1, 64).startsWith(QStringLiteral("+----+------+-------+-----+---------")));
    // Two units of each of the 48 items make the 96 volumes.
    EXPECT_TRUE(linha(doc, 1, 65).startsWith(QStringLiteral("48 ITEM(S)        96 Volumes")));
    // the totals would start below line 60: they move to page 2 from line 2
    EXPECT_TRUE(linha(doc, 2, 2).startsWith(QStringLiteral("Data  Venda..: 01/12/2026-Terça-feira")));
}

TEST(StandardOrderPrint, TheFortyNinthItemStartsPageTwoWithoutHeader)
{
    TextReport rel;
    const ReportDocument &doc = imprimir(rel, ComponentePedido::PEDIDO, &EmitirPedido, pedido(49));
    const QString borda = QStringLiteral(
        "+----+------+-------+-----+-----------------------------------+------+-------------+-----------+");
    EXPECT_EQ(linha(doc, 1, 64), borda);
    EXPECT_EQ(linha(doc, 2, 1), QString());
    EXPECT_EQ(linha(doc, 2, 2), borda);
    EXPECT_TRUE(linha(doc, 2, 3).startsWith(QStringLiteral("|049 |000149")));
    EXPECT_EQ(linha(doc, 2, 4), borda);
}

TEST(StandardOrderPrint, InvoiceTaskInstalmentsAndNotesKeepTheirPlaces)
{
    // 19 items and 3 instalments: the box closes at 44, the notes start at 52
    DadosPedidoImpressao d = pedido(19);
    d.notaFiscal = 1234;
    d.chaveNFe = QStringLiteral("41261211222333000181550010000012341000012345");
    d.tarefa = 77;
    QStringList notas;
    // Twenty numbered notes are enough to run past the foot of the page, and their numbers show
    // where the break falls.
    for (int i = 1; i <= 20; ++i)
        notas << QStringLiteral("NOTA %1").arg(i);
    d.pedido.anotacao = notas.join(QLatin1Char('\n'));
    TextReport rel;
    const ReportDocument &doc = imprimir(rel, ComponentePedido::PEDIDO, &EmitirPedido, d);
    golden_impressao::conferir(doc, "pedido_padrao_notas");
    EXPECT_EQ(linha(doc, 1, 36).mid(41, 9), QStringLiteral("NFe:1.234"));
    // The 44 digits of the key are printed in eleven groups of four. Taking the rest of the line
    // also proves that nothing follows them.
    EXPECT_EQ(linha(doc, 1, 37).mid(41), QStringLiteral("4126 1211 2223 3300 0181 5500 1000 0012 3410 0001 2345"));
    EXPECT_EQ(linha(doc, 1, 45).mid(84), QStringLiteral("Tarefa:77"));
    EXPECT_EQ(linha(doc, 1, 52), QString(96, QLatin1Char('-')));
    EXPECT_EQ(linha(doc, 1, 53), QStringLiteral("NOTA 1"));
    EXPECT_EQ(linha(doc, 1, 65), QStringLiteral("NOTA 13"));
    EXPECT_EQ(linha(doc, 2, 2), QStringLiteral("NOTA 14"));
    EXPECT_EQ(linha(doc, 2, 8), QStringLiteral("NOTA 20"));
    EXPECT_EQ(linha(doc, 2, 9), QString(96, QLatin1Char('-')));
}

TEST(StandardOrderPrint, SevenInstalmentsCrossLine66OntoTheNextPage)
{
    // 41 items: the totals start at line 60, the box rows at 63
    TextReport rel;
    const ReportDocument &doc = imprimir(rel, ComponentePedido::PEDIDO, &EmitirPedido, pedido(41, 7));
    golden_impressao::conferir(doc, "pedido_padrao_parcelas");
    EXPECT_TRUE(linha(doc, 1, 60).startsWith(QStringLiteral("Data  Venda..: ")));
    // The 03 is not the number of rows, which is seven here: pedido() leaves the order's own count
    // at 3. The first due date is 30 days after 01/12/2026.
    EXPECT_EQ(linha(doc, 1, 63).mid(49), QStringLiteral("  000901   01/03       10,00  31/12/2026-Qui"));
    EXPECT_EQ(linha(doc, 1, 65).mid(51, 6), QStringLiteral("000903"));
    EXPECT_EQ(linha(doc, 2, 2).mid(51, 6), QStringLiteral("000904"));
    EXPECT_EQ(linha(doc, 2, 5).mid(51, 6), QStringLiteral("000907"));
    EXPECT_EQ(linha(doc, 2, 6).mid(49), QStringLiteral("+--------+-------+----------------------------+"));
    EXPECT_TRUE(linha(doc, 2, 10).contains(QStringLiteral("Assinatura do Cliente")));
}

TEST(StandardOrderPrint, ThePdfKeepsTheCharactersInTheirColumns)
{
    // The check needs an outside program, so it is skipped where that program is not installed.
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (pdftotext.isEmpty())
        GTEST_SKIP() << "pdftotext not installed";
    TextReport rel;
    const ReportDocument &doc = imprimir(rel, ComponentePedido::PEDIDO, &EmitirPedido, pedido(3));
    // The folder and the PDF in it are deleted when this object goes out of scope.
    QTemporaryDir pasta;
    const QString pdf = pasta.filePath(QStringLiteral("pedido.pdf"));
    ASSERT_TRUE(ExportarPDF(doc, pdf));
    QProcess p;
    // -layout keeps the text at its place on the page, without which columns could not be
    // compared, and the final dash sends it to standard output.
    p.start(pdftotext, {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    // Also false when the program did not start, so the output is read only after a finished run.
    ASSERT_TRUE(p.waitForFinished(30000));
    const QStringList lidas = QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\n'));
    // the grid and a row, read back as they were laid: the bars stand in the same columns
    auto comeco = [&](const QString &inicio) {
        // Matches on the trimmed line but returns it untrimmed, since the leading blanks are
        // needed to measure columns. With no match it returns an empty string, which the ASSERTs
        // below catch.
        for (const QString &l : lidas)
            if (l.trimmed().startsWith(inicio))
                return l;
        return QString();
    };
    const QString titulo = comeco(QStringLiteral("|Item|"));
    const QString item = comeco(QStringLiteral("|001"));
    ASSERT_FALSE(titulo.isEmpty());
    ASSERT_FALSE(item.isEmpty());
    // The tool may put a margin before the grid, so columns are counted from the first bar of the
    // title row and not from the start of the line.
    const int base = int(titulo.indexOf(QLatin1Char('|')));
    EXPECT_EQ(item.indexOf(QLatin1Char('|')), base);
    // simplified() folds runs of blanks into one, so this compares the wording of the titles
    // alone; the positions are checked next.
    EXPECT_EQ(titulo.mid(base).simplified(),
              QStringLiteral("|Item|Código|Quant |MED |Descrição |Marca | Valor | Total |"));
    // Offsets from the left bar, which is 0; 95 is the right edge of the 96-column grid. The rule
    // also has a crossing at 12, but an item row has blanks there between the product code and the
    // quantity.
    for (int coluna : {5, 26, 83, 95})
        EXPECT_EQ(item.mid(base + coluna, 1), QStringLiteral("|")) << coluna;
    EXPECT_EQ(item.mid(base + 1, 3), QStringLiteral("001"));
    EXPECT_EQ(item.mid(base + 27, 11), QStringLiteral("PRODUTO 001"));
    // The net total of the item: (10 - 1) x 2 = 18.
    EXPECT_EQ(item.mid(base + 85, 10).trimmed(), QStringLiteral("18,00"));
}

// ---------------------------------------------------------------- statement

TEST(CustomerStatementPrint, DaysLateAndInterest)
{
    // A fixed date is passed in as today, so the days late are the same on any run.
    const QDate hoje(2026, 12, 10);
    struct Caso {
        QDate vencimento;
        const char *aberto, *juro, *desconto;
        int dias;
        const char *juros, *total;
    } casos[] = {
        {hoje, "100", "0.5", "0", 0, "0", "100"},
        {hoje.addDays(5), "100", "0.5", "0", -5, "0", "100"},
        {hoje.addDays(-10), "100", "0.5", "0", 10, "5", "105"},
        {hoje.addDays(-10), "100", "0.5", "2", 10, "5", "103"},
        {hoje, "50", "1", "5", 0, "0", "45"},
    };
    // The rate is a percentage per day on the open value: 100 x 0.5% x 10 days = 5. The total adds
    // the interest and takes off the discount, as in 100 + 5 - 2 = 103. An instalment due in five
    // days counts -5 days late but earns no negative interest, and the discount counts with or
    // without delay, as in 50 - 5 = 45.
    for (const Caso &c : casos) {
        FaturaExtrato f;
        f.vencimento = c.vencimento;
        f.aberto = dec(c.aberto);
        f.juroMora = dec(c.juro);
        f.valorDesconto = dec(c.desconto);
        const JuroExtrato j = CalcularJuroExtrato(f, hoje);
        EXPECT_EQ(j.diasAtraso, c.dias);
        EXPECT_EQ(j.juros, dec(c.juros)) << c.dias;
        EXPECT_EQ(j.total, dec(c.total)) << c.dias;
    }
}

TEST(CustomerStatementPrint, SixtyInstalmentsGoOnFromLine2OfPage2)
{
    const QDate hoje(2026, 12, 10);
    // pedido(), which sets this global for other tests, is not called here. Setting it keeps the
    // page from depending on which test ran before.
    EmpresaFantasia = QStringLiteral("LOJA TESTE");
    DadosExtrato d;
    d.cliente = 10;
    d.razao = QStringLiteral("MERCADO BOM LTDA");
    for (int i = 1; i <= 60; ++i) {
        FaturaExtrato f;
        f.fatura = 1000 + i;
        f.nomeEspecie = QStringLiteral("BOLETO");
        f.parcela = QStringLiteral("%1/60").arg(i);
        // One instalment ten days late, one due in five days and the rest due today, so the first
        // two rows show both signs of the delay.
        f.vencimento = hoje.addDays(i == 1 ? -10 : i == 2 ? 5 : 0);
        f.aberto = dec("100");
        f.juroMora = dec("0.5");
        d.faturas.push_back(f);
    }
    // A single cheque, so that the golden also holds the part of the statement that lists them.
    ChequeExtratoPedido ch;
    ch.codigo = 7;
    ch.banco = 1;
    ch.nomeBanco = QStringLiteral("BANCO DO BRASIL");
    ch.cheque = QStringLiteral("000123");
    ch.vencimento = hoje;
    ch.valor = dec("250");
    ch.titular = QStringLiteral("MERCADO BOM LTDA");
    d.cheques.push_back(ch);
    TextReport rel;
    // Done by hand because imprimir() takes only layouts that work on order rows, while the
    // statement has its own rows and a date.
    ConfigurarComponentePedido(rel, ComponentePedido::EXTRATO);
    EstadoImpressaoPedido estado;
    ExtratoFinanceiro(rel, estado, d, hoje);
    const ReportDocument &doc = rel.Documento();
    golden_impressao::conferir(doc, "extrato_60");
    EXPECT_EQ(doc.settings.OpcoesPreview.CaptionPreview, QStringLiteral("Extrato de Contas a Receber"));
    EXPECT_TRUE(linha(doc, 1, 9).startsWith(QStringLiteral("   1001  BOLETO      1/60 30/11/2026")));
    EXPECT_TRUE(linha(doc, 1, 10).contains(QStringLiteral("   -5")));
    EXPECT_TRUE(linha(doc, 1, 63).startsWith(QStringLiteral("   1055")));
    EXPECT_TRUE(linha(doc, 2, 2).startsWith(QStringLiteral("   1056")));
    EXPECT_TRUE(linha(doc, 2, 6).startsWith(QStringLiteral("   1060")));
    EXPECT_EQ(linha(doc, 2, 7), QString(95, QLatin1Char('-')));
    EXPECT_TRUE(linha(doc, 2, 8).startsWith(QStringLiteral("  60 FATURAS")));
}

// ---------------------------------------------------------------- promissory note

TEST(PromissoryNotePrint, DueDateFromThePlansIntervals)
{
    const QDate emissao(2026, 12, 1);
    struct Caso {
        int parcelas;
        const char *intervalos;
        int dias; // -1: refused
    } casos[] = {
        {3, "30-60-90", 90}, {1, "30-60-90", 30}, {5, "30-60-90", 90}, {0, "30", 30},
        {4, "28-35", 35},    {2, "30--60", -1},   {1, "", -1},         {1, "30-abc", -1},
    };
    // The number of instalments picks the interval that dates the note: 3 of 30-60-90 gives 90
    // days and 1 gives 30. A count past the end takes the last interval (5 gives 90), and 0 with a
    // single interval takes that one. The whole text has to be readable: 30-abc is refused for one
    // instalment even though its first interval is a number.
    for (const Caso &c : casos) {
        const auto v = VencimentoNotaPromissoria(emissao, c.parcelas, QString::fromLatin1(c.intervalos));
        if (c.dias < 0)
            EXPECT_FALSE(v.has_value()) << c.intervalos;
        else
            EXPECT_EQ(v, emissao.addDays(c.dias)) << c.intervalos << " " << c.parcelas;
    }
}

TEST(PromissoryNotePrint, TheNoteIsFramedInLinesOf88)
{
    DadosPedidoImpressao d = pedido(1);
    // Replaces the sample's 18,00 with a value that has thousands and cents, so that the thousands
    // dot and the longer wording are exercised.
    d.pedido.total = dec("1234.56");
    TextReport rel;
    ConfigurarComponentePedido(rel, ComponentePedido::NP);
    EstadoImpressaoPedido estado;
    // The due date is worked out by the caller and handed in. The last argument is the real
    // current date, which the golden masks.
    NotaPromissoria(rel, estado, d, QDate(2027, 3, 1), QDate::currentDate());
    const ReportDocument &doc = rel.Documento();
    golden_impressao::conferir(doc, "nota_promissoria");
    ASSERT_EQ(doc.pageCount(), 1);
    EXPECT_EQ(doc.settings.TamanhoQteLinhas, 24);
    // Counts the cells of the line, so a value that pushed the right border out, or left it short,
    // would show here.
    for (int n = 3; n <= 23; ++n)
        EXPECT_EQ(doc.pages[0].line(n).size(), 88u) << n;
    // From column 64 to the border, 25 characters. The amount is filled on the left with asterisks
    // to ten places: 1.234,56 has eight, so two are added.
    EXPECT_EQ(linha(doc, 1, 5).mid(63), QStringLiteral("Valor   R$: **1.234,56  |"));
    EXPECT_EQ(linha(doc, 1, 4).mid(63), QStringLiteral("Vencimento: 01/03/2027  |"));
    EXPECT_TRUE(linha(doc, 1, 12).startsWith(QStringLiteral("| OU A SUA ORDEM,UM MIL, DUZENTOS E TRINTA E QUATRO REAIS")));
    // The amount in words is over by this line, and the room left is filled with asterisks.
    EXPECT_TRUE(linha(doc, 1, 13).startsWith(QStringLiteral("| *****")));
}

// ---------------------------------------------------------------- viability

TEST(SaleViabilityPrint, TotalsAndTheGrid)
{
    DadosPedidoImpressao d = pedido(1);
    TextReport rel;
    const ReportDocument &doc = imprimir(rel, ComponentePedido::ORCAMENTO, &ViabilidadeVenda, d);
    golden_impressao::conferir(doc, "viabilidade");
    // the three totals right-aligned on column 41
    auto total = [](const char *rotulo, const char *valor) {
        // Label padded to 31 and value right-aligned in 10 make the 41 columns. A value out of
        // line by one blank fails the comparison.
        return QString::fromLatin1(rotulo).leftJustified(31) + QString::fromLatin1(valor).rightJustified(10);
    };
    // For two units: net sales 9 x 2 = 18, cost 6 x 2 = 12, and the profit is the 6 between them.
    EXPECT_EQ(linha(doc, 1, 16), total("TOTAL DE PRODUTOS....:", "18,00"));
    EXPECT_EQ(linha(doc, 1, 17), total("TOTAL DE CUSTOS.......:", "12,00"));
    EXPECT_EQ(linha(doc, 1, 18), total("LUCRO LIQUIDO.........:", "6,00"));

    // each value stands inside its cell: the bars of the grid stay where the rule has them
    const QString regra = linha(doc, 1, 11);
    const QString row = linha(doc, 1, 12);
    ASSERT_EQ(row.size(), regra.size());
    // Holds in both directions: a bar under each crossing of the rule and none anywhere else, so a
    // value that is too wide for its cell is caught.
    for (int i = 0; i < regra.size(); ++i)
        EXPECT_EQ(row[i] == QLatin1Char('|'), regra[i] == QLatin1Char('+')) << i;
    // The row starts with a bar, so section 0 is the empty text before it and the cells count from
    // 1.
    EXPECT_EQ(row.section(QLatin1Char('|'), 1, 1), QStringLiteral("0000101"));
    EXPECT_EQ(row.section(QLatin1Char('|'), 2, 2).trimmed(), QStringLiteral("2,000"));
    EXPECT_EQ(row.section(QLatin1Char('|'), 6, 6).trimmed(), QStringLiteral("6,00"));
    EXPECT_EQ(row.section(QLatin1Char('|'), 8, 8).trimmed(), QStringLiteral("10,00%"));
    EXPECT_EQ(row.section(QLatin1Char('|'), 9, 9).trimmed(), QStringLiteral("18,00"));

    // a cost above the net price: the profit keeps its sign
    d.itens[0].custo = dec("12.5");
    // A second report, so that doc still refers to the first document.
    TextReport outro;
    const ReportDocument &neg = imprimir(outro, ComponentePedido::ORCAMENTO, &ViabilidadeVenda, d);
    EXPECT_EQ(linha(neg, 1, 18), total("LUCRO LIQUIDO.........:", "-7,00"));
}

TEST(SaleViabilityPrint, FiftyOneItemsBreakAfterTheFiftieth)
{
    TextReport rel;
    const ReportDocument &doc = imprimir(rel, ComponentePedido::ORCAMENTO, &ViabilidadeVenda, pedido(51));
    const QString regra = linha(doc, 1, 11);
    EXPECT_TRUE(linha(doc, 1, 61).startsWith(QStringLiteral("|0000150|")));
    EXPECT_EQ(linha(doc, 1, 62), regra);
    EXPECT_EQ(linha(doc, 1, 63), QStringLiteral("Continuação na próxima pagina..."));
    // Page 2 repeats the rule without the heading, then carries the last item and closes.
    EXPECT_EQ(linha(doc, 2, 2), regra);
    EXPECT_TRUE(linha(doc, 2, 3).startsWith(QStringLiteral("|0000151|")));
    EXPECT_EQ(linha(doc, 2, 4), regra);
}

// ---------------------------------------------------------------- bar codes

TEST(BarcodeOrderPrint, FiftyItemsOnLines14To63AndTheRestAfterARule)
{
    DadosPedidoImpressao d = pedido(51);
    // The dash and the dot have to disappear in print: the line below expects the bare digits
    // 789100010001.
    d.itens[0].ean13 = QStringLiteral("789-1000.10001");
    TextReport rel;
    const ReportDocument &doc = imprimir(rel, ComponentePedido::PEDIDO, &EmitirPedidoEAN13, d);
    EXPECT_EQ(linha(doc, 1, 14).left(24), QStringLiteral(" 01 000101  789100010001"));
    EXPECT_TRUE(linha(doc, 1, 63).startsWith(QStringLiteral(" 50 000150")));
    EXPECT_EQ(linha(doc, 1, 64), QString());
    EXPECT_EQ(linha(doc, 2, 2), linha(doc, 1, 11));
    EXPECT_TRUE(linha(doc, 2, 3).startsWith(QStringLiteral(" 51 000151")));
}

TEST(BarcodeOrderPrint, AnOrderNotApprovedHasAnEmptyBox)
{
    // Zero instalments give an empty list, and N stands for an order that is not approved.
    DadosPedidoImpressao d = pedido(3, 0);
    d.pedido.situacao = QStringLiteral("N");
    d.pedido.anotacao = QStringLiteral("ENTREGAR PELA MANHA");
    TextReport rel;
    const ReportDocument &doc = imprimir(rel, ComponentePedido::PEDIDO, &EmitirPedidoEAN13, d);
    golden_impressao::conferir(doc, "pedido_ean13");
    // heading rule, titles, rule, and the closing rule right below
    const QString regra = QStringLiteral("    +---------+-------+-------+--------+-----------+-----------+-----------+----------------+");
    EXPECT_EQ(linha(doc, 1, 23), regra);
    EXPECT_EQ(linha(doc, 1, 25), regra);
    // With no instalments the closing rule follows the one under the titles directly, with no
    // blank row between them.
    EXPECT_EQ(linha(doc, 1, 26), regra);
}

// ---------------------------------------------------------------- the five variants

TEST(OrderLayoutVariants, GoldenPages)
{
    // One row for each layout function, with the component it is configured for and the number of
    // items. The medicine order gets 30 items because 29 fill a page, so its golden also holds a
    // second one.
    const struct {
        const char *golden;
        ComponentePedido componente;
        Layout layout;
        int itens;
    } casos[] = {
        {"pedido_sem_cabecalho", ComponentePedido::PEDRESUMIDO, &PedidoModeloSemCabecalho, 4},
        {"pedido_medicamento", ComponentePedido::MEDICAMENTO, &PedidoMedicamento, 30},
        {"pedido_razao_item", ComponentePedido::PEDIDO, &EmitirPedidoRazaoOrdenadoItem, 3},
        {"pedido_razao_marca", ComponentePedido::PEDIDO, &EmitirPedidoRazaoOrdenadoMarca, 3},
        {"orcamento", ComponentePedido::ORCAMENTO, &EmitirOrcamento, 3},
        {"pronta_entrega", ComponentePedido::ORCAMENTO, &ImprimirProntaEntrega, 3},
        {"pedido_fabrica", ComponentePedido::PEDIDO, &PedidoModeloFabrica, 3},
        {"pedido_proposta", ComponentePedido::PEDIDO, &PedidoProposta, 3},
        {"pedido_cupom", ComponentePedido::CUPOM, &PedidoModeloCupom, 3},
        {"pedido_ii", ComponentePedido::PEDIDO, &EmitirPedidoII, 3},
    };
    for (const auto &c : casos) {
        DadosPedidoImpressao d = pedido(c.itens);
        // The note and the tax fields are set for all the layouts, so that those which print them
        // have something to show. Only the first item is changed, which leaves taxed and untaxed
        // items side by side.
        d.pedido.anotacao = QStringLiteral("RUA DA ENTREGA, 10");
        d.itens[0].substituicao = true;
        d.itens[0].icms = dec("18");
        TextReport rel;
        // The ASSERTs inside conferir() leave only that function, so a layout that differs does
        // not keep the others from being compared.
        golden_impressao::conferir(imprimir(rel, c.componente, c.layout, d), c.golden);
    }
}

TEST(OrderLayoutVariants, PageRules)
{
    // the ledger order of 2 items takes half a page
    TextReport razao, razao3;
    // The page length is set by the layout from the number of items: 33 lines for two, the full 66
    // for three.
    imprimir(razao, ComponentePedido::PEDIDO, &EmitirPedidoRazaoOrdenadoItem, pedido(2));
    EXPECT_EQ(razao.TamanhoQteLinhas, 33);
    imprimir(razao3, ComponentePedido::PEDIDO, &EmitirPedidoRazaoOrdenadoItem, pedido(3));
    EXPECT_EQ(razao3.TamanhoQteLinhas, 66);
    // the medicine order holds 29 items a page, the second page its own sums
    TextReport m29, m30;
    EXPECT_EQ(imprimir(m29, ComponentePedido::MEDICAMENTO, &PedidoMedicamento, pedido(29)).pageCount(), 1);
    const ReportDocument &doc = imprimir(m30, ComponentePedido::MEDICAMENTO, &PedidoMedicamento, pedido(30));
    ASSERT_EQ(doc.pageCount(), 2);
    // Page 2 holds item 30 alone: 10 x 2 = 20 before discount. The sum of the whole order would be
    // 600.
    EXPECT_TRUE(linha(doc, 2, 45).endsWith(QStringLiteral("TOTAL BRUTO    R$:      20,00   |")));
    // pedido() sets no tax on its items, so the sum is zero.
    EXPECT_TRUE(linha(doc, 2, 47).endsWith(QStringLiteral("TOTAL ICMS     R$:       0,00   |")));
    // the order without letterhead repeats its customer header on every page
    TextReport sem;
    const ReportDocument &s = imprimir(sem, ComponentePedido::PEDRESUMIDO, &PedidoModeloSemCabecalho, pedido(60));
    // An ASSERT because the lines of page 2 are read next.
    ASSERT_GE(s.pageCount(), 2);
    EXPECT_EQ(linha(s, 2, 2), linha(s, 1, 2));
    EXPECT_TRUE(linha(s, 2, 11).startsWith(QStringLiteral("|55|")));
}

// ---------------------------------------------------------------- letters

TEST(LetterPrints, ProposalModulesMoveTheTotalAndTheNotes)
{
    // The proposal takes its own data, not order rows. The amount and the validity are texts here
    // and appear on the page as given.
    DadosProposta d;
    d.empresaFantasia = QStringLiteral("LOJA TESTE");
    d.empresaCidade = QStringLiteral("CURITIBA");
    d.clienteRazao = QStringLiteral("MERCADO BOM LTDA");
    d.att = QStringLiteral("SR. CARLOS");
    d.assunto = QStringLiteral("Proposta para implantação de sistema");
    d.valor = QStringLiteral("5.000,00");
    d.validade = QStringLiteral("7");
    d.observacoes = {QStringLiteral("PRIMEIRA NOTA"), QStringLiteral("SEGUNDA NOTA")};
    // Today's date, because the golden masks just that one; a fixed date would be written out in
    // full.
    d.hoje = QDate::currentDate();
    d.modulos[ModEscrita] = true;
    TextReport rel;
    EmitirProposta(rel, d);
    const ReportDocument &doc = rel.Documento();
    golden_impressao::conferir(doc, "proposta_escrita");
    EXPECT_EQ(linha(doc, 2, 17).trimmed(), QStringLiteral("SISTEMA DE ESCRITA FISCAL(ENTRADA E SAIDA DE NOTAS FISCAIS)"));
    EXPECT_EQ(linha(doc, 2, 18).trimmed(), QStringLiteral("Apuração de ICMS para entrega mensal de SPED Fiscal"));
    EXPECT_EQ(linha(doc, 2, 31), QStringLiteral("TOTAL DA PROPOSTA R$:5.000,00"));
    EXPECT_EQ(linha(doc, 2, 33), QStringLiteral("ANOTAÇÕES"));
    EXPECT_EQ(linha(doc, 2, 34).trimmed(), QStringLiteral("PRIMEIRA NOTA"));
    EXPECT_EQ(linha(doc, 2, 38), QStringLiteral("ESTA PROPOSTA TEM VALIDADE DE 7 DIAS"));

    d.modulos[ModEscrita] = false;
    TextReport nenhum;
    EmitirProposta(nenhum, d);
    EXPECT_EQ(linha(nenhum.Documento(), 2, 29), QStringLiteral("TOTAL DA PROPOSTA R$:5.000,00"));
}

TEST(LetterPrints, ContractFeeAndDueDayAndTheClosingTerm)
{
    // The amount is right-aligned, and its wording is filled up with asterisks before the closing
    // parenthesis. The four leading blanks are part of the returned text.
    EXPECT_EQ(LinhaMensalidadeContrato(dec("150")),
              QStringLiteral("    mensalidade do valor R$:   150,00 (CENTO E CINQUENTA REAIS************************)"));
    DadosContrato d;
    d.empresaFantasia = QStringLiteral("LOJA TESTE");
    d.empresaEndereco = QStringLiteral("RUA A");
    d.empresaCnpj = QStringLiteral("11.222.333/0001-81");
    d.empresaCidade = QStringLiteral("CURITIBA");
    d.empresaUf = QStringLiteral("PR");
    d.clienteRazao = QStringLiteral("MERCADO BOM LTDA");
    d.clienteFantasia = QStringLiteral("MERCADO BOM");
    d.clienteEndereco = QStringLiteral("RUA B");
    d.clienteCidade = QStringLiteral("CURITIBA");
    d.clienteUf = QStringLiteral("PR");
    d.clienteCnpj = QStringLiteral("22.333.444/0001-05");
    d.clienteInscricao = QStringLiteral("9012345");
    d.valorMensal = dec("150");
    // A single digit, to show that the page pads it: the clause reads 05.
    d.diaVencimento = 5;
    d.hoje = QDate::currentDate();
    TextReport rel;
    EmitirContrato(rel, d);
    const ReportDocument &doc = rel.Documento();
    golden_impressao::conferir(doc, "contrato");
    ASSERT_EQ(doc.pageCount(), 3);
    // The page adds a margin of four blanks before the text, which already begins with four of its
    // own; mid(4) removes the margin alone.
    EXPECT_EQ(linha(doc, 1, 61).mid(4), LinhaMensalidadeContrato(dec("150")));
    EXPECT_TRUE(linha(doc, 1, 62).mid(4).startsWith(QStringLiteral("com vencimento todo dia 05 ")));
    TextReport termo;
    // The closing term is written from the same data as the contract, but on its own report, so
    // the contract's pages stay available through doc.
    TermoEncerramento(termo, d);
    golden_impressao::conferir(termo.Documento(), "termo_encerramento");
    EXPECT_EQ(linha(termo.Documento(), 1, 18).trimmed(), QStringLiteral("Contratante: MERCADO BOM LTDA"));
}
