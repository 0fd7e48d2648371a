// The load summaries (units and weight per city and product), the customer
// contact sheet (financial restriction, modes, cards that never pass line
// 66) and the sales projection into a window.
#include "reports/sales/contact_rules.h"
#include "reports/sales/customer_reports.h"
#include "reports/sales/delivery_reports.h"
#include "reports/sales/projection_rules.h"

#include "sales_fixture.h"

#include <QLabel>
#include <QPlainTextEdit>

namespace {

// Six orders of one item each, 10 units of product 100, differ only in company, customer, state
// and shipping list, so a wrong total shows which order was let in or left out.
class DeliveryReports : public VendasDbTest
{
protected:
    void SetUp() override
    {
        // Runs first because the orders below use customers 10 and 11 and salesperson 1, none of
        // which is inserted here.
        VendasDbTest::SetUp();
        cliente(13, QStringLiteral("ARMAZEM"), {});
        // Product 100 exists in both companies with different weights: 20 units weigh 5 at 0.25,
        // but a look-up that took the other company's 9 would give 180.
        produto(1, 100, QStringLiteral("FARINHA"), {{"PESO_BRUTO", D("0.25")}});
        produto(2, 100, QStringLiteral("FARINHA"), {{"PESO_BRUTO", D("9")}});
        inserir(QStringLiteral("MEDIDA"), {{"MEDIDA", 1}, {"DESCRICAO", "KG"}});
        // The orders are numbered 40 to 45 in the sequence of the table. Orders 40 and 41 make the
        // 20 units of the summaries, and the proposal, 44, adds the 10 that bring the products to
        // invoice to 30.
        int n = 40;
        const struct {
            int empresa, cliente;
            const char *situacao;
            int romaneio;
        } pedidos[] = {
            {1, 10, "N", 0}, {1, 11, "L", 0},   // two customers of CURITIBA: in every summary
            {1, 10, "S", 0}, {1, 10, "N", 5},   // approved, or on a shipping list: in none
            {1, 11, "P", 0},                    // a proposal: only in the products to invoice
            {2, 10, "N", 0},                    // the other company's
        };
        for (const auto &p : pedidos) {
            pedido(n, {{"EMPRESA", p.empresa}, {"CLIENTE", p.cliente}, {"SITUACAO", p.situacao}, {"ROMANEIO", p.romaneio},
                       {"VENDEDOR", 1}});
            // The item repeats the company of its order, so order 45 is complete in company 2 and
            // a report that ignored the company would count 10 units too many.
            item(n, 1, 100, {{"EMPRESA", p.empresa}, {"QTD", 10}});
            ++n;
        }
    }
};

TEST_F(DeliveryReports, UnitsAndWeightPerCityOfTheOrdersNotOnAList)
{
    // Weight is units times 0.25, printed as a whole number: 20 units give 5, while 30 units give
    // 7.5, which is expected as 8.
    const struct {
        RelRomaneio::Tipo tipo;
        const char *volumes, *peso;
    } casos[] = {{RelRomaneio::Tipo::Resumo, "20", "5"},
                 {RelRomaneio::Tipo::Vendedor, "20", "5"},
                 {RelRomaneio::Tipo::AFaturar, "30", "8"}};
    for (const auto &c : casos) {
        SCOPED_TRACE(int(c.tipo));
        RelRomaneio r(c.tipo);
        // Both dates are left empty, so the selection rests on the state and the shipping list of
        // the orders and not on a period.
        const QStringList l = rodar(r, {}, {}, {{QStringLiteral("VENDEDOR"), QStringLiteral("1")}});
        // the city once, its product line with the sums, and the product block
        ASSERT_EQ(LinhasCom(l, QStringLiteral("CIDADE :00007-CURITIBA")).size(), 1);
        // With a single city and a single product, the line under the city and the one in the
        // product block carry the same sums, so one expected ending serves for both.
        const QStringList produto = Simples(l, QStringLiteral("000100"));
        ASSERT_EQ(produto.size(), 2);
        for (const QString &linha : produto)
            EXPECT_TRUE(linha.endsWith(QStringLiteral("%1 %2").arg(QString::fromLatin1(c.volumes), QString::fromLatin1(c.peso))))
                << linha.toStdString();
    }
    RelRomaneio vendedor(RelRomaneio::Tipo::Vendedor);
    const QStringList l = rodar(vendedor, {}, {}, {{QStringLiteral("VENDEDOR"), QStringLiteral("1")}});
    // Indexes into the list count from zero, so 3 is the fourth printed line and the 8 expected
    // below is the ninth.
    EXPECT_EQ(l.at(3), QStringLiteral("VENDEDOR : 001-ANA"));
    EXPECT_EQ(IndiceCom(l, QStringLiteral("CIDADE :")), 8) << "the first city heading on line 9";
}

TEST(ContactRules, HistoryAndTaskTexts)
{
    // Outer blanks and the control character go, and the typed line break is kept. At width 12
    // "ligar amanha" fits exactly, so the rest moves to a new line without the blank that parted
    // them.
    EXPECT_EQ(contato::QuebrarHistorico(QStringLiteral(" \t\r\nvisita ok\r\nligar amanha bem cedo\x01 "), 12),
              QStringList({QStringLiteral("visita ok"), QStringLiteral("ligar amanha"), QStringLiteral("bem cedo")}));
    // A word longer than the width has no blank to break at, so it is cut every 4 characters and
    // the remainder, "ij", stays as a short last line.
    EXPECT_EQ(contato::QuebrarHistorico(QStringLiteral("abcdefghij"), 4),
              QStringList({QStringLiteral("abcd"), QStringLiteral("efgh"), QStringLiteral("ij")}));
    // Text made of blanks alone gives an empty list, not a list with one empty line.
    EXPECT_TRUE(contato::QuebrarHistorico(QStringLiteral("  \r\n "), 10).isEmpty());
    EXPECT_EQ(contato::TextoSituacaoTarefa(QStringLiteral("S")), QStringLiteral("APROVADO"));
    // An unknown code gives an empty text. Qt treats null and empty strings as equal here, so
    // either result passes.
    EXPECT_EQ(contato::TextoSituacaoTarefa(QStringLiteral("X")), QString());
}

// Customers who differ in one respect each, installments dated relative to a fixed day, and a
// helper that runs the report with its clock set to that day.
class ContactReport : public VendasDbTest
{
protected:
    // The report reads this day through contexto.agora, so the days overdue come out the same
    // whenever the tests run.
    const QDate hoje{2026, 3, 20};
    // Shared key of the title and its installment. It goes up after each call of parcela, so that
    // two calls never write the same number.
    int fatura = 1;
    // Writes a title with a single installment that fell due diasAtras days before hoje: 8 gives
    // 12/03/2026. The amounts arrive as text and pass through D, which lets a case state a
    // fraction of a cent.
    void parcela(int cliente, const char *valor, const char *recebido, int diasAtras)
    {
        inserir(QStringLiteral("RECEBER"), {{"RECEBER", fatura}, {"EMPRESA", 1}, {"CLIENTE", cliente}, {"TITULO", "T"},
                                            {"EMISSAO", hoje.addDays(-60)}, {"PLANO", 1}, {"ESPECIE", 1}});
        inserir(QStringLiteral("RECEBER_PARCELA"), {{"FATURA", fatura}, {"RECEBER", fatura}, {"PARCELA", 1},
                                                    {"VALOR", D(valor)}, {"VALOR_RECEBIDO", D(recebido)},
                                                    {"VENCIMENTO", hoje.addDays(-diasAtras)}, {"DIAS", 0}, {"BANCO", 0}});
        ++fatura;
    }
    // Runs the report for city 7 over March. An empty vendedor means all salespeople; modo "U"
    // goes by the last visit and "P" by the next one.
    QStringList rodarContato(const QString &vendedor, const QString &modo)
    {
        RelContatoCliente r;
        // The flag is cleared because the context is filled by hand in the lines below, and the
        // overdue limit tested here depends on that clock.
        r.contextoDeTrabalho = false;
        r.contexto.EmpresaAtual = 1;
        r.contexto.EmpresaFantasia = QStringLiteral("LOJA TESTE");
        // The lambda keeps a pointer to the fixture, which outlives the local report, so hoje can
        // still be read whenever the report asks for the time.
        r.contexto.agora = [this] { return QDateTime(hoje, QTime(9, 0)); };
        return rodar(r, QStringLiteral("01/03/2026"), QStringLiteral("31/03/2026"),
                     {{QStringLiteral("CIDADE"), QStringLiteral("7")},
                      {QStringLiteral("VENDEDOR"), vendedor},
                      {QStringLiteral("MODO"), modo}});
    }
    void SetUp() override
    {
        VendasDbTest::SetUp();
        // Both visits fall inside March, so a customer can appear in either mode, with salesperson
        // 1 for the last visit and 2 for the next. The 300 letters without a blank make each card
        // long enough to fill pages.
        const QVariantMap visita{{"VISITA_DATA_ULTIMA", QDate(2026, 3, 10)}, {"VENDEDOR_VISITA_ULTIMA", 1},
                                 {"VISITA_DATA_PROXIMA", QDate(2026, 3, 25)}, {"VENDEDOR_VISITA_PROXIMA", 2},
                                 {"VISITA_HISTORICO", QString(300, u'x')}};
        // Adds the visit data only where the case has not set the key itself. The test is for the
        // key and not its value, so the null salesperson of customer 25 stays null instead of
        // becoming 1.
        auto com = [&](QVariantMap m) {
            for (auto it = visita.constBegin(); it != visita.constEnd(); ++it)
                if (!m.contains(it.key()))
                    m.insert(it.key(), it.value());
            return m;
        };
        // Removes the customers already in the table, so that the record counts depend on the six
        // inserted here alone.
        exec(QStringLiteral("DELETE FROM CLIENTE"));
        cliente(20, QStringLiteral("QUASE QUITADO"), com({}));
        cliente(21, QStringLiteral("OITO DIAS"), com({}));
        cliente(22, QStringLiteral("SETE DIAS"), com({}));
        cliente(23, QStringLiteral("BLOQUEADO"), com({{"BLOQUEADO", "S"}}));
        cliente(24, QStringLiteral("INATIVO"), com({{"ATIVO", "N"}}));
        cliente(25, QStringLiteral("SEM VENDEDOR"), com({{"VENDEDOR_VISITA_ULTIMA", QVariant()}}));
        // Thirty days late but with only 0.005 left to pay, which must not count as a debt.
        parcela(20, "100", "99.995", 30);
        // These two stand on either side of the grace period: 8 days overdue restricts the
        // customer, 7 days does not.
        parcela(21, "50", "0", 8);
        parcela(22, "50", "0", 7);
    }
};

TEST_F(ContactReport, RestrictionFromOverdueInstalmentsOrABlockAndNoLineBelow66)
{
    const QStringList l = rodarContato(QString(), QStringLiteral("U"));
    const struct {
        const char *cliente, *pendencia;
    } casos[] = {{"00020", "NADA CONSTA"}, {"00021", "RESTRIÇÃO"}, {"00022", "NADA CONSTA"}, {"00023", "RESTRIÇÃO"}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.cliente);
        // The position of the card's first line. It is checked before use because a text that is
        // not found gives -1, which is no valid index.
        const int card = IndiceCom(l, QStringLiteral("Cliente:%1-").arg(QString::fromLatin1(c.cliente)));
        ASSERT_GE(card, 0);
        // The financial status is on the fifth line of the card, within its first 39 columns. The
        // expected text is read as UTF-8 because "RESTRIÇÃO" has letters outside ASCII.
        EXPECT_EQ(l.at(card + 4).left(39).trimmed(), QStringLiteral("Pendencias: ") + QString::fromUtf8(c.pendencia));
        EXPECT_TRUE(l.at(card).contains(QStringLiteral("Vendedor:001-ANA")));
    }
    // neither the inactive customer nor the one without a last-visit salesperson
    EXPECT_EQ(IndiceCom(l, QStringLiteral("Cliente:00024")), -1);
    EXPECT_EQ(IndiceCom(l, QStringLiteral("Cliente:00025")), -1);
    // Customers 20 to 23 are counted: a restriction marks the card but does not take the customer
    // off the list.
    EXPECT_EQ(Simples(l, QStringLiteral("Registro(s)")), QStringList{QStringLiteral("4 Registro(s)")});
    EXPECT_EQ(l.at(3), QStringLiteral("Vendedor : Todos"));
}

