// Each payables and cheque report on a database of two companies, its pages
// read back as text lines: what is listed, the figures and sums, the groups
// and where a page breaks. Today is fixed at 17/12/2026.
#include "payables_seed.h"

#include "reports/payables/cheque_reports.h"
#include "reports/payables/payables_reports.h"

#include "core/report/database_rows.h"
#include "core/report/epson_writer.h"
#include "core/report/printer_port.h"
#include "core/report/report_output.h"

#include "../support/report_db.h"
#include "../support/report_lines.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using namespace semente_pagar;
using linhas_relatorio::Linhas;
using linhas_relatorio::LinhasCom;

// the character where a condensed field of page column `c` starts
int cc(int c) { return (c - 1) * 17 / 12; }
// The cut for condensed text: 17 characters stand where the page counts 12 columns, and the
// integer division rounds down. Column 27 gives 26 * 17 / 12 = 36, column 68 gives 94. mid()
// returns a shorter string when the line ends early, so a missing field fails the comparison
// instead of crashing.
QString campo(const QString &linha, int coluna, int n) { return linha.mid(cc(coluna), n); }

// Fixture of the tests below: the base supplies dm.CONEXAO, SetUp adds the registers, tit and parc
// add titles and instalments, and rodar prints. Tests reuse keys such as title 1 and instalment
// 101, so they count on the rows of one test being gone in the next.
class PayablesReports : public RelatorioDbTest
{
protected:
    void SetUp() override
    {
        // The base goes first, because the next line already writes through dm.CONEXAO.
        RelatorioDbTest::SetUp();
        cadastros(dm.CONEXAO);
    }

    // Fills in what a report needs, runs it and hands back its document. The reference comes out
    // of r.RELATORIO, so r must outlive it; that is why the tests name each report in a variable.
    // Nothing is caught here, so an error thrown by Imprimir reaches the EXPECT_THROW of the
    // caller.
    const ReportDocument &rodar(RelatorioReceber &r, const QString &inicio, const QString &fim,
                                const QVariantMap &codigos = {})
    {
        // The run is for company 1; rows the tests seed for company 2 are there to be left out.
        r.contexto.EmpresaAtual = 1;
        r.contexto.EmpresaFantasia = QStringLiteral("LOJA TESTE");
        // A fixed clock keeps days late, the issue date and the 09:30 of the header the same on
        // any machine.
        r.contexto.agora = [] { return QDateTime(kHoje, QTime(9, 30)); };
        r.textoInicio = inicio;
        r.textoFinal = fim;
        r.Parametros = codigos;
        r.setFonte(&fonte);
        r.Imprimir();
        EXPECT_LE(linhas_relatorio::UltimaLinhaEscrita(r.RELATORIO), 66);
        return r.RELATORIO.Documento();
    }
    // The defaults make the common title: species 1, plan 1, chart account 300. A test overrides
    // just the one its filter looks at, such as species 2 or account 301.
    void tit(int pagar, int empresa, int fornecedor, int especie = 1, int plano = 1, int planoContas = 300)
    {
        titulo(dm.CONEXAO, pagar, empresa, fornecedor, especie, plano, planoContas);
    }
    // The fields are instalment, title, number within the title, amount, paid, discount, and the
    // due date in days from today. So {102, 1, 2, "50.00", "0", "2.00", -1} is the second
    // instalment of title 1, due 16/12/2026.
    void parc(const Parcela &p) { parcela(dm.CONEXAO, p); }

    // the common ground of the open-instalment reports: due today with its
    // discount, yesterday without it, in ten days with it; 0,01 open; the
    // other company's instalment
    void abertas()
    {
        tit(1, 1, 5);
        parc({101, 1, 1, "100.00", "0", "5.00", 0});
        parc({102, 1, 2, "50.00", "0", "2.00", -1});
        parc({103, 1, 3, "80.00", "0", "4.00", 10});
        tit(2, 1, 6, 2);
        parc({201, 2, 1, "30.00", "29.99", "0", 0});
        tit(3, 2, 9);
        parc({301, 3, 1, "999.00", "0", "0", 0});
    }

    // Holds a pointer to the fixture's connection, and rodar lends its address to the report, so
    // it has to live through the run.
    FonteBancoDados fonte{&dm.CONEXAO};
};

// With today at 17/12, day offsets from -16 to 14 fall inside this period; 40 or -40 fall outside
// it.
const QString kDez1 = QStringLiteral("01/12/2026"), kDez31 = QStringLiteral("31/12/2026");

