// The order reports on two companies: the period report by species with its
// summary (the species without "+" in the grand total but out of the summary
// sums, no share column on a zero total), the customer report, the plans
// and the day's protocol of orders in every state.
#include "reports/sales/order_reports.h"

#include "sales_fixture.h"

namespace {

// Orders 1 to 3 of company 1 are the ones that count in March: 400 in species 1 and 100 in species
// 2. The others each break one condition and carry large totals, so that any of them slipping in
// is plain to see.
class OrderReports : public VendasDbTest
{
protected:
    void SetUp() override
    {
        VendasDbTest::SetUp();
        pedido(1, {{"CLIENTE", 10}, {"ESPECIE", 1}, {"FORMAPGTO", 1}, {"TOTAL", D("100")}, {"CUSTO", D("60")}});
        pedido(2, {{"CLIENTE", 11}, {"ESPECIE", 1}, {"FORMAPGTO", 2}, {"TOTAL", D("300")}, {"CUSTO", D("200")},
                   {"EMISSAO", QDate(2026, 3, 15)}});
        pedido(3, {{"CLIENTE", 10}, {"ESPECIE", 2}, {"FORMAPGTO", 1}, {"TOTAL", D("100")}, {"CUSTO", D("50")}});
        // neither a pending order nor the other company's, nor one outside the period
        pedido(4, {{"CLIENTE", 10}, {"ESPECIE", 1}, {"TOTAL", D("7000")}, {"SITUACAO", "N"}});
        // Dated one day after the last day of the period, to test its upper end.
        pedido(5, {{"CLIENTE", 10}, {"ESPECIE", 1}, {"TOTAL", D("8000")}, {"EMISSAO", QDate(2026, 4, 1)}});
        // It has the same number as order 1 of the working company, so a query that matched by
        // number alone would mix the two.
        pedido(1, {{"EMPRESA", relatorio_teste::kOutraEmpresa}, {"CLIENTE", 10}, {"ESPECIE", 1}, {"TOTAL", D("9000")}});
    }
};

TEST_F(OrderReports, PeriodBySpeciesWithSummarySumsOnlyPlusSpecies)
{
    RelVendasPeriodo r;
    const QStringList l = rodar(r);
    EXPECT_EQ(l.at(2), QStringLiteral("RELATORIO DE FATURAMENTO NO PERIODO 01/03/2026 A 31/03/2026").leftJustified(76) +
                           QStringLiteral("EMISSÃO:") + QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));
    // the groups, by species description, with their end lines
    EXPECT_EQ(Simples(l, QStringLiteral("TOTAL DE")),
              QStringList({QStringLiteral("2 Registro(s) TOTAL DE %1 400,00").arg(QStringLiteral("BOLETO").leftJustified(25, u'.')),
                           QStringLiteral("1 Registro(s) TOTAL DE %1 100,00").arg(QStringLiteral("DEVOLUCAO").leftJustified(25, u'.'))}));
    // Orders 1 and 3 are of the same customer but of different species, so the name appears once
    // in each group.
    EXPECT_EQ(Simples(l, QStringLiteral("MERCADO BOM")).size(), 2);
    const int detalhe = IndiceCom(l, QStringLiteral("PADARIA SOL"));
    ASSERT_GE(detalhe, 0);
    // The 31 characters are the date, the order number, the first 12 characters of the customer
    // column and the two blanks between them.
    EXPECT_EQ(l[detalhe].left(31), QStringLiteral("15/03/2026 0000002 00011-PADARI"));
    EXPECT_EQ(Colunas(l[detalhe], 87, 10), QStringLiteral("    300,00"));
    // the grand total counts every species, the summary's sums only "+"
    const int fim = IndiceCom(l, QStringLiteral("3 Registro(s)"));
    ASSERT_GE(fim, 0);
    // 400 plus 100: the species marked "[-]" is part of this figure.
    EXPECT_EQ(Colunas(l[fim], 84, 12), QStringLiteral("      500,00"));
    // Each line has cost, total, sign and share of the grand total. BOLETO costs 60 + 200 = 260
    // and has 400 of 500, or 80 %; DEVOLUCAO has 100 of 500, or 20 %.
    EXPECT_EQ(Simples(l, QStringLiteral("[")),
              QStringList({QStringLiteral("BOLETO 260,00 400,00[+] 80,00 %"),
                           QStringLiteral("DEVOLUCAO 50,00 100,00[-] 20,00 %")}));
    // The sums stand two lines below the last species. With the "[-]" species added they would
    // read 310,00 and 500,00.
    const int somas = IndiceCom(l, QStringLiteral("[-]")) + 2;
    EXPECT_EQ(l.at(somas).simplified(), QStringLiteral("260,00 400,00"));
}