TEST_F(ContactReport, ModeAndSalespersonAtTheRunAndPagesWithinTheirLines)
{
    // next contact, all salespeople: the next-visit salesperson on the card
    QStringList l = rodarContato(QString(), QStringLiteral("P"));
    EXPECT_EQ(l.at(4), QStringLiteral("Próximo contato"));
    // Customer 25 lacks only the last-visit salesperson, so this mode lists the card and names the
    // next-visit one, 2.
    EXPECT_TRUE(l.at(IndiceCom(l, QStringLiteral("Cliente:00025"))).contains(QStringLiteral("Vendedor:002-BRUNO")));
    // All but the inactive customer 24, which leaves five of the six.
    EXPECT_EQ(Simples(l, QStringLiteral("Registro(s)")), QStringList{QStringLiteral("5 Registro(s)")});
    // the last-visit salesperson 2 has no customer
    l = rodarContato(QStringLiteral("2"), QStringLiteral("U"));
    // The heading prints the code as typed, "2", whereas the cards pad it to "002".
    EXPECT_EQ(l.at(3), QStringLiteral("Vendedor :2-BRUNO"));
    EXPECT_EQ(Simples(l, QStringLiteral("Registro(s)")), QStringList{QStringLiteral("0 Registro(s)")});

    // A report of its own, because its document is examined after the run and the one inside
    // rodarContato is gone when that returns.
    RelContatoCliente r;
    r.contextoDeTrabalho = false;
    r.contexto.EmpresaAtual = 1;
    rodar(r, QStringLiteral("01/03/2026"), QStringLiteral("31/03/2026"),
          {{QStringLiteral("CIDADE"), QStringLiteral("7")}, {QStringLiteral("MODO"), QStringLiteral("P")}});
    // At least three pages are required first, since the limit of 66 lines proves little unless
    // the cards run over page ends.
    EXPECT_GE(r.RELATORIO.Documento().pageCount(), 3);
    EXPECT_LE(UltimaLinhaEscrita(r.RELATORIO), 66);
}

