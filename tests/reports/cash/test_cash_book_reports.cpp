// The cash-book reports on a database of two companies, their pages read
// back as text lines: what is listed and summed, the opening balance of the
// statement, the runs of one chart account, the balance of the chart and
// where the pages break. Today is fixed at 17/12/2026.
#include "cash_reports_seed.h"

#include "reports/cash/cash_book_reports.h"

#include <gtest/gtest.h>

namespace {

using namespace semente_caixa;
using linhas_relatorio::Colunas;
using linhas_relatorio::IndiceCom;
using linhas_relatorio::Linhas;

// Seeds cash-book and chart rows, runs one report class through rodar() and compares the document
// it returns with expected text, mostly at fixed page lines. Rows that must count are mixed with
// rows that differ in company, account, date, chart account or reconciled flag, so a lost filter
// changes a listed line, a counter or a sum. The report stays in a local while its document, held
// by reference, is read. The statement's case also reads the balances kept in the report object,
// which show more than the printed figures do.
const QString kDez1 = QStringLiteral("01/12/2026"), kDez31 = QStringLiteral("31/12/2026");
// kNov lies before the period 01/12 to 31/12 and kDez inside it, so a row's date alone decides
// whether it feeds an opening balance or is listed.
const QDate kNov(2026, 11, 20), kDez(2026, 12, 5);

class CashBookReports : public CaixaDbTest
{
};

// The amounts left out are chosen to show up if a filter fails: adding row 4 to the opening
// balance would give 430,00 and row 5 would give 1.260,00 instead of 360,00.
TEST_F(CashBookReports, StatementOpensWithEveryReconciledRowBeforeThePeriodAndListsOnlyReconciledOnes)
{
    caixa(1, kNov, "500.00", "0");                                   // reconciled credit
    caixa(2, kNov, "0", "100.00");                                   // reconciled debit, no credit
    // Dated in November but reconciled on 05/12, inside the period. The opening balance goes by
    // the row's own date; going by CONCILIADO_DATA would leave 400,00.
    caixa(3, kNov, "0", "40.00", {{"CHEQUE", "000123"}, {"CONCILIADO_DATA", kDez}}); // cheque reconciled later
    caixa(4, kNov, "70.00", "0", {{"CONCILIADO", "N"}, {"CONCILIADO_DATA", QVariant()}});
    caixa(5, kNov, "900.00", "0", {{"CONTA_CORRENTE", 2}});         // another account
    // A tie at half a cent: to even it prints 60,12, while rounding up would print 60,13.
    caixa(6, kDez, "0", "60.125");                                   // in the period
    caixa(7, kDez.addDays(1), "20.00", "0", {{"CONCILIADO", "N"}});  // not reconciled: not listed
    caixa(8, kDez, "33.00", "0");
    caixa(9, kDez, "1000.00", "0", {{"EMPRESA", kOutraEmpresa}});    // the other company's

    RelatorioExtratoConta r;
    const ReportDocument &d = rodar(r, kDez1, kDez31, {{QStringLiteral("CONTA"), QStringLiteral("1")}});
    ASSERT_EQ(d.pageCount(), 1);
    const ReportPage &p = d.pages[0];
    // The title is padded to 76 characters, so the issue date has to begin in the column right
    // after them.
    EXPECT_EQ(p.text(3), QStringLiteral("MOVIMENTO NO PERIODO DE : 01/12/2026 A 31/12/2026").leftJustified(76)
                             + QStringLiteral("EMISSÃO:17/12/2026"));
    EXPECT_EQ(p.text(4), QStringLiteral("CONTA...: BANCO DO BRASIL"));
    // 500 - 100 - 40: the cheque reconciled after its date counts too
    EXPECT_EQ(r.SaldoAnterior, Decimal::fromString(QStringLiteral("360.00")));
    EXPECT_EQ(p.text(12), QString(39, u' ') + QStringLiteral("SALDO ANTERIOR R$:  ") + QStringLiteral("      360,00"));
    // debit, then credit; half to even
    EXPECT_EQ(p.text(14).simplified(), QStringLiteral("05/12/2026 LANCAMENTO 6 60,12 0,00"));
    EXPECT_EQ(p.text(15).simplified(), QStringLiteral("05/12/2026 LANCAMENTO 8 0,00 33,00"));
    // The counter directly below row 8 also proves that rows 7 and 9 were not listed.
    EXPECT_EQ(p.text(16), QStringLiteral("2 Registros"));
    EXPECT_TRUE(p.text(18).contains(QStringLiteral("SALDO ATUAL R$:")));
    EXPECT_TRUE(p.text(18).endsWith(QStringLiteral("332,88"))) << p.text(18); // 360 - 60,12 + 33
    // The unrounded sum 360 - 60.125 + 33 = 332.875 would print as 332,88 too. Only the member
    // shows that the balance is built from the rounded amounts of the lines.
    EXPECT_EQ(r.SaldoAtual, Decimal::fromString(QStringLiteral("332.88")));
}

TEST_F(CashBookReports, StatementOfAnUnknownAccountListsNothingAndAPeriodBeyondPage1GoesOnFromLine9)
{
    for (int i = 1; i <= 51; ++i)
        caixa(i, kDez, "1.00", "0");
    RelatorioExtratoConta r;
    const ReportDocument &d = rodar(r, kDez1, kDez31, {{QStringLiteral("CONTA"), QStringLiteral("1")}});
    ASSERT_EQ(d.pageCount(), 2);
    EXPECT_TRUE(d.pages[0].text(63).simplified().startsWith(QStringLiteral("05/12/2026 LANCAMENTO 50 ")));
    EXPECT_TRUE(d.pages[1].text(8).startsWith(QStringLiteral("---")));
    EXPECT_TRUE(d.pages[1].text(9).simplified().startsWith(QStringLiteral("05/12/2026 LANCAMENTO 51 ")));
    // The counter runs over the whole statement and does not start again on page 2.
    EXPECT_EQ(d.pages[1].text(10), QStringLiteral("51 Registros"));
    // Only the first page opens with the balance; a repeat on page 2 would make this two lines.
    EXPECT_TRUE(comTexto(d, QStringLiteral("SALDO ANTERIOR")).size() == 1);

    RelatorioExtratoConta vazio;
    const ReportDocument &v = rodar(vazio, kDez1, kDez31, {{QStringLiteral("CONTA"), QStringLiteral("77")}});
    EXPECT_EQ(v.pages[0].text(4), QStringLiteral("CONTA...:"));
    EXPECT_EQ(v.pages[0].text(14), QStringLiteral("0 Registros"));
    EXPECT_TRUE(v.pages[0].text(16).endsWith(QStringLiteral("0,00")));

    RelatorioExtratoConta errado;
    // Text that merely starts with a digit must be refused, not read as account 1.
    EXPECT_THROW(rodar(errado, kDez1, kDez31, {{QStringLiteral("CONTA"), QStringLiteral("1A")}}), TextReportError);
}

TEST_F(CashBookReports, DailyCashBookGroupsEachChartAccountOnceAndItsTotalsAddUp)
{
    // two chart accounts of the same name: each one run, not one per date
    plano(kEmpresa, 300, QStringLiteral("1.3"), QStringLiteral("VENDAS"));
    // By date the two VENDAS accounts alternate: 100, 300, 100, 300. Ordering by name and date
    // alone would print four VENDAS headings, so the account has to come before the date in the
    // order.
    caixa(1, kDez, "10.00", "0");
    caixa(2, kDez.addDays(1), "0", "5.00", {{"PLANO_CONTAS", 300}, {"CONCILIADO", "N"}});
    caixa(3, kDez.addDays(2), "20.00", "0", {{"CONTA_CORRENTE", 2}});
    caixa(4, kDez.addDays(3), "0", "7.50", {{"PLANO_CONTAS", 300}});
    caixa(5, kDez, "3.00", "0", {{"PLANO_CONTAS", 200}});
    // A row whose chart account does not exist is left out of the list and of the totals alike:
    // credits are 10 + 20 + 3 = 33,00, not 132,00.
    caixa(6, kDez, "99.00", "0", {{"PLANO_CONTAS", 999}});           // no such chart account
    caixa(7, kDez, "500.00", "0", {{"EMPRESA", kOutraEmpresa}, {"CONTA_CORRENTE", 9}});

    RelatorioCaixaDiario r;
    const ReportDocument &d = rodar(r, kDez1, kDez31);
    const QStringList l = Linhas(d);
    const QStringList titulos = comTexto(d, QStringLiteral("Plano Contas: "));
    ASSERT_EQ(titulos.size(), 3);
    EXPECT_EQ(titulos[0], QStringLiteral("Plano Contas: 0200-ALUGUEL"));
    // Names come first in the order, which puts 0200 ahead of 0100; the account then separates the
    // two equal names.
    EXPECT_EQ(titulos[1], QStringLiteral("Plano Contas: 0100-VENDAS"));
    EXPECT_EQ(titulos[2], QStringLiteral("Plano Contas: 0300-VENDAS"));
    EXPECT_EQ(d.pages[0].text(8), titulos[0]); // the line below the header's counter
    EXPECT_TRUE(d.pages[0].text(10).startsWith(QStringLiteral("05/12/2026")));
    // the account's number beside each row; every account, reconciled or not
    EXPECT_EQ(comTexto(d, QStringLiteral("12345-6")).size(), 4);
    // Row 3 is the one in account 2; with the four above, all five expected rows are accounted
    // for.
    EXPECT_EQ(comTexto(d, QStringLiteral(" CX ")).size(), 1);
    EXPECT_TRUE(comTexto(d, QStringLiteral("LANCAMENTO 6")).isEmpty());
    EXPECT_TRUE(comTexto(d, QStringLiteral("LANCAMENTO 7")).isEmpty());
    // the grand totals are the groups' sums
    const int fim = l.size() - 1 - [&] { int i = 0; while (l[l.size() - 1 - i].isEmpty()) ++i; return i; }();
    // fim is the index of the last line that is not blank. The backward scan needs at least one
    // such line, which the ASSERT on the three headings has already ensured.
    EXPECT_TRUE(l[fim - 1].startsWith(QStringLiteral("------")));
    EXPECT_TRUE(l[fim].trimmed().startsWith(QStringLiteral("33,00"))) << l[fim];
    EXPECT_TRUE(l[fim].endsWith(QStringLiteral("12,50"))) << l[fim];
}

TEST_F(CashBookReports, DayClosingSumsEachChartAccountAndAnEmptyDayPrintsZeroTotals)
{
    caixa(1, kDez, "10.00", "2.00");
    // 10.00 + 5.005 = 15.005, again a tie: to even it prints 15,00, rounding up would give 15,01.
    // The row also shows that neither the current account nor the reconciled flag limits the
    // closing.
    caixa(2, kDez, "5.005", "0", {{"CONTA_CORRENTE", 2}, {"CONCILIADO", "N"}});
    caixa(3, kDez, "0", "8.00", {{"PLANO_CONTAS", 200}});
    caixa(4, kDez.addDays(1), "70.00", "0");
    caixa(5, kDez, "70.00", "0", {{"EMPRESA", kOutraEmpresa}});

    RelatorioFechamentoCaixa r;
    // Start and end are the same day, so row 4 of the next day must stay out.
    const ReportDocument &d = rodar(r, QStringLiteral("05/12/2026"), QStringLiteral("05/12/2026"));
    const ReportPage &p = d.pages[0];
    EXPECT_TRUE(p.text(2).contains(QStringLiteral("Página.:001")));
    EXPECT_TRUE(p.text(3).startsWith(QStringLiteral("Movimento 05/12/2026"))) << p.text(3);
    EXPECT_TRUE(p.text(3).contains(QStringLiteral("Emissão:17/12/2026")));
    // debit at 71, credit at 84
    EXPECT_EQ(p.text(7), QStringLiteral("00200 ALUGUEL").leftJustified(70) + QStringLiteral("        8,00         0,00"));
    EXPECT_EQ(p.text(8), QStringLiteral("00100 VENDAS").leftJustified(70) + QStringLiteral("        2,00        15,00"));
    EXPECT_TRUE(p.text(9).startsWith(QStringLiteral("-----")));
    EXPECT_EQ(p.text(10), QString(70, u' ') + QStringLiteral("       10,00        15,00"));

    RelatorioFechamentoCaixa vazio;
    const ReportDocument &v = rodar(vazio, QStringLiteral("06/11/2026"), QStringLiteral("06/11/2026"));
    EXPECT_TRUE(v.pages[0].text(7).startsWith(QStringLiteral("-----")));
    EXPECT_EQ(v.pages[0].text(8), QString(70, u' ') + QStringLiteral("        0,00         0,00"));
}

TEST_F(CashBookReports, ChartAccountReportListsEveryMovementAccountInDateAndNumberOrder)
{
    // Seeded in reverse, so insertion order cannot pass for the expected one: date first, then
    // number.
    caixa(3, kDez.addDays(1), "0", "4.00", {{"CONTA_CORRENTE", 2}});
    caixa(2, kDez, "10.00", "0", {{"CONCILIADO", "N"}});
    caixa(1, kDez, "5.00", "0", {{"CONTA_CORRENTE", 2}});
    caixa(4, kDez, "50.00", "0", {{"PLANO_CONTAS", 200}});
    caixa(5, kDez, "50.00", "0", {{"EMPRESA", kOutraEmpresa}});

    RelatorioCaixaPlano r;
    const ReportDocument &d = rodar(r, kDez1, kDez31, {{QStringLiteral("PLANO"), QStringLiteral("100")}});
    const ReportPage &p = d.pages[0];
    EXPECT_EQ(p.text(4), QStringLiteral("PLANO CONTAS :100-VENDAS"));
    // Credit comes before debit here, the reverse of the account statement.
    EXPECT_EQ(p.text(8).simplified(), QStringLiteral("05/12/2026 LANCAMENTO 1 5,00 0,00"));
    EXPECT_EQ(p.text(9).simplified(), QStringLiteral("05/12/2026 LANCAMENTO 2 10,00 0,00"));
    EXPECT_EQ(p.text(10).simplified(), QStringLiteral("06/12/2026 LANCAMENTO 3 0,00 4,00"));
    EXPECT_TRUE(p.text(11).startsWith(QStringLiteral("-----")));
    // Credits 5 + 10 = 15,00. Row 4, of another chart account, or row 5, of the other company,
    // would add 50,00.
    EXPECT_TRUE(p.text(12).trimmed().startsWith(QStringLiteral("15,00")));
    EXPECT_TRUE(p.text(12).endsWith(QStringLiteral("4,00")));
}

TEST_F(CashBookReports, CostCentreReportEndsWithDebitsLessCreditsAndBreaksAfterLine59)
{
    // The figure is debits less credits: 150 - 100 = 50,00 and 100 - 300 = -200,00. One case for
    // each sign catches a swapped subtraction.
    const struct {
        const char *credito, *debito, *diferenca;
    } casos[] = {{"100.00", "150.00", "50,00"}, {"300.00", "100.00", "-200,00"}};
    int n = 0;
    for (const auto &c : casos) {
        SCOPED_TRACE(c.diferenca);
        // Without this the second case would sum the first one's rows as well: 250 - 400 =
        // -150,00.
        exec(QStringLiteral("DELETE FROM CAIXA"));
        caixa(++n, kDez, c.credito, "0", {{"CENTRO_CUSTO", 5}});
        caixa(++n, kDez, "0", c.debito, {{"CENTRO_CUSTO", 5}});
        caixa(++n, kDez, "0", "999.00", {{"CENTRO_CUSTO", 6}});
        caixa(++n, kDez, "0", "999.00", {{"CENTRO_CUSTO", 5}, {"EMPRESA", kOutraEmpresa}});
        RelatorioCaixaCentroCusto r;
        const ReportDocument &d = rodar(r, kDez1, kDez31, {{QStringLiteral("CUSTO"), QStringLiteral("5")}});
        const ReportPage &p = d.pages[0];
        EXPECT_EQ(p.text(4), QStringLiteral("CENTRO CUSTO: ADMINISTRATIVO"));
        EXPECT_TRUE(p.text(10).startsWith(QStringLiteral("-----")));
        // The blank before the figure matters: it rules out a minus sign or a further digit in
        // front of 50,00.
        EXPECT_TRUE(p.text(12).endsWith(QStringLiteral(" ") + QString::fromLatin1(c.diferenca))) << p.text(12);
    }

    exec(QStringLiteral("DELETE FROM CAIXA"));
    for (int i = 1; i <= 53; ++i)
        caixa(i, kDez, "1.00", "0", {{"CENTRO_CUSTO", 5}});
    RelatorioCaixaCentroCusto r;
    const ReportDocument &d = rodar(r, kDez1, kDez31, {{QStringLiteral("CUSTO"), QStringLiteral("5")}});
    ASSERT_EQ(d.pageCount(), 2);
    EXPECT_EQ(comTexto(d, QStringLiteral("LANCAMENTO")).size(), 53);
    EXPECT_TRUE(d.pages[0].text(59).contains(QStringLiteral("LANCAMENTO 52")));
    EXPECT_TRUE(d.pages[0].text(60).isEmpty());
    EXPECT_TRUE(d.pages[1].text(8).contains(QStringLiteral("LANCAMENTO 53")));
}

// As text, 1.10 sorts between 1.1 and 1.2; comparing the parts as numbers would put it after 1.2.
// Accounts without movement are listed too, with zeros.
TEST_F(CashBookReports, BalanceListsTheWorkingCompanysChartByItsNumberAsText)
{
    plano(kEmpresa, 110, QStringLiteral("1.10"), QStringLiteral("SERVICOS"));
    plano(kEmpresa, 120, QStringLiteral("1.2"), QStringLiteral("JUROS RECEBIDOS"));
    caixa(1, kDez, "150.00", "0");
    caixa(2, kDez, "0", "20.00");
    caixa(3, kDez, "0", "5.00", {{"PLANO_CONTAS", 200}});
    caixa(4, kNov, "999.00", "0");                                 // before the period
    caixa(5, kDez, "800.00", "0", {{"EMPRESA", kOutraEmpresa}});   // the other company's, same code

    RelatorioBalancoCaixa r;
    const ReportDocument &d = rodar(r, kDez1, kDez31);
    const ReportPage &p = d.pages[0];
    EXPECT_TRUE(p.text(3).startsWith(QStringLiteral("BALANCO PERIODO 01/12/2026 A 31/12/2026")));
    const QStringList esperadas = {
        QStringLiteral("1.1        VENDAS"), QStringLiteral("1.10       SERVICOS"), QStringLiteral("1.2        JUROS RECEBIDOS"),
        QStringLiteral("2.1        ALUGUEL")};
    const QString valores[][2] = {{"20,00", "150,00"}, {"0,00", "0,00"}, {"0,00", "0,00"}, {"5,00", "0,00"}};
    for (int i = 0; i < esperadas.size(); ++i) {
        const QString l = p.text(7 + i);
        EXPECT_TRUE(l.startsWith(esperadas[i])) << l;
        // Debit and credit are each cut from their own columns, so a swapped pair or a zero left
        // blank fails.
        EXPECT_EQ(Colunas(l, 72, 10).trimmed(), valores[i][0]) << l;
        EXPECT_EQ(Colunas(l, 86, 10).trimmed(), valores[i][1]) << l;
    }
    EXPECT_TRUE(p.text(11).startsWith(QStringLiteral("-----")));
    EXPECT_TRUE(comTexto(d, QStringLiteral("DA OUTRA")).isEmpty());
}

} // namespace