// Instalment 101 is seeded before 102 but falls due a day later, so the groups coming out as
// 16/12, 17/12 and 27/12 also proves the order by due date.
TEST_F(PayablesReports, PeriodListingGroupsByDueDateWithFiguresAndTheDailySheet)
{
    abertas();
    RelatorioPagarPeriodo r(false);
    const ReportDocument &d = rodar(r, kDez1, kDez31);
    ASSERT_EQ(d.pageCount(), 2);
    const ReportPage &p = d.pages[0];
    EXPECT_EQ(p.text(3), QStringLiteral("RELATORIO DE CONTAS A PAGAR DE 01/12/2026 ATE 31/12/2026").leftJustified(76)
                             + QStringLiteral("EMISSÃO:17/12/2026"));
    EXPECT_TRUE(p.text(6).startsWith(QStringLiteral("COD    FORNECEDOR")));
    EXPECT_EQ(p.text(9), QStringLiteral("VENCIMENTO :16/12/2026-Quarta-feira"));
    EXPECT_EQ(p.text(10), QString(96, u'-'));

    // days late and discount: yesterday 1 without, today 0 with, in ten days -10 with
    struct Caso {
        // One instalment per date makes each group seven lines apart: heading on 9, rule on 10,
        // row on 11, rule on 12, day total on 13, next heading on 16. Hence rows on 11, 18 and 25.
        int linha;
        const char *fatura, *parcela, *saldo, *dias, *desconto, *total;
    } casos[] = {
        {11, "0000102", "02/03", "    50,00", "    1", "  0,00", "     50,00"},
        {18, "0000101", "01/03", "   100,00", "    0", "  5,00", "     95,00"},
        {25, "0000103", "03/03", "    80,00", "  -10", "  4,00", "     76,00"},
    };
    for (const Caso &c : casos) {
        const QString l = p.text(c.linha);
        EXPECT_EQ(l.left(cc(27)), QStringLiteral("00005  PAPEIS").leftJustified(cc(27))) << c.linha;
        EXPECT_EQ(campo(l, 27, 8), QStringLiteral("COMPRA 1"));
        // The number printed here is the instalment's own key padded to seven digits, not the
        // title's.
        EXPECT_EQ(campo(l, 46, 7), QString::fromLatin1(c.fatura));
        EXPECT_EQ(campo(l, 53, 5), QString::fromLatin1(c.parcela));
        EXPECT_EQ(campo(l, 68, 9), QString::fromLatin1(c.saldo));
        EXPECT_EQ(campo(l, 76, 5), QString::fromLatin1(c.dias));
        EXPECT_EQ(campo(l, 82, 6), QString::fromLatin1(c.desconto));
        // Open amount less the discount still valid: 100,00 - 5,00 = 95,00 and 80,00 - 4,00 =
        // 76,00. Instalment 102 is a day late, so its 2,00 is lost and the 50,00 stays whole.
        EXPECT_EQ(campo(l, 89, 10), QString::fromLatin1(c.total));
        EXPECT_EQ(p.text(c.linha + 1), QString(96, u'-'));
        // the day total under the open amounts
        EXPECT_EQ(p.text(c.linha + 2).mid(66), QString::fromLatin1(c.saldo).mid(0).rightJustified(10));
    }
    EXPECT_EQ(p.text(16), QStringLiteral("VENCIMENTO :17/12/2026-Quinta-feira"));
    EXPECT_EQ(p.text(23), QStringLiteral("VENCIMENTO :27/12/2026-Domingo"));
    // the grand line two lines below the last day total: open 230,00, less discounts 221,00
    EXPECT_EQ(campo(p.text(29).mid(66), 1, 10), QStringLiteral("    230,00"));
    // The net sum is 50,00 + 95,00 + 76,00 = 221,00.
    EXPECT_TRUE(p.text(29).endsWith(QStringLiteral("221,00")));
    EXPECT_EQ(p.lineCount(), 29);
    // 0,01 open and the other company's instalment are nowhere
    EXPECT_TRUE(LinhasCom(Linhas(d), QStringLiteral("0000201")).isEmpty());
    EXPECT_TRUE(LinhasCom(Linhas(d), QStringLiteral("999,00")).isEmpty());

    // the sheet on a page of its own, with the same rule of open
    const ReportPage &s = d.pages[1];
    EXPECT_TRUE(s.text(6).startsWith(QStringLiteral("COD    FORNECEDOR")));
    EXPECT_EQ(s.text(8), QStringLiteral("Vencimento                   Total"));
    EXPECT_EQ(s.text(9), QString(34, u'-'));
    // The sheet adds open amounts before discount: 27/12 shows 80,00, where the listing's net
    // column has 76,00.
    EXPECT_EQ(s.text(10), QStringLiteral("16/12/2026 Quarta-feira      50,00"));
    EXPECT_EQ(s.text(11), QStringLiteral("17/12/2026 Quinta-feira     100,00"));
    EXPECT_EQ(s.text(12), QStringLiteral("27/12/2026 Domingo           80,00"));
    EXPECT_EQ(s.text(13), QString(34, u'-'));
    // 24 blanks and a ten character figure end exactly under the 34 character rule.
    EXPECT_EQ(s.text(14), QString(24, u' ') + QStringLiteral("    230,00"));
    EXPECT_EQ(s.lineCount(), 14);
}