// the progress memo of the panel follows the run customer by customer
TEST_F(ContactReport, TheRunTellsItsProgressInTheMemoOfThePanel)
{
    TRELCONTATO_CLIENTE f;
    ASSERT_EQ(f.mProcessamento->objectName(), QStringLiteral("mProcessamento"));
    QStringList notas;
    for (const QLabel *l : f.findChildren<QLabel *>())
        notas << l->text();
    // The label promises the user the same 7 days that customers 21 and 22 test in the report.
    EXPECT_TRUE(notas.contains(QStringLiteral("*O financeiro considera uma carência de 7 dias !!!")));

    // Taken by reference, so that the flag, the company and the clock reach the very report that
    // writes to this panel's memo.
    RelContatoCliente &r = f.Relatorio();
    r.contextoDeTrabalho = false;
    r.contexto.EmpresaAtual = 1;
    r.contexto.agora = [this] { return QDateTime(hoje, QTime(9, 0)); };
    // Text left from an earlier run must be gone afterwards: the first line and the exact line
    // count below would both fail if the run merely appended.
    f.mProcessamento->setPlainText(QStringLiteral("da consulta anterior"));
    rodar(r, QStringLiteral("01/03/2026"), QStringLiteral("31/03/2026"),
          {{QStringLiteral("CIDADE"), QStringLiteral("7")}, {QStringLiteral("VENDEDOR"), QString()},
           {QStringLiteral("MODO"), QStringLiteral("U")}});
    const QStringList linhas = f.mProcessamento->toPlainText().split(QLatin1Char('\n'));
    ASSERT_FALSE(linhas.isEmpty());
    EXPECT_EQ(linhas.first(), QStringLiteral("Aguarde processamento de dados..."));
    EXPECT_EQ(linhas.last(), QStringLiteral("Concluido com sucesso"));
    // the four customers listed, each with its two look-ups
    EXPECT_EQ(linhas.size(), 2 + 4 * 2);
    // The task look-up must come right after the financial one of the same customer, so the run
    // finishes one customer before it starts the next. value() yields an empty string past the
    // end, which fails the comparison without stopping the program.
    const qsizetype financeiro = linhas.indexOf(QStringLiteral("Aguarde... Consultando Financeiro do cliente(21)"));
    ASSERT_GE(financeiro, 0);
    EXPECT_EQ(linhas.value(financeiro + 1), QStringLiteral("Aguarde... Consultando Tarefa do cliente(21)"));
}

