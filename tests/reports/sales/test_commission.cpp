// Commissions: the rate arithmetic, the reports of one salesperson, and the
// recalculation of F10 in the database (one run suffices, an order whose
// items sum to zero keeps its rate, a failure halfway leaves every rate).
#include "reports/sales/commission_rates.h"
#include "reports/sales/commission_recalc.h"
#include "reports/sales/commission_reports.h"
#include "reports/reports_registration.h"

#include "sales_fixture.h"
#include "tests/registers/register_fixture.h"

#include "core/mainmenu/main_menu.h"
#include "core/ui/form_driver.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QStatusBar>

namespace {

// Builds the decimal from text with a point, so that expected values such as 1.62 are exact and
// don't pass through binary floating point.
Decimal dec(const char *t) { return Decimal::fromString(QString::fromLatin1(t)); }

// An order's rate is the average of its items' rates weighted by their net amounts, which are the
// first number less the second, times the third.
TEST(CommissionRates, OrderRateFromItemsRoundedHalfEven)
{
    using comissao::Item;
    // Weighted: 100 at 2 % and 300 at 4 % give (200 + 1200) / 400 = 3.5, where a plain average
    // would give 3. Tie: two amounts of 4 at 1 and 2.25 give 1.625, which goes to the even 1.62.
    // Net zero: (5 - 5) x 2 leaves nothing to weigh by, so there is no rate, as with no items.
    const struct {
        const char *nome;
        std::vector<Item> itens;
        std::optional<Decimal> taxa;
    } casos[] = {
        {"one rate", {{dec("10"), dec("0"), dec("3"), dec("2.5")}, {dec("7"), dec("1"), dec("2"), dec("2.5")}}, dec("2.5")},
        {"weighted", {{dec("100"), dec("0"), dec("1"), dec("2")}, {dec("100"), dec("0"), dec("3"), dec("4")}}, dec("3.5")},
        {"tie to even", {{dec("4"), dec("0"), dec("1"), dec("1")}, {dec("4"), dec("0"), dec("1"), dec("2.25")}}, dec("1.62")},
        {"net zero", {{dec("5"), dec("5"), dec("2"), dec("3")}}, std::nullopt},
        {"no items", {}, std::nullopt},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(comissao::TaxaDoPedido(c.itens), c.taxa);
    }
    EXPECT_EQ(comissao::Comissao(dec("2.5"), dec("1000")), dec("25"));
    // 2.5 % of 0.50 is 0.0125, rounded to cents.
    EXPECT_EQ(comissao::Comissao(dec("2.5"), dec("0.5")), dec("0.01"));
    EXPECT_EQ(comissao::TaxaMedia(dec("25"), dec("1000")), dec("2.5"));
    // A zero base answers a rate of 0 instead of dividing by it. This differs from an order's
    // rate, which is absent in that case.
    EXPECT_EQ(comissao::TaxaMedia(dec("25"), dec("0")), dec("0"));
}

// The orders are laid out so that the rate on the order, the rates on its items and the rates on
// the products all disagree. Each report and the recalculation then give a different figure, which
// shows the source they used.
class Commission : public VendasDbTestDe<RegisterFormsTest>
{
protected:
    void SetUp() override
    {
        VendasDbTestDe::SetUp();
        RegistrarRelatorios();
        // The recalculation copies these rates to the items. Product 100 has 5 in company 1 and 9
        // in company 2, so a lookup without the company could show up as a 9.
        produto(1, 100, QStringLiteral("CAFE"), {{"COMISSAO", D("5")}});
        produto(1, 101, QStringLiteral("ACUCAR"), {{"COMISSAO", D("5")}});
        produto(1, 102, QStringLiteral("SAL"), {{"COMISSAO", D("2")}});
        produto(2, 100, QStringLiteral("CAFE"), {{"COMISSAO", D("9")}});
        // salesperson 1: order 30 whose items will carry one rate, 31 whose items sum to zero
        pedido(30, {{"VENDEDOR", 1}, {"CLIENTE", 10}, {"ESPECIE", 1}, {"TOTAL", D("1000")}, {"COMISSAO", D("2.5")},
                    {"SUBTOTAL", D("1000")}});
        // With the next item this makes 600 at 1 % and 400 at 3 %, together the order's 1000.
        // Their weighted rate is 1.8, not the 2.5 stored on the order.
        item(30, 1, 100, {{"QTD", 10}, {"VALOR", D("60")}, {"COMISSAO", D("1")}});
        item(30, 2, 101, {{"QTD", 4}, {"VALOR", D("100")}, {"DESCONTO", D("0")}, {"COMISSAO", D("3")}});
        pedido(31, {{"VENDEDOR", 1}, {"CLIENTE", 11}, {"ESPECIE", 2}, {"TOTAL", D("0")}, {"COMISSAO", D("7")}});
        // Quantity zero makes the order's net amount zero while the item still has a rate to
        // correct, from 1 to 2.
        item(31, 1, 102, {{"QTD", 0}, {"VALOR", D("10")}, {"COMISSAO", D("1")}});
        // another salesperson's and the other company's stay as they are
        pedido(32, {{"VENDEDOR", 2}, {"CLIENTE", 11}, {"ESPECIE", 1}, {"TOTAL", D("50")}, {"COMISSAO", D("1")}});
        // The product's rate is 2 and the item's 1, so a recalculation that strayed to this
        // salesperson would change it.
        item(32, 1, 102, {{"QTD", 1}, {"VALOR", D("50")}, {"COMISSAO", D("1")}});
        pedido(30, {{"EMPRESA", 2}, {"VENDEDOR", 1}, {"CLIENTE", 10}, {"TOTAL", D("80")}, {"COMISSAO", D("1")}});
        item(30, 1, 100, {{"EMPRESA", 2}, {"QTD", 1}, {"VALOR", D("80")}, {"COMISSAO", D("1")}});
    }
    // every rate of both tables, in key order
    QStringList taxas()
    {
        QStringList r;
        // Orders come first, then items. The item key is the order number times 100 plus the item,
        // so item 2 of order 30 reads 3002 and can't be mistaken for an order.
        for (const char *sql : {"SELECT EMPRESA, PEDIDO, COMISSAO FROM PEDIDO ORDER BY EMPRESA, PEDIDO",
                                "SELECT EMPRESA, PEDIDO * 100 + ITEM, COMISSAO FROM PEDIDO_ITEM ORDER BY EMPRESA, PEDIDO, ITEM"}) {
            ::Query q(&dm.CONEXAO);
            q.setSQL(QString::fromLatin1(sql));
            q.Open();
            for (const Row &row : q.rows())
                r << QStringLiteral("%1/%2=%3").arg(dbvalue::toString(row[0]), dbvalue::toString(row[1]),
                                                    dbvalue::toDecimal(row[2]).toString(2, u','));
        }
        return r;
    }
};

TEST_F(Commission, OrderByOrderShowsRateTimesTotalAndSumsPlusSpecies)
{
    RelComissaoVendedor r;
    const QStringList l = rodar(r, QStringLiteral("01/03/2026"), QStringLiteral("31/03/2026"),
                                {{QStringLiteral("VENDEDOR"), QStringLiteral("1")}});
    EXPECT_EQ(l.at(3), QStringLiteral("VENDEDOR :00001-ANA"));
    const int pedido = IndiceCom(l, QStringLiteral("MERCADO BOM"));
    // Stops the test before a missing line is used as an index.
    ASSERT_GE(pedido, 0);
    // 1000,00 at the order's own 2.5 %. The item rates would give 18,00.
    EXPECT_TRUE(l[pedido].endsWith(QStringLiteral("25,00"))) << l[pedido].toStdString();
    // Order 31 adds 7 % of zero. Order 32 and company 2's order 30 would add 0.50 and 0.80 if the
    // filters let them in.
    EXPECT_EQ(r.totalComissao(), dec("25"));
    // the summary sums the "+" species only
    EXPECT_EQ(Simples(l, QStringLiteral("[")),
              QStringList({QStringLiteral("001 BOLETO 1.000,00[+]"), QStringLiteral("002 DEVOLUCAO 0,00[-]")}));
    // The total is found by its place, two lines under the last species, so a change in the
    // summary's layout breaks this check.
    EXPECT_EQ(l.at(IndiceCom(l, QStringLiteral("[-]")) + 2).simplified(), QStringLiteral("1.000,00"));
    // Commission over sales, 25 / 1000. The plain average of the two orders' rates, 2.5 and 7,
    // would be 4,75.
    EXPECT_EQ(Simples(l, QStringLiteral("Media :")), QStringList{QStringLiteral("Media : 2,50")});

    // an empty salesperson is refused before any query
    RelComissaoVendedor vazio;
    EXPECT_THROW(rodar(vazio, QStringLiteral("01/03/2026"), QStringLiteral("31/03/2026"), {}), TextReportError);
}

TEST_F(Commission, ByBrandSumsTheItemsPerOrderBrandAndRate)
{
    inserir(QStringLiteral("MARCA"), {{"MARCA", 1}, {"DESCRICAO", "BOA"}});
    RelComissaoVendedor r;
    // The MARCA parameter switches the same report from orders to items.
    const QStringList l = rodar(r, QStringLiteral("01/03/2026"), QStringLiteral("31/03/2026"),
                                {{QStringLiteral("VENDEDOR"), QStringLiteral("1")}, {QStringLiteral("MARCA"), true}});
    // order 30: 600,00 at 1 % and 400,00 at 3 %; order 31 sums to nothing
    EXPECT_EQ(Simples(l, QStringLiteral("BOA")),
              QStringList({QStringLiteral("30 00010-%1 BOA 600,00 1,00 6,00").arg(QStringLiteral("MERCADO BOM").leftJustified(30, u'.')),
                           QStringLiteral("BOA 400,00 3,00 12,00"),
                           QStringLiteral("31 00011-%1 BOA 0,00 1,00 0,00").arg(QStringLiteral("PADARIA SOL").leftJustified(30, u'.'))}));
    // 6 + 12 from the item rates, against the 25 that the run by order gets from the same data.
    EXPECT_EQ(r.totalComissao(), dec("18"));
}

TEST_F(Commission, PlansWithoutARateAreLeftOut)
{
    // The commission base is the subtotal less the discounts, 210 - 10 = 200, and plan 2 pays 3 %
    // of it, 6,00.
    pedido(33, {{"VENDEDOR", 1}, {"CLIENTE", 10}, {"FORMAPGTO", 2}, {"SUBTOTAL", D("210")}, {"DESCONTO", D("10")},
                {"DESCONTO_TABELA", D("0")}});
    // Plan 1 has a rate of 0, so this order's 500 must not appear at all, not even as a line with
    // zero commission.
    pedido(34, {{"VENDEDOR", 1}, {"CLIENTE", 10}, {"FORMAPGTO", 1}, {"SUBTOTAL", D("500")}});
    RelComissaoFormaPgto r;
    const QStringList l = rodar(r, QStringLiteral("01/03/2026"), QStringLiteral("31/03/2026"),
                                {{QStringLiteral("VENDEDOR"), QStringLiteral("1")}});
    EXPECT_TRUE(l.at(2).startsWith(QStringLiteral("COMISSAO - VENDEDOR :001-") + QStringLiteral("ANA").leftJustified(15)
                                   + QStringLiteral(" DE 01/03/2026 ATE 31/03/2026")));
    EXPECT_TRUE(LinhasCom(l, QStringLiteral("A VISTA")).isEmpty());
    // The plan's description is filled with dots to 40 places: 7 characters and 33 dots.
    EXPECT_EQ(Simples(l, QStringLiteral("30 DIAS")), QStringList{QStringLiteral("002 30 DIAS") + QString(33, u'.') + QStringLiteral(" 3,00% 200,00 6,00")});
}

TEST_F(Commission, RecalculationInOneTransactionOneRunSufficesAndAFailureLeavesEveryRate)
{
    // Kept as text for comparison with the state after the rollback.
    const QStringList antes = taxas();
    // a failure at the second order undoes the first one too
    int vistos = 0;
    EXPECT_THROW(CorrigirComissaoVendedor(dm.CONEXAO, 1, 1, QDate(2026, 3, 1), QDate(2026, 3, 31),
                                          [&](int) {
                                              // Salesperson 1 has two orders in the period, so
                                              // throwing on the second call interrupts the run
                                              // with one order already visited.
                                              if (++vistos == 2)
                                                  throw DbError(QStringLiteral("falha no meio"));
                                          }),
                 DbError);
    EXPECT_EQ(taxas(), antes);
    // The rates were read over the same connection, which would also see uncommitted changes, so
    // the end of the transaction is checked separately.
    EXPECT_FALSE(dm.CONEXAO.InTransaction());

    const ResultadoCorrecaoComissao r = CorrigirComissaoVendedor(dm.CONEXAO, 1, 1, QDate(2026, 3, 1), QDate(2026, 3, 31));
    // Both orders are visited but only order 30 counts as altered, from 2.5 to 5. Order 31 keeps
    // its 7 because its net amount is zero, though its item does change.
    EXPECT_EQ(r.pedidos, 2);
    EXPECT_EQ(r.alterados, 1);
    // Order 30 reaches 5,00 in a single run only if its rate is worked out from the items' new
    // rates; from the old ones it would be 1,80. Orders 1/32 and 2/30 and their items keep their
    // starting rates.
    EXPECT_EQ(taxas(), QStringList({QStringLiteral("1/30=5,00"), QStringLiteral("1/31=7,00"),
                                    QStringLiteral("1/32=1,00"), QStringLiteral("2/30=1,00"),
                                    QStringLiteral("1/3001=5,00"), QStringLiteral("1/3002=5,00"),
                                    QStringLiteral("1/3101=2,00"), QStringLiteral("1/3201=1,00"),
                                    QStringLiteral("2/3001=1,00")}));
}

// Takes the recalculation through the form: first refused, then run, with the result checked both
// in the status bar and in the database.
TEST_F(Commission, F10FromTheMenuFormRecalculatesAndCountsTheOrdersChanged)
{
    QString status;
    FormDriver::onNextModal([&](FormDriver &d) {
        auto &f = dynamic_cast<TRELComissaoVendedor &>(d.form());
        f.txtDTInicio->setText(QStringLiteral("01/03/2026"));
        f.txtDTFinal->setText(QStringLiteral("31/03/2026"));
        // an empty salesperson is refused with a message
        Dialogs::script({Dialogs::Ok});
        d.focus(QStringLiteral("txtVendedor"));
        d.key(Qt::Key_F10);
        // Exactly one message, which also makes reading the first text valid.
        ASSERT_EQ(Dialogs::shownTexts().size(), 1);
        EXPECT_TRUE(Dialogs::shownTexts()[0].contains(QStringLiteral("vendedor"), Qt::CaseInsensitive));
        d.find<QLineEdit>(QStringLiteral("txtVendedor"))->setText(QStringLiteral("1"));
        // Enter resolves the typed code to the name before F10 is pressed again.
        d.key(Qt::Key_Return);
        EXPECT_EQ(d.find<QLabel>(QStringLiteral("pnl_vendedor"))->text(), QStringLiteral("ANA"));
        d.key(Qt::Key_F10);
        // Copied before Escape, since the status bar belongs to the form.
        status = f.SB->currentMessage();
        d.key(Qt::Key_Escape);
    });
    EXPECT_TRUE(ExecutarItemMenu(QStringLiteral("MNUFaturamentoVendedor")));
    EXPECT_TRUE(status.endsWith(QStringLiteral("1 pedido(s) alterado(s)"))) << status.toStdString();
    // Reads the table itself, so the count in the message is backed by a stored rate. The company
    // is part of the condition because company 2 also has an order 30.
    EXPECT_EQ(dbvalue::toDecimal(scalar(QStringLiteral("SELECT COMISSAO FROM PEDIDO WHERE EMPRESA = 1 AND PEDIDO = 30"))),
              dec("5"));
}

} // namespace