TEST_F(OrderReports, PeriodWithAZeroGrandTotalHasNoShareColumn)
{
    // Only the totals are cleared. The costs stay, so the summary still has lines to print while
    // the share would have to be divided by zero.
    exec(QStringLiteral("UPDATE PEDIDO SET TOTAL = 0 WHERE EMPRESA = 1"));
    RelVendasPeriodo r;
    const QStringList l = rodar(r);
    EXPECT_EQ(Simples(l, QStringLiteral("[")),
              QStringList({QStringLiteral("BOLETO 260,00 0,00[+]"), QStringLiteral("DEVOLUCAO 50,00 0,00[-]")}));
    EXPECT_TRUE(LinhasCom(l, QStringLiteral("%")).isEmpty());
}

TEST_F(OrderReports, CustomerReportFiltersOnTheTypedCodeAndChecksIt)
{
    // Customer 10 has orders 1 and 3 in the period, as 4 is pending and 5 is dated in April. Code
    // 99 is a valid number without a customer, so the report runs with an empty name and no
    // records.
    const struct {
        const char *codigo;
        const char *cabecalho;
        int registros;
    } casos[] = {{"10", "CLIENTE..:00010-MERCADO BOM", 2}, {"99", "CLIENTE..:00099-", 0}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.codigo);
        RelVendasCliente r;
        const QStringList l = rodar(r, QStringLiteral("01/03/2026"), QStringLiteral("31/03/2026"),
                                    {{QStringLiteral("CLIENTE"), QString::fromLatin1(c.codigo)}});
        EXPECT_EQ(l.at(3), QString::fromLatin1(c.cabecalho));
        // Only the first two words are compared, because the amount follows on the same line;
        // value(0) gives an empty string if the line is missing.
        EXPECT_EQ(Simples(l, QStringLiteral("Registro(s)")).value(0).section(u' ', 0, 1),
                  QStringLiteral("%1 Registro(s)").arg(c.registros));
        EXPECT_EQ(r.Registros, c.registros);
    }
    RelVendasCliente r;
    // The second character is the letter O, not a zero: a code that is not a number must raise an
    // error instead of being read as 1.
    EXPECT_THROW(rodar(r, QStringLiteral("01/03/2026"), QStringLiteral("31/03/2026"),
                       {{QStringLiteral("CLIENTE"), QStringLiteral("1O")}}),
                 TextReportError);
}

TEST_F(OrderReports, PlansLedByDotsWithTheirTotals)
{
    RelVendaPlanoPgto r;
    const QStringList l = rodar(r);
    EXPECT_EQ(l.at(2).left(64), QStringLiteral("FATURAMENTO - FORMAS DE PAGAMENTO DATA 01/03/2026 ATE 31/03/2026"));
    // Code and description take 13 characters and the dots fill up to column 46, where 33 are
    // needed.
    EXPECT_EQ(l.at(6).left(46), QStringLiteral("002   30 DIAS") + QString(33, u'.'));
    EXPECT_EQ(l.at(6).mid(84).trimmed(), QStringLiteral("300,00"));
    EXPECT_EQ(l.at(7).left(46), QStringLiteral("001   A VISTA") + QString(33, u'.'));
    // Plan 2 has the 300 of order 2, and plan 1 has 100 + 100 from orders 1 and 3.
    EXPECT_EQ(Simples(l, QStringLiteral("TOTAL....R$:")), QStringList{QStringLiteral("TOTAL....R$: 500,00")});
}

TEST_F(OrderReports, DailyProtocolOfPendingAndBlockedOrders)
{
    // The day lies outside March, so none of the orders from SetUp enters the protocol and the
    // count depends on these alone.
    pedido(20, {{"CLIENTE", 10}, {"SITUACAO", "N"}, {"TOTAL", D("50")}, {"EMISSAO", QDate(2026, 5, 4)}});
    pedido(21, {{"CLIENTE", 11}, {"SITUACAO", "B"}, {"TOTAL", D("70")}, {"EMISSAO", QDate(2026, 5, 4)}});
    pedido(22, {{"EMPRESA", relatorio_teste::kOutraEmpresa}, {"CLIENTE", 11}, {"TOTAL", D("70")},
                {"EMISSAO", QDate(2026, 5, 4)}});
    RelFaturamentoDiario r;
    const QStringList l = rodar(r, QStringLiteral("04/05/2026"), QStringLiteral("04/05/2026"));
    EXPECT_TRUE(l.at(2).startsWith(QStringLiteral("PROTOCOLO DE FATURAMENTO DO DIA 04/05/2026")));
    // The blanks belong to the match: both state names are padded to 10 characters, which keeps
    // the asterisks in one column.
    EXPECT_EQ(LinhasCom(l, QStringLiteral("PENDENTE  ****")).size(), 1);
    EXPECT_EQ(LinhasCom(l, QStringLiteral("BLOQUEADO ****")).size(), 1);
    // Both orders are listed and counted, yet their 50 and 70 stay out of the total.
    EXPECT_EQ(Simples(l, QStringLiteral("Registro(s)")), QStringList{QStringLiteral("2 Registro(s) 0,00")});
    EXPECT_EQ(RelFaturamentoDiario::textoSituacao(QStringLiteral("X")), QString());
}

} // namespace