// The seed is sized to the page. Heading on 9, rule on 10, fifty rows on 11 to 60, rule on 61 and
// day total on 62 put the next heading on 65 and its rule on 66, the very last line. The row of
// that group then has to open page two.
TEST_F(PayablesReports, PeriodListingBreaksAHeadingAtTheFootAndAnEmptyOneShowsZeros)
{
    tit(1, 1, 5);
    for (int i = 0; i < 50; ++i)
        parc({1000 + i, 1, i + 1, "10.00", "0", "0", 1});
    parc({2000, 1, 99, "7.00", "0", "0", 2});
    tit(2, 1, 5, 1, 99); // a plan that is not registered: out of the listing, in the sheet
    parc({3000, 2, 1, "3.00", "0", "0", 2});
    RelatorioPagarPeriodo r(false);
    const ReportDocument &d = rodar(r, kDez1, kDez31);
    ASSERT_EQ(d.pageCount(), 3); // two of the listing, the sheet
    EXPECT_EQ(d.pages[0].text(65), QStringLiteral("VENCIMENTO :19/12/2026-Sábado"));
    EXPECT_EQ(d.pages[0].text(66), QString(96, u'-'));
    EXPECT_TRUE(d.pages[1].text(8).startsWith(QStringLiteral("00005")));
    EXPECT_EQ(campo(d.pages[1].text(8), 46, 7), QStringLiteral("0002000"));
    EXPECT_TRUE(LinhasCom(Linhas(d), QStringLiteral("0003000")).isEmpty());
    // 7,00 of instalment 2000 plus 3,00 of instalment 3000, whose plan keeps it out of the
    // listing.
    EXPECT_EQ(d.pages[2].text(11), QStringLiteral("19/12/2026 Sábado            10,00"));
    // 50 x 10,00 + 7,00 + 3,00. The listing's own rows add up to 507,00, so the two pages differ
    // by the unregistered plan.
    EXPECT_EQ(d.pages[2].text(13), QString(24, u' ') + QStringLiteral("    510,00"));

    // With no rows both pages are still printed. The sheet has no date lines, so its two rules
    // meet on 9 and 10 and the zero total moves up to 11.
    RelatorioPagarPeriodo vazio(false);
    const ReportDocument &v = rodar(vazio, QStringLiteral("01/01/2020"), QStringLiteral("02/01/2020"));
    ASSERT_EQ(v.pageCount(), 2);
    EXPECT_EQ(v.pages[0].text(8).trimmed(), QStringLiteral("0,00") + QString(27, u' ') + QStringLiteral("0,00"));
    EXPECT_EQ(v.pages[1].text(11).trimmed(), QStringLiteral("0,00"));

    // a date that is not one stops the run before any page
    RelatorioPagarPeriodo errado(false);
    // Day 32 does not exist. The error comes out of rodar before a document is returned, so there
    // are no pages to look at.
    EXPECT_THROW(rodar(errado, QStringLiteral("32/12/2026"), kDez31), TextReportError);
}

// Constructed with true, the same class filters by species and leaves out the daily sheet, hence a
// single page. Title 2 is also of species 2, but its 0,01 counts as settled, so instalment 401 is
// the one row left.
TEST_F(PayablesReports, SpeciesListingTakesTheTypedSpeciesOnly)
{
    abertas();
    tit(4, 1, 5, 2);
    parc({401, 4, 1, "40.00", "10.00", "0", 3});
    RelatorioPagarPeriodo r(true);
    const ReportDocument &d = rodar(r, kDez1, kDez31, {{QStringLiteral("ESPECIE"), QStringLiteral("2")}});
    ASSERT_EQ(d.pageCount(), 1);
    const ReportPage &p = d.pages[0];
    EXPECT_EQ(p.text(4), QStringLiteral("ESPECIE :CHEQUE"));
    EXPECT_EQ(p.text(10), QStringLiteral("VENCIMENTO :20/12/2026-Domingo"));
    const QString l = p.text(12);
    EXPECT_EQ(campo(l, 27, 3), QStringLiteral("NF4"));
    // Title 4 has a single instalment here and still shows 3, so the second figure is not a count
    // of the rows found. This layout also drops the zero padding that the period listing prints as
    // 01/03.
    EXPECT_EQ(campo(l, 51, 3), QStringLiteral("1/3"));
    // 40,00 less the 10,00 already paid; the amount column shows what is open, not the original
    // value.
    EXPECT_EQ(campo(l, 68, 9), QStringLiteral("    30,00"));
    EXPECT_EQ(p.text(13), QString(96, u'-'));
    // the day total, then the grand line right below it
    EXPECT_EQ(p.text(14).trimmed(), QStringLiteral("30,00"));
    // Instalment 401 has no discount, so open and net sums are equal. Unlike the period listing
    // there is no blank line between day total and grand line.
    EXPECT_EQ(p.text(15).trimmed(), QStringLiteral("30,00") + QString(26, u' ') + QStringLiteral("30,00"));
    EXPECT_EQ(p.lineCount(), 15);

    // a species that does not exist: an empty listing under an empty name,
    // whatever an earlier look-up found
    RelatorioPagarPeriodo nenhuma(true);
    // Run after a successful look-up of species 2, so a name left over from it would show up in
    // the heading below.
    const ReportPage &v = rodar(nenhuma, kDez1, kDez31, {{QStringLiteral("ESPECIE"), QStringLiteral("77")}}).pages[0];
    EXPECT_EQ(v.text(4), QStringLiteral("ESPECIE :"));
    EXPECT_EQ(v.text(10).trimmed(), QStringLiteral("0,00") + QString(27, u' ') + QStringLiteral("0,00"));
    EXPECT_EQ(v.lineCount(), 10);
}