// CAFE is bought on 01/03 and 31/03 by the same customer in company 1, the two dates from which
// the next purchase is projected.
class ProjectionReport : public VendasDbTest
{
protected:
    void SetUp() override
    {
        VendasDbTest::SetUp();
        produto(1, 100, QStringLiteral("CAFE"));
        produto(1, 101, QStringLiteral("ACUCAR"));
        pedido(60, {{"CLIENTE", 10}, {"VENDEDOR", 1}, {"EMISSAO", QDate(2026, 3, 1)}});
        item(60, 1, 100);
        pedido(61, {{"CLIENTE", 10}, {"VENDEDOR", 1}, {"EMISSAO", QDate(2026, 3, 31)}});
        item(61, 1, 100);
        item(61, 2, 101); // bought once: no line
        // Were this order of company 2 counted, the two latest dates would be 20/03 and 31/03, the
        // interval 11 days and the projection 11/04 instead of 30/04.
        pedido(62, {{"EMPRESA", 2}, {"CLIENTE", 10}, {"VENDEDOR", 1}, {"EMISSAO", QDate(2026, 3, 20)}});
        item(62, 1, 100, {{"EMPRESA", 2}});
    }
    // The order period is fixed to March; inicio and fim bound the projected date, not the orders.
    // An empty cliente asks for all customers.
    QStringList projetar(const char *inicio, const char *fim, const QString &cliente = QString())
    {
        RelProjecaoCliente r;
        return rodar(r, QStringLiteral("01/03/2026"), QStringLiteral("31/03/2026"),
                     {{QStringLiteral("CLIENTE"), cliente},
                      {QStringLiteral("PINICIAL"), QString::fromLatin1(inicio)},
                      {QStringLiteral("PFINAL"), QString::fromLatin1(fim)}});
    }
};

