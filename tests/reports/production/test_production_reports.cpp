// The production reports on a database of two companies: the production of
// a period with its cost, the raw-material movement of a group, and the
// printing plant's rewinder, printer-operator and waste reports.
#include "reports/production/plant_operator_reports.h"
#include "reports/production/production_reports.h"

#include "core/report/report_page.h"

#include "production_fixture.h"

#include <gtest/gtest.h>

namespace {

// Runs each production report over rows chosen to sit just inside or just outside its filters, and
// compares the printed lines with figures worked out by hand. The pure waste arithmetic is checked
// first without a database; the other cases write their rows through the fixture, run the report
// and read the resulting text lines. Fixed line indexes check the layout, while searches by text
// check content whose position does not matter. The reports do not share one rule for dates or
// approval, so each case fixes the rule of its own report.
Decimal N(const char *t) { return Decimal::fromString(QString::fromLatin1(t)); }

// the lines that hold `trecho`, each with its runs of blanks made one
QStringList Compactas(const QStringList &linhas, const QString &trecho)
{
    QStringList r;
    for (const QString &l : LinhasCom(linhas, trecho))
        r << l.simplified();
    return r;
}

TEST(PlantWaste, AreaAndValueOfAStrip)
{
    // Width is in millimetres and length in metres, so the area is width x length / 1000: 250 x
    // 100 / 1000 = 25 m2, and at 2.00 that is 50.00. In the second row 330 x 15 / 1000 = 4.95 and
    // 4.95 x 1.10 = 5.445, a tie that goes to the even cent, 5.44, where rounding half up would
    // give 5.45.
    const struct {
        const char *largura, *comprimento, *preco, *m2, *valor;
    } casos[] = {
        {"250", "100", "2.00", "25", "50.00"},
        {"330", "15", "1.10", "4.95", "5.44"},  // 5,445 to the even cent
        {"0", "100", "2.00", "0", "0.00"},
        {"1000", "0.5", "3", "0.5", "1.50"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.largura);
        EXPECT_EQ(reloficina::AreaM2(N(c.largura), N(c.comprimento)), N(c.m2));
        EXPECT_EQ(reloficina::ValorDescarte(N(c.largura), N(c.comprimento), N(c.preco)), N(c.valor));
    }
}

class ProductionReports : public ProducaoDbTest
{
};

// A lot counts by its approval date, not by the day it was made. Lots 1 and 2 qualify and are
// summed into one line for product 100; lots 3, 4 and 5 each miss a single condition.
TEST_F(ProductionReports, ProductionOfTheLotsApprovedInThePeriodOncePerProduct)
{
    // The third decimal of the cost is there to show when rounding happens.
    produto(1, 100, QStringLiteral("ETIQUETA A"), {{"PRECO_CUSTO", D("2.005")}});
    produto(2, 100, QStringLiteral("ETIQUETA A"), {{"PRECO_CUSTO", D("9")}}); // the other company's row
    lote(1, QDate(2026, 2, 20), QDate(2026, 3, 2), 100, "10");                // made before, approved in the period
    lote(2, QDate(2026, 3, 5), QDate(2026, 3, 6), 100, "5");
    lote(3, QDate(2026, 3, 5), QDate(2026, 4, 1), 100, "7");                  // approved after
    lote(4, QDate(2026, 3, 5), QDate(2026, 3, 6), 100, "8", 1, "N");          // not approved
    lote(5, QDate(2026, 3, 5), QDate(2026, 3, 6), 100, "9", 2);               // the other company's
    lote(6, QDate(2026, 3, 5), QDate(2026, 3, 6), 300, "4");                  // not registered here
    RelProducao r;
    const QStringList l = rodar(r);
    EXPECT_EQ(l.at(2).left(60).trimmed(), QStringLiteral("RELATORIO PRODUCAO NO PERIODO 01/03/2026 A 31/03/2026"));
    // 10 + 5 = 15 units, and 15 x 2.005 = 30.075, printed as 30,08. Rounding the unit cost first
    // would give 30,00 or 30,15, and the other company's cost of 9 would give 135,00.
    EXPECT_EQ(l.at(6).simplified(), QStringLiteral("100 ETIQUETA A UN 15 30,08"));
    // Product 300 has no row in PRODUTO, yet its lot must stay in the report: description and unit
    // are blank and the cost is zero. A join that demands the product would lose the line.
    EXPECT_EQ(l.at(7).simplified(), QStringLiteral("300 4 0,00"));
    EXPECT_TRUE(l.at(8).startsWith(QStringLiteral("-----")));
    EXPECT_EQ(l.at(10).simplified(), QStringLiteral("CUSTO TOTAL R$: 30,08"));
}

// The columns are opening balance, purchases, consumption and closing balance. Consumption is the
// lot quantity times the recipe quantity.
TEST_F(ProductionReports, RawMaterialMovementWithConsumptionBeforeAndInThePeriod)
{
    materia(50, "PAPEL COUCHE", "1.50");
    materia(51, "ADESIVO", "3");
    produto(1, 100, QStringLiteral("ETIQUETA A"));
    produto(1, 101, QStringLiteral("ETIQUETA B"));
    composicao(100, 50, "2");
    composicao(101, 50, "0.5");
    composicao(100, 50, "7", 2); // the other company's recipe
    compra(1, QDate(2026, 2, 1), 50, "100");
    compra(2, QDate(2026, 3, 3), 50, "40");
    compra(3, QDate(2026, 3, 3), 50, "1000", 2);      // the other company's
    compra(4, QDate(2026, 3, 3), 50, "500", 1, "N");  // not confirmed
    // Made in February and approved in March, this lot counts as consumption before the period:
    // here the day of making decides, unlike in the production report above.
    lote(1, QDate(2026, 2, 10), QDate(2026, 3, 2), 100, "10"); // consumed before: 20
    lote(2, QDate(2026, 3, 5), QDate(2026, 3, 6), 100, "3");   // 6
    lote(3, QDate(2026, 3, 6), QDate(2026, 3, 7), 101, "4");   // 2
    lote(4, QDate(2026, 3, 6), QDate(2026, 3, 7), 100, "50", 2);
    RelEstoqueMP r;
    const QStringList l = rodar(r, {{QStringLiteral("GRUPO"), QString::number(kGrupoMP)}});
    EXPECT_EQ(l.at(3).trimmed(), QStringLiteral("GRUPO :05-MATERIA PRIMA"));
    // one line a material of the working company, by description
    const QStringList corpo = {l.at(8).simplified(), l.at(9).simplified()};
    // A material without any movement is still listed, with zeros. The description is filled with
    // dots to 30 characters: 7 letters and 23 dots here, 12 and 18 on the next line.
    EXPECT_EQ(corpo.at(0), QStringLiteral("51 ADESIVO") + QString(23, u'.') + QStringLiteral(" 0,000 0,000 0,000 0,000"));
    // Opening 100 - 10 x 2 = 80, purchases 40, consumption 3 x 2 + 4 x 0.5 = 8, closing 80 + 40 -
    // 8 = 112.
    EXPECT_EQ(corpo.at(1),
              QStringLiteral("50 PAPEL COUCHE") + QString(18, u'.') + QStringLiteral(" 80,000 40,000 8,000 112,000"));
    // The parts of the opening balance are asked for by material code, because the printed 80
    // alone would not show which of them was wrong.
    EXPECT_EQ(r.EntradaAnterior(50), N("100"));
    EXPECT_EQ(r.ProducaoAnterior(50), N("20"));
    EXPECT_EQ(r.ProducaoPeriodo(50), N("8"));
    EXPECT_TRUE(l.at(10).startsWith(QStringLiteral("-----")));
    // 8 consumed x 1.50 of cost = 12,00.
    EXPECT_EQ(l.at(11).trimmed(), QStringLiteral("12,00")) << "the value of the period's consumption";

    RelEstoqueMP semGrupo;
    // A group that is not a number must stop the report with an error instead of printing an empty
    // movement.
    EXPECT_THROW(rodar(semGrupo, {{QStringLiteral("GRUPO"), QStringLiteral("x")}}), TextReportError);
}

TEST_F(ProductionReports, RewinderByTheDateOfItsRowsWithTotals)
{
    produto(1, 100, QStringLiteral("ETIQUETA A"));
    produto(2, 100, QStringLiteral("OUTRA"));
    // The order itself is dated before the period, yet its lines are printed: the period applies
    // to the date of the rewinding rows.
    op(1, 100, {{"DATA", QDate(2026, 2, 27)}});
    // Rewinding rows carry no company, so order 2 has to be ruled out through the company of the
    // order.
    op(2, 100, {{"EMPRESA", 2}});
    rebobinagem(1, 1, QDate(2026, 3, 2), "3", "1500.5");
    rebobinagem(1, 1, QDate(2026, 2, 28), "9", "9");      // before the period
    rebobinagem(1, 2, QDate(2026, 3, 2), "9", "9");       // another rewinder
    rebobinagem(2, 1, QDate(2026, 3, 2), "9", "9");       // the other company's order
    rebobinagem(1, 1, QDate(2026, 3, 4), "2", "700");
    RelProducaoRebobinador r;
    const QStringList l = rodar(r, {{QStringLiteral("REBOBINADOR"), QStringLiteral("1")}});
    EXPECT_EQ(l.at(3).trimmed(), QStringLiteral("REBOBINADOR :001-SILVIO"));
    // The date printed is the order's, 27/02/2026, and each rewinding row keeps a line of its own.
    // Metres are shown without decimals, so 1500.5 appears as 1500.
    EXPECT_EQ(Compactas(l, QStringLiteral("ETIQUETA A")),
              QStringList({QStringLiteral("0000001 27/02/2026 00010MERCADO BOM") + QString(29, u'.')
                               + QStringLiteral(" 000100 ETIQUETA A") + QString(30, u'.') + QStringLiteral(" 3 1500"),
                           QStringLiteral("0000001 27/02/2026 00010MERCADO BOM") + QString(29, u'.')
                               + QStringLiteral(" 000100 ETIQUETA A") + QString(30, u'.') + QStringLiteral(" 2 700")}));
    // 3 + 2 = 5 rolls; a row let in by mistake would add 9.
    EXPECT_EQ(Compactas(l, QStringLiteral("Registro(s)")), QStringList{QStringLiteral("2 Registro(s) Quantidade de Rolos 5")});
    // 1500.5 + 700 = 2200.5 metres, shown without decimals and here with a thousands point.
    EXPECT_EQ(Compactas(l, QStringLiteral("Total Metros Linear")), QStringList{QStringLiteral("Total Metros Linear 2.200")});
}

TEST_F(ProductionReports, PrinterOperatorLinesOfAnOrderStandTogether)
{
    produto(1, 100, QStringLiteral("ETIQUETA A"));
    materia(50, "PAPEL COUCHE", "1");
    materia(51, "ADESIVO", "1");
    op(1, 100, {{"SITUACAO", "N"}}); // any situation
    // Items 1 and 2 use the same material in the same order and must come out as one line; item 3
    // is another material and gets its own.
    almoxarifado(1, 1, 50, {{"METRO_RODADO", 300}, {"LARGURA", 250}, {"QUANTIDADE", 2}, {"COMPRIMENTO", 100}});
    almoxarifado(1, 2, 50, {{"METRO_RODADO", 200}, {"LARGURA", 250}, {"QUANTIDADE", 1}, {"COMPRIMENTO", 100}});
    almoxarifado(1, 3, 51, {{"METRO_RODADO", 10}, {"LARGURA", 100}, {"QUANTIDADE", 1}, {"COMPRIMENTO", D("12.345")}});
    // The rolls come from the rewinding rows, whoever the rewinder is, and are printed on the line
    // of the product made, apart from the materials.
    rebobinagem(1, 1, QDate(2026, 3, 11), "4", "400");
    rebobinagem(1, 2, QDate(2026, 3, 12), "6", "600");
    op(2, 100, {{"IMPRESSOR", 2}});
    almoxarifado(2, 1, 50, {{"METRO_RODADO", 999}});
    RelProducaoImpressor r;
    const QStringList l = rodar(r, {{QStringLiteral("IMPRESSOR"), QStringLiteral("1")}});
    EXPECT_EQ(l.at(3).trimmed(), QStringLiteral("IMPRESSOR :001-PAULO"));
    QStringList corpo;
    // The three lines of order 1 must follow one another directly below the heading, materials
    // first and then the product.
    for (int i = 8; i < 11; ++i)
        corpo << l.at(i).simplified();
    // Metres 300 + 200 = 500. Area is width x quantity x length / 1000: 250 x 2 x 100 / 1000 = 50
    // plus 250 x 1 x 100 / 1000 = 25 gives 75,000. For the adhesive, 100 x 1 x 12.345 / 1000 =
    // 1.2345 is printed as 1,234.
    EXPECT_EQ(corpo, QStringList({QStringLiteral("0000001 10/03/2026 000050-PAPEL COUCHE") + QString(38, u'.')
                                      + QStringLiteral(" 500 0 75,000"),
                                  QStringLiteral("0000001 10/03/2026 000051-ADESIVO") + QString(43, u'.')
                                      + QStringLiteral(" 10 0 1,234"),
                                  QStringLiteral("0000001 10/03/2026 000100-ETIQUETA A") + QString(40, u'.')
                                      + QStringLiteral(" 0 10 0,000")}));
    EXPECT_TRUE(l.at(11).startsWith(QStringLiteral("-----")));
    EXPECT_EQ(l.at(12).trimmed(), QStringLiteral("3 Registro(s)"));
    // 500 + 10 metres; the 999 of order 2 belongs to printer 2 and stays out.
    EXPECT_EQ(l.at(13).simplified(), QStringLiteral("Total Metros Linear 510"));
    EXPECT_EQ(l.at(14).simplified(), QStringLiteral("Quantidade Rolos 10"));
    EXPECT_EQ(l.at(15).simplified(), QStringLiteral("Total M2 76,234"));
}

TEST_F(ProductionReports, WasteOfApprovedOrdersKeepsEqualSetUpRows)
{
    produto(1, 100, QStringLiteral("ETIQUETA A"));
    // Cost 1 and purchase price 2.00 differ on purpose: waste is valued at the purchase price.
    materia(50, "PAPEL COUCHE", "1", "2.00");
    // The REGULAGEM_OUTRO columns are filled too, but with 999, which no product row carries, and
    // the expected output has no line for them.
    op(1, 100, {{"REFILAMENTO_PRODUTO", 50}, {"REFILAMENTO_LARGURA", 250}, {"REFILAMENTO_COMPRIMENTO", 100},
                {"REGULAGEM_OUTRO", 999}, {"REGULAGEM_OUTRO_LARGURA", 10}, {"REGULAGEM_OUTRO_COMPRIMENTO", 10}});
    almoxarifado(1, 1, 50, {{"LARGURA", 100}, {"REGULAGEM", 30}});
    almoxarifado(1, 2, 50, {{"LARGURA", 100}, {"REGULAGEM", 30}}); // the same set-up again
    // A set-up of zero gives no waste line.
    almoxarifado(1, 3, 50, {{"LARGURA", 100}, {"REGULAGEM", 0}});
    op(2, 100, {{"SITUACAO", "N"}, {"REFILAMENTO_PRODUTO", 50}, {"REFILAMENTO_LARGURA", 250},
                {"REFILAMENTO_COMPRIMENTO", 100}});
    RelProducaoDescarte r;
    const QStringList l = rodar(r, {{QStringLiteral("IMPRESSOR"), QStringLiteral("1")}});
    EXPECT_EQ(l.at(2).left(60).trimmed(), QStringLiteral("RELATORIO DESCARTE NO PERIODO 01/03/2026 A 31/03/2026"));
    const QString material = QStringLiteral("000050 PAPEL COUCHE") + QString(18, u'.');
    // Trimming: 250 x 100 / 1000 = 25 m2 x 2.00 = 50,00. Set-up: 100 x 30 / 1000 = 3 m2 x 2.00 =
    // 6,00, printed twice because the two equal rows are two real losses; joining the parts with
    // SQL's plain UNION would drop one.
    EXPECT_EQ(Compactas(l, QStringLiteral("0000001")),
              QStringList({QStringLiteral("0000001 Refilamento ") + material + QStringLiteral(" 250 100 2,00 25 50,00"),
                           QStringLiteral("0000001 Regulagem ") + material + QStringLiteral(" 100 30 2,00 3 6,00"),
                           QStringLiteral("0000001 Regulagem ") + material + QStringLiteral(" 100 30 2,00 3 6,00")}));
    EXPECT_TRUE(LinhasCom(l, QStringLiteral("0000002")).isEmpty()) << "an order not approved";
    // 50,00 + 6,00 + 6,00 = 62,00 over three lines.
    EXPECT_EQ(Compactas(l, QStringLiteral("Registro(s)")), QStringList{QStringLiteral("3 Registro(s) 62,00")});
}

} // namespace