// This report gets no period: both dates are passed empty and the open instalments count whatever
// their due date.
TEST_F(PayablesReports, SupplierSummaryKeepsSuppliersOfOneNameApartAndDropsWhatIsSettled)
{
    abertas();
    RelatorioPagarSintetico r;
    const ReportDocument &d = rodar(r, QString(), QString());
    const ReportPage &p = d.pages[0];
    EXPECT_EQ(p.text(2), QStringLiteral("LOJA TESTE").leftJustified(76) + QStringLiteral("PAGINA.:001").leftJustified(13)
                             + QStringLiteral("09:30"));
    // 100,00 + 50,00 + 80,00, before discounts; the listings' net sum of the same rows is 221,00.
    EXPECT_EQ(p.text(7), QStringLiteral("00005-PAPEIS                             Cascavel          4532221111").leftJustified(85)
                             + QStringLiteral("    230,00"));
    // supplier 6 has only 0,01 open: settled by the same rule as the listings
    EXPECT_EQ(p.text(8), QString(96, u'-'));
    // The count is of suppliers printed, not of instalments: three instalments of supplier 5 make
    // one record.
    EXPECT_EQ(p.text(9), QStringLiteral("1 Registro(s)").leftJustified(83) + QStringLiteral("      230,00"));

    // Due in 40 days, outside December, and still expected in the summary.
    parc({202, 2, 2, "12.50", "0", "0", 40});
    RelatorioPagarSintetico dois;
    const ReportPage &q = rodar(dois, QString(), QString()).pages[0];
    EXPECT_TRUE(q.text(7).startsWith(QStringLiteral("00005-PAPEIS")));
    // Both suppliers are called PAPEIS, so grouping by name would merge them into one line; the
    // code and the town tell them apart.
    EXPECT_TRUE(q.text(8).startsWith(QStringLiteral("00006-PAPEIS                             Toledo")));
    // 230,00 + 12,50. Supplier 6 now has 12,51 open in two instalments, and the sum without the
    // 0,01 shows that the settled rule is applied to each instalment, not to the supplier's
    // balance.
    EXPECT_TRUE(q.text(10).endsWith(QStringLiteral("242,50")));
}

// Each date group is row, rule, subtotal and a blank line, four lines in all, so with one
// instalment per date the rows fall on 10, 14 and 18.
TEST_F(PayablesReports, SupplierListingSubtotalsEachDueDate)
{
    abertas();
    RelatorioPagarFornecedor r;
    const ReportDocument &d = rodar(r, kDez1, kDez31, {{QStringLiteral("FORNECEDOR"), QStringLiteral("5")}});
    const ReportPage &p = d.pages[0];
    EXPECT_EQ(p.text(5), QStringLiteral("FORNECEDOR : 00005-PAPEIS"));
    EXPECT_TRUE(p.text(8).startsWith(QStringLiteral("LCTO")));
    EXPECT_EQ(p.text(9), QString(95, u'-'));
    const QString l = p.text(10);
    // The key here is the title's, so the three rows of title 1 begin alike, where the period
    // listing prints the instalment's.
    EXPECT_EQ(l.left(7), QStringLiteral("0000001"));
    EXPECT_EQ(campo(l, 32, 10), QStringLiteral("16/12/2026"));
    EXPECT_EQ(campo(l, 43, 9), QStringLiteral("    50,00"));
    EXPECT_EQ(campo(l, 50, 5), QStringLiteral("    1"));
    EXPECT_EQ(p.text(11), QString(96, u'-'));
    EXPECT_EQ(p.text(12), QStringLiteral("1 Registros(s)").leftJustified(57) + QStringLiteral("       50,00"));
    EXPECT_EQ(p.text(13), QString());
    EXPECT_TRUE(p.text(14).startsWith(QStringLiteral("0000001")));
    // Subtotals are net of discount: 100,00 - 5,00 for the instalment due today.
    EXPECT_TRUE(p.text(16).endsWith(QStringLiteral("95,00")));
    // the grand line adds the subtotals, two blank lines below the last
    EXPECT_EQ(p.text(22), QString());
    // 50,00 + 95,00 + 76,00, and the three records of the three subtotals.
    EXPECT_EQ(p.text(23), QStringLiteral("3 Registros(s)").leftJustified(57) + QStringLiteral("      221,00"));

    // 0,01 open is settled here as everywhere; a code that is no number stops the run
    RelatorioPagarFornecedor seis;
    // The code is given as a number this time and as text above; both forms have to work.
    const ReportPage &q = rodar(seis, kDez1, kDez31, {{QStringLiteral("FORNECEDOR"), 6}}).pages[0];
    EXPECT_EQ(q.text(11), QStringLiteral("0 Registros(s)").leftJustified(57) + QStringLiteral("        0,00"));
    RelatorioPagarFornecedor errado;
    // The whole text must be a number. Taking just the leading 5 would quietly list supplier 5
    // instead of stopping.
    EXPECT_THROW(rodar(errado, kDez1, kDez31, {{QStringLiteral("FORNECEDOR"), QStringLiteral("5 OR 1=1")}}),
                 TextReportError);
}