TEST_F(ProjectionReport, IntervalOfTheTwoLatestOrdersIntoTheWindow)
{
    // The latest date comes first, then the one before it: 30 days lie between them, and 31/03
    // plus 30 days is 30/04.
    const auto p = projecao::Projetar(QDate(2026, 3, 31), QDate(2026, 3, 1));
    ASSERT_TRUE(p);
    EXPECT_EQ(p->intervalo, 30);
    EXPECT_EQ(p->projetada, QDate(2026, 4, 30));
    // Without an earlier purchase there is no interval, so the result is empty.
    EXPECT_FALSE(projecao::Projetar(QDate(2026, 3, 31), QDate()));

    for (const QString &cliente : {QString(), QStringLiteral("10")}) {
        // A window of one day that is exactly the projected date shows that both ends are
        // included.
        const QStringList l = projetar("30/04/2026", "30/04/2026", cliente);
        const QStringList linhas = Simples(l, QStringLiteral("PD"));
        ASSERT_EQ(linhas.size(), 1);
        // The name is led by dots to 40 characters, 4 letters and 36 dots, followed by the latest
        // order, its date, the interval in four digits and the projected date.
        EXPECT_EQ(linhas[0], QStringLiteral("000100 CAFE") + QString(36, u'.') + QStringLiteral(" PD0000061 31/03/2026 0030 30/04/2026"));
        EXPECT_EQ(LinhasCom(l, QStringLiteral("CLIENTE :00010-MERCADO BOM")).size(), 1);
    }
    // outside the window, or a window that ends before it starts: the header only
    for (const auto &[i, f] : {std::pair{"01/05/2026", "31/05/2026"}, std::pair{"30/04/2026", "01/04/2026"}}) {
        // The first window opens one day after the projected 30/04. The reversed one opens on that
        // very day, so checking the lower end alone would wrongly let the line through.
        const QStringList l = projetar(i, f);
        EXPECT_TRUE(LinhasCom(l, QStringLiteral("CLIENTE :")).isEmpty());
        EXPECT_EQ(l.size(), 6);
    }
}

} // namespace