// Two rows are there to be left out: title 5 of the same supplier is on account 301, and title 3
// is on account 300 but belongs to company 2. Either would change the 230,00 below.
TEST_F(PayablesReports, ChartAccountListingTakesTheCompanysAccount)
{
    abertas();
    tit(5, 1, 5, 1, 1, 301);
    parc({501, 5, 1, "60.00", "0", "0", 0});
    RelatorioPagarPlanoContas r;
    const ReportDocument &d = rodar(r, kDez1, kDez31, {{QStringLiteral("PLANO"), QStringLiteral("300")}});
    const ReportPage &p = d.pages[0];
    EXPECT_EQ(p.text(4), QStringLiteral("PLANO DE CONTAS :FORNECEDORES"));
    // The rows follow due dates without date headings or day totals, so they stand on consecutive
    // lines and a single sum closes the page.
    EXPECT_EQ(campo(p.text(9), 68, 9), QStringLiteral("    50,00"));
    EXPECT_EQ(campo(p.text(9), 51, 3), QStringLiteral("2/3"));
    EXPECT_EQ(campo(p.text(10), 68, 9), QStringLiteral("   100,00"));
    EXPECT_EQ(campo(p.text(11), 68, 9), QStringLiteral("    80,00"));
    EXPECT_EQ(p.text(12), QString());
    EXPECT_EQ(p.text(13).trimmed(), QStringLiteral("230,00") + QString(25, u' ') + QStringLiteral("221,00"));
    EXPECT_EQ(p.lineCount(), 13);
}

// The three amounts given to baixa are the principal, an addition and a deduction: 100,00 + 5,00 -
// 2,00 = 103,00 paid.
TEST_F(PayablesReports, PaymentsShowDaysBeforeTheDueDateAndTheirSums)
{
    tit(1, 1, 5);
    parc({101, 1, 1, "100.00", "100.00", "0", -10});
    parc({102, 1, 2, "50.00", "50.00", "0", -3});
    baixa(dm.CONEXAO, 1, 101, "100.00", "5.00", "2.00", -7); // 3 days late
    baixa(dm.CONEXAO, 2, 102, "50.00", "0", "0", -5);        // 2 days early
    tit(2, 1, 6);
    parc({201, 2, 1, "20.00", "20.00", "0", 0});
    baixa(dm.CONEXAO, 3, 201, "20.00", "0", "0", -40); // before the period
    tit(3, 2, 9);                                      // the other company's title
    parc({301, 3, 1, "70.00", "70.00", "0", -7});
    baixa(dm.CONEXAO, 4, 301, "70.00", "0", "0", -7);

    // With true the report is for one supplier and reads FORNECEDOR; with false, further down, it
    // runs without any code.
    RelatorioPagas r(true);
    const ReportDocument &d = rodar(r, kDez1, kDez31, {{QStringLiteral("FORNECEDOR"), QStringLiteral("5")}});
    const ReportPage &p = d.pages[0];
    EXPECT_EQ(p.text(4), QStringLiteral("FORNECEDOR:00005-PAPEIS SUL LTDA"));
    EXPECT_EQ(p.text(6), QStringLiteral("NUMERO          DATA"));
    // Days are due date minus payment date: due 07/12 and paid 10/12 gives -3, due 14/12 and paid
    // 12/12 gives 2. The sign is the reverse of the period listing, where a late instalment is
    // positive.
    EXPECT_EQ(p.text(9), QStringLiteral("000001     10/12/2026              100,00       -3          5,00         2,00      103,00"));
    EXPECT_EQ(p.text(10), QStringLiteral("000002     12/12/2026               50,00        2          0,00         0,00       50,00"));
    EXPECT_EQ(p.text(11), QString(95, u'-'));
    // Days are not summed; the other columns are, and 103,00 + 50,00 = 153,00.
    EXPECT_EQ(p.text(12), QStringLiteral("2 REGISTROS                        150,00                   5,00         2,00      153,00"));

    // alone in the report: 100,00 / 5,00 / 2,00 / 103,00
    RelatorioPagas so(false);
    // The period goes by the payment date: instalment 101 fell due on 07/12 and is found by the
    // day it was paid, 10/12.
    const ReportPage &q = rodar(so, QStringLiteral("10/12/2026"), QStringLiteral("10/12/2026")).pages[0];
    const QString l = q.text(8);
    EXPECT_EQ(l.left(10), QStringLiteral("10/12/2026"));
    EXPECT_EQ(campo(l, 9, 6), QStringLiteral("00005-"));
    EXPECT_EQ(campo(l, 62, 9), QStringLiteral("   100,00"));
    EXPECT_EQ(campo(l, 70, 4), QStringLiteral("  -3"));
    EXPECT_EQ(campo(l, 90, 9), QStringLiteral("   103,00"));
    EXPECT_EQ(q.text(10).left(12), QStringLiteral("1 REGISTROS "));
    EXPECT_EQ(q.text(10).mid(60).simplified(), QStringLiteral("100,00 5,00 2,00 103,00"));
    // The other company's payment 4 was also made on 10/12, so here the company alone keeps it
    // out.
    EXPECT_TRUE(LinhasCom(q.lines(), QStringLiteral("ZETA")).isEmpty());
}

TEST_F(PayablesReports, ReturnedChequesShowDaysAndInterestAndLeaveOutUnregisteredOnes)
{
    using semente_relatorios::cheque;
    // The using declaration above makes these calls reach the seed function with a returned and a
    // released flag; the later tests call a different one of the same name, with other arguments.
    cheque(dm.CONEXAO, 1, 1, 10, 0, "200.00", 1, "S", "N");     // due tomorrow
    cheque(dm.CONEXAO, 2, 1, 10, 0, "1000.00", -10, "S", "N");  // ten days ago
    cheque(dm.CONEXAO, 3, 1, 10, 0, "300.00", -5, "S", "S");    // released
    cheque(dm.CONEXAO, 4, 1, 999, 0, "400.00", -5, "S", "N");   // no such customer
    cheque(dm.CONEXAO, 5, 2, 20, 0, "500.00", -5, "S", "N");    // the other company
    RelatorioChequeDevolvido r;
    const ReportDocument &d = rodar(r, QString(), QString());
    const ReportPage &p = d.pages[0];
    EXPECT_EQ(p.text(3).left(17), QStringLiteral("CHEQUES DEVOLVIDO"));
    // Ordered by due date, not by number: cheque 2, due 07/12, comes before cheque 1, due 18/12.
    EXPECT_EQ(p.text(8).left(1), QStringLiteral("2"));
    EXPECT_EQ(campo(p.text(8), 37, 9), QStringLiteral(" 1.000,00"));
    EXPECT_EQ(campo(p.text(8), 82, 3), QStringLiteral(" 10"));
    // 30,00 on 1.000,00 ten days late.
    EXPECT_EQ(campo(p.text(8), 89, 10), QStringLiteral("     30,00"));
    EXPECT_EQ(campo(p.text(9), 82, 3), QStringLiteral(" -1"));
    // A cheque not yet due has -1 days and zero interest; the negative count must not turn into a
    // negative charge.
    EXPECT_EQ(campo(p.text(9), 89, 10), QStringLiteral("      0,00"));
    EXPECT_EQ(p.text(10), QString(96, u'-'));
    EXPECT_TRUE(p.text(11).startsWith(QStringLiteral("2 REGISTROS LISTADOS")));
    // 1.000,00 + 200,00: the total is of the cheques' face values, without the 30,00 of interest.
    EXPECT_TRUE(p.text(11).endsWith(QStringLiteral("1.200,00")));
    EXPECT_TRUE(r.RELATORIO.UsaGerenciadorImpr); // through the print manager
}

// While an object of this class lives, the printer port LPT1 is a file in a temporary directory.
// The resolver is shared by the whole program, so it must be created before printing, and only one
// should be alive at a time.
class PortaTemporaria
{
public:
    PortaTemporaria()
    {
        arquivo_ = dir_.filePath(QStringLiteral("lpt1.prn"));
        // The lambda keeps this object's address, so it must not outlive the object. Any port
        // other than LPT1 resolves to an empty path.
        PrinterPort::setResolver([this](const QString &porta) { return porta == QLatin1String("LPT1") ? arquivo_ : QString(); });
    }
    // Takes the resolver away before the members it reads are destroyed, and leaves the next test
    // without a redirected port.
    ~PortaTemporaria() { PrinterPort::setResolver({}); }
    // Reads the file anew at each call. A file that cannot be opened gives an empty array, so a
    // print that never arrived shows up as a failed comparison.
    QByteArray bytes() const
    {
        QFile f(arquivo_);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

private:
    // Removes the directory and the file in it when destroyed.
    QTemporaryDir dir_;
    QString arquivo_;
};

TEST_F(PayablesReports, PostDatedChequesFillThePageAndGoStraightToThePort)
{
    // The due dates cycle through today and the next four days, so the cheques are not seeded in
    // due date order. Number 100 is the first one due today.
    for (int i = 0; i < 58; ++i)
        cheque(dm.CONEXAO, 100 + i, 1, 10, "10.00", i % 5, "N");
    cheque(dm.CONEXAO, 900, 1, 10, "99.00", 1, "S");          // in a lot already
    cheque(dm.CONEXAO, 901, 1, 10, "99.00", 1, "N", {}, 999); // a bank that is not registered
    cheque(dm.CONEXAO, 902, 2, 20, "99.00", 1, "N");          // the other company
    RelatorioChequeReceber r;
    const ReportDocument &d = rodar(r, kDez1, kDez31);
    ASSERT_EQ(d.pageCount(), 1);
    const ReportPage &p = d.pages[0];
    EXPECT_EQ(p.text(3).left(69), QStringLiteral("CHEQUES PRE-DATADOS A RECEBER NO PERIODO DE 01/12/2026 ATE 31/12/2026"));
    EXPECT_TRUE(p.text(7).startsWith(QStringLiteral("100      237-BRADESCO")));
    EXPECT_EQ(p.text(7).mid(25, 10), QStringLiteral("17/12/2026"));
    EXPECT_EQ(p.text(7).mid(49, 10), QStringLiteral("     10,00"));
    EXPECT_EQ(p.text(7).mid(62), QStringLiteral("   10-ALFA COMERCIO LTDA"));
    EXPECT_FALSE(p.text(64).isEmpty());
    EXPECT_EQ(p.text(65), QString(96, u'-'));
    // 58 x 10,00; any of the three 99,00 cheques slipping in would change both count and sum.
    EXPECT_EQ(p.text(66), QStringLiteral("58 REGISTROS LISTADOS").leftJustified(47) + QStringLiteral("      580,00"));

    // the bytes the port receives are the report's own Epson stream
    PortaTemporaria porta;
    // This report does not go through the print manager, unlike the returned cheques.
    EXPECT_FALSE(r.RELATORIO.UsaGerenciadorImpr);
    ASSERT_TRUE(ReportOutput::imprimirDireto(d));
    const QByteArray bytes = porta.bytes();
    EXPECT_EQ(bytes, EpsonStream(d));
    EXPECT_TRUE(bytes.contains("58 REGISTROS LISTADOS"));

    cheque(dm.CONEXAO, 999, 1, 10, "1.00", 6, "N");
    RelatorioChequeReceber mais;
    const ReportDocument &m = rodar(mais, kDez1, kDez31);
    ASSERT_EQ(m.pageCount(), 2);
    EXPECT_FALSE(m.pages[1].text(7).isEmpty());
    EXPECT_EQ(m.pages[1].text(9).left(21), QStringLiteral("59 REGISTROS LISTADOS"));
}

// Lots are identified by company and number together: both companies have a lot 7, and mixing them
// would add 900,00 to the line.
TEST_F(PayablesReports, LotsListOnlyApprovedOnesWithTheCompanysChequesAndPrintToThePort)
{
    lote(dm.CONEXAO, 1, 7, -3, "S");
    lote(dm.CONEXAO, 1, 8, -2, "N"); // not approved
    lote(dm.CONEXAO, 1, 9, -1, "S"); // no cheques
    lote(dm.CONEXAO, 2, 7, -3, "S"); // the other company's lot 7
    cheque(dm.CONEXAO, 1, 1, 10, "100.00", -5, "S", 7);
    cheque(dm.CONEXAO, 2, 1, 10, "50.50", -5, "N", 7); // whatever its status
    cheque(dm.CONEXAO, 3, 2, 20, "900.00", -5, "S", 7);
    RelatorioLoteCheque r;
    QStringList progresso;
    // Set before the run, since the messages are sent while the report is being built.
    r.OnProgresso = [&](const QString &s) { progresso << s; };
    const ReportDocument &d = rodar(r, kDez1, kDez31);
    const ReportPage &p = d.pages[0];
    EXPECT_EQ(p.text(3).left(39), QStringLiteral("LOTE DE CHEQUES 01/12/2026 A 31/12/2026"));
    // 100,00 + 50,50, both cheques of company 1 in lot 7.
    EXPECT_EQ(p.text(7), QStringLiteral("14/12/2026       7          150,50   DEPOSITO 7"));
    // A lot without cheques is still listed, with a zero sum; an inner join to the cheques would
    // lose it.
    EXPECT_EQ(p.text(8), QStringLiteral("16/12/2026       9            0,00   DEPOSITO 9"));
    EXPECT_EQ(p.text(9), QString(96, u'-'));
    EXPECT_EQ(p.text(10), QString(22, u' ') + QStringLiteral("      150,50"));
    // One message per listed date; the unapproved lot of 15/12 gives none.
    EXPECT_EQ(progresso, QStringList({QStringLiteral("Processando dia 14/12/2026-Segunda-feira"),
                                      QStringLiteral("Processando dia 16/12/2026-Quarta-feira")}));
    PortaTemporaria porta;
    ASSERT_TRUE(ReportOutput::imprimirDireto(d));
    EXPECT_EQ(porta.bytes(), EpsonStream(d));
}

TEST_F(PayablesReports, IssuedChequesOfOneAccountByIssueClearingAndDueDate)
{
    const QVariant hoje(kHoje);
    // Entry 1 is the reference: issued 12/12, cleared 15/12, due 20/12. The ones after it vary one
    // thing at a time: no cheque number, another account, the number 0, another company.
    caixa(dm.CONEXAO, {1, 1, 1, -5, "0", "100.00", QStringLiteral("000010"), "S", QVariant(kHoje.addDays(-2)), QVariant(kHoje.addDays(3))});
    caixa(dm.CONEXAO, {2, 1, 1, -4, "0", "200.00", QStringLiteral("000011"), "N", QVariant(), QVariant(kHoje.addDays(5))});
    caixa(dm.CONEXAO, {3, 1, 1, -4, "0", "300.00", QStringLiteral(""), "N", QVariant(), QVariant(kHoje.addDays(5))});
    caixa(dm.CONEXAO, {4, 1, 2, -4, "0", "400.00", QStringLiteral("000012"), "N", QVariant(), QVariant(kHoje.addDays(5))});
    caixa(dm.CONEXAO, {5, 1, 1, -4, "0", "500.00", QStringLiteral("0"), "N", QVariant(), QVariant(kHoje.addDays(6))});
    caixa(dm.CONEXAO, {6, 2, 1, -4, "0", "600.00", QStringLiteral("000013"), "N", QVariant(), QVariant(kHoje.addDays(5))});

    struct Caso {
        RelatorioChequeEmitido::Tipo tipo;
        const char *titulo;
        QStringList cheques;
        const char *total;
    } casos[] = {
        {RelatorioChequeEmitido::Tipo::Emitido, "RELATORIO DE CHEQUES EMITIDOS ", {"0", "000010", "000011"}, "800,00"},
        {RelatorioChequeEmitido::Tipo::Compensado, "RELATORIO DE CHEQUES COMPENSADO ", {"000010"}, "100,00"},
        {RelatorioChequeEmitido::Tipo::Vencimento, "RELATORIO DE CHEQUES VENCIMENTO ", {"000011"}, "200,00"},
    };
    for (const Caso &c : casos) {
        RelatorioChequeEmitido r(c.tipo);
        const ReportPage &p = rodar(r, kDez1, kDez31, {{QStringLiteral("CONTA"), QStringLiteral("1")}}).pages[0];
        // 23 is the length of the period text, "01/12/2026 A 31/12/2026"; the titles already end
        // in a blank.
        EXPECT_EQ(p.text(3).left(int(strlen(c.titulo)) + 23),
                  QString::fromLatin1(c.titulo) + QStringLiteral("01/12/2026 A 31/12/2026"));
        EXPECT_EQ(p.text(4), QStringLiteral("CONTA CORRENTE : BANCO DO SUL"));
        QStringList listados;
        // The clearing listing has the cheque number in condensed column 10; the other two begin
        // the line with it.
        for (int i = 8; i < 8 + c.cheques.size(); ++i)
            listados << (c.tipo == RelatorioChequeEmitido::Tipo::Compensado ? campo(p.text(i), 10, 10).trimmed()
                                                                            : p.text(i).left(6).trimmed());
        EXPECT_EQ(listados, c.cheques) << c.titulo;
        const int fim = 8 + int(c.cheques.size());
        // The rule must come right after the expected rows, so one row too many fails here even if
        // the first ones match.
        EXPECT_EQ(p.text(fim), QString(96, u'-'));
        EXPECT_TRUE(p.text(fim + 1).startsWith(QString::number(c.cheques.size()) + QStringLiteral(" Registro(s)")));
        EXPECT_TRUE(p.text(fim + 1).endsWith(QString::fromLatin1(c.total))) << qPrintable(p.text(fim + 1));
    }

    RelatorioChequeEmitido r(RelatorioChequeEmitido::Tipo::Emitido);
    const QString l = rodar(r, kDez1, kDez31, {{QStringLiteral("CONTA"), 1}}).pages[0].text(9);
    EXPECT_EQ(campo(l, 10, 10), QStringLiteral("12/12/2026"));
    EXPECT_EQ(campo(l, 20, 10), QStringLiteral("    100,00"));
    EXPECT_EQ(campo(l, 30, 10), QStringLiteral("20/12/2026"));
    EXPECT_EQ(campo(l, 40, 10), QStringLiteral("PAPEIS SUL"));
    EXPECT_EQ(campo(l, 60, 12), QStringLiteral("LANCAMENTO 1"));
}

} // namespace
