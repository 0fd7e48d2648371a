// Each receivables report on a database of two companies, its pages read
// back as text lines: what is listed, the figures and sums, the groups and
// where a page breaks. Today is fixed at 17/12/2026.
#include "receivables_reports_seed.h"

#include "reports/receivables/card_reports.h"
#include "reports/receivables/open_reports.h"
#include "reports/receivables/receipts_reports.h"

#include "core/report/database_rows.h"
#include "core/report/report_output.h"

#include "../support/report_db.h"
#include "../support/report_lines.h"

#include <gtest/gtest.h>

namespace {

using namespace semente_relatorios;

// Runs the report classes directly, without panels, against a seeded database. A test adds titles,
// instalments, receipts, cheques or cards through the short helpers, calls `rodar` for company 1
// with a period and codes, and compares lines of the resulting pages, which are numbered from 1.
// Rows of company 2 are seeded next to them to show that they stay out. The exact line numbers tie
// the tests to each report's layout, so a change to a heading or a row moves many expectations at
// once.
class ReceivablesReports : public RelatorioDbTest
{
protected:
    void SetUp() override
    {
        // Base first, since the registers are written through its connection.
        RelatorioDbTest::SetUp();
        cadastros(dm.CONEXAO);
    }

    // runs the report for company 1 over the period with the panel's codes
    const ReportDocument &rodar(RelatorioReceber &r, const QString &inicio, const QString &fim,
                                const QVariantMap &codigos = {})
    {
        // Company 1 is the working company throughout, which is why titles of company 2 must not
        // appear in the output.
        r.contexto.EmpresaAtual = 1;
        r.contexto.EmpresaFantasia = QStringLiteral("LOJA TESTE");
        // The report's clock is pinned to the seed's date; days late, interest and the printed
        // issue date follow from it.
        r.contexto.agora = [] { return QDateTime(kHoje, QTime(9, 30)); };
        // The period travels as text, as a panel would hand it over. Reports without a period are
        // given empty strings.
        r.textoInicio = inicio;
        r.textoFinal = fim;
        r.Parametros = codigos;
        // Source, period and codes must all be set before Imprimir, which does the whole run.
        r.setFonte(&fonte);
        r.Imprimir();
        // nothing falls below the page's 66 lines
        EXPECT_LE(linhas_relatorio::UltimaLinhaEscrita(r.RELATORIO), 66);
        // A reference into the report, not a copy: `r` has to outlive it, so the tests keep each
        // report in a named variable and do not run it again while the document is in use.
        return r.RELATORIO.Documento();
    }
    void tit(int receber, int empresa, int cliente, int especie = 1, int plano = 1, int pedido = 0)
    {
        titulo(dm.CONEXAO, receber, empresa, cliente, especie, plano, pedido);
    }
    void parc(const Parcela &p) { parcela(dm.CONEXAO, p); }

    // the lines of all pages that hold `texto`
    static QStringList comTexto(const ReportDocument &d, const QString &texto)
    {
        // Matches come back in page order, so an index such as `somas[1]` stands for the second
        // matching line.
        return linhas_relatorio::LinhasCom(linhas_relatorio::Linhas(d), texto);
    }

    // A fixture member, so it outlives the reports in the test bodies, which are handed its
    // address.
    FonteBancoDados fonte{&dm.CONEXAO};
};

const QString kDezembro1 = QStringLiteral("01/12/2026"), kDezembro31 = QStringLiteral("31/12/2026");

TEST_F(ReceivablesReports, CustomerStatementListsWhatIsOpenWithItsFiguresAndSums)
{
    tit(1, 1, 10);
    parc({101, 1, 1, "100.00", "99.99", "0", 0});   // 0,01 open: settled
    parc({102, 1, 2, "100.00", "99.98", "0", 0});   // 0,02 open, due today
    parc({103, 1, 3, "50.00", "0", "0", 1});        // due tomorrow
    parc({104, 1, 1, "100.00", "0", "5.00", -10});  // ten days late
    tit(2, 2, 10);                                   // the other company's title
    parc({201, 2, 1, "300.00", "0", "0", 0});

    // The variant that needs a customer code alone; the one built with true is also given a
    // species code in the next test.
    RelatorioReceberCliente r(false);
    const ReportDocument &d = rodar(r, kDezembro1, kDezembro31, {{QStringLiteral("CLIENTE"), QStringLiteral("10")}});
    // Fatal on failure, because the page is indexed right after.
    ASSERT_EQ(d.pageCount(), 1);
    const ReportPage &p = d.pages[0];
    EXPECT_EQ(p.text(3), QStringLiteral("EXTRATO DE CONTAS A RECEBER").leftJustified(76) + QStringLiteral("EMISSÃO:17/12/2026"));
    EXPECT_EQ(p.text(4), QStringLiteral("CLIENTE...: 00010-ALFA COMERCIO LTDA"));
    EXPECT_EQ(p.text(5), QStringLiteral("PERIODO DE 01/12/2026 ate 31/12/2026"));
    // in due-date order: the late one, today's 0,02, tomorrow's
    EXPECT_EQ(p.text(10), QStringLiteral("NF1         BOLETO   1/3  07/12/2026      100,00         5,00     10      2,00          97,00"));
    // The balance is printed, not the face value: 100.00 - 99.98 = 0.02.
    EXPECT_EQ(p.text(11), QStringLiteral("NF1         BOLETO   2/3  17/12/2026        0,02         0,00      0      0,00           0,02"));
    EXPECT_EQ(p.text(12), QStringLiteral("NF1         BOLETO   3/3  18/12/2026       50,00         0,00     -1      0,00          50,00"));
    EXPECT_EQ(p.text(13), QString(95, u'-'));
    // the end total is the sum of the rows' totals
    EXPECT_EQ(p.text(14), QStringLiteral("   3 FATURAS       TOTAL R$:              150,02         5,00             2,00         147,02"));
    // The total is the last line; nothing may be printed after it.
    EXPECT_EQ(p.lineCount(), 14);

    // the one late instalment alone
    RelatorioReceberCliente so(false);
    // An end date of 10/12 leaves just the instalment due on 07/12. The code is a number here and
    // text above, so both kinds have to be accepted.
    const ReportPage &q = rodar(so, kDezembro1, QStringLiteral("10/12/2026"), {{QStringLiteral("CLIENTE"), 10}}).pages[0];
    EXPECT_EQ(q.text(12), QStringLiteral("   1 FATURAS       TOTAL R$:              100,00         5,00             2,00          97,00"));
}

TEST_F(ReceivablesReports, CustomerStatementBreaksAfterFiftyFourRowsAndChecksItsCodes)
{
    tit(1, 1, 10);
    for (int i = 0; i < 55; ++i)
        parc({1000 + i, 1, i + 1, "10.00", "0", "0", 20 + i % 5});
    RelatorioReceberCliente r(false);
    const ReportDocument &d = rodar(r, kDezembro1, QStringLiteral("31/01/2027"), {{QStringLiteral("CLIENTE"), 10}});
    ASSERT_EQ(d.pageCount(), 2);
    EXPECT_TRUE(d.pages[0].text(63).startsWith(QStringLiteral("NF1")));
    // The heading is repeated in full, so rows start on the same line on each page.
    EXPECT_EQ(d.pages[1].text(4), QStringLiteral("CLIENTE...: 00010-ALFA COMERCIO LTDA"));
    EXPECT_TRUE(d.pages[1].text(10).startsWith(QStringLiteral("NF1")));
    EXPECT_EQ(d.pages[1].text(11), QString(95, u'-'));
    // The count runs on over the page break: 55, not the single row of the last page.
    EXPECT_TRUE(d.pages[1].text(12).startsWith(QStringLiteral("  55 FATURAS")));

    // a code that is not a whole number stops the run before any query
    for (const char *codigo : {"", "1O", "10;DROP"}) {
        // The species is a valid 1, so the exception must come from the customer code: empty, a
        // letter O in place of a zero, or digits followed by other text. Each code gets a new
        // report, so nothing carries over from a failed run.
        RelatorioReceberCliente e(true);
        EXPECT_THROW(rodar(e, kDezembro1, kDezembro31,
                           {{QStringLiteral("CLIENTE"), QString::fromLatin1(codigo)}, {QStringLiteral("ESPECIE"), 1}}),
                     TextReportError)
            << codigo;
    }
}

TEST_F(ReceivablesReports, PeriodReportBreaksAfterFiftyEightRowsAndTheSummaryGroupsByCity)
{
    tit(1, 1, 10);
    for (int i = 0; i < 59; ++i)
        parc({1000 + i, 1, 1, "10.00", "0", "0", i % 3});
    tit(2, 1, 11);                                 // a city of the same name, another code
    // Due in 40 days, on 26/01/2027, so it is outside the period report, while the summary takes
    // no period and shows it.
    parc({2001, 2, 1, "25.00", "24.99", "0", 40}); // 0,01 still counts in the summary
    tit(3, 2, 20);                                 // the other company
    parc({3001, 3, 1, "99.00", "0", "0", 0});

    RelatorioReceberPeriodo r;
    const ReportDocument &d = rodar(r, kDezembro1, kDezembro31);
    ASSERT_EQ(d.pageCount(), 2);
    EXPECT_TRUE(d.pages[0].text(3).startsWith(QStringLiteral("RELATORIO DE CONTAS A RECEBER DE 01/12/2026 ATE 31/12/2026")));
    // The last row of the page; -2 says it is due in two days, as the rows run by due date.
    EXPECT_TRUE(d.pages[0].text(64).startsWith(QStringLiteral("00010  ALFA COMERCIO LTDA                NF1         01/03")));
    EXPECT_TRUE(d.pages[0].text(64).endsWith(QStringLiteral("10,00    -2      0,00          10,00")));
    EXPECT_TRUE(d.pages[1].text(7).startsWith(QStringLiteral("00010")));
    // 59 times 10.00, summed across both pages.
    EXPECT_EQ(d.pages[1].text(9), QStringLiteral("59 Registro(s)                                                         590,00             0,00         590,00"));
    EXPECT_TRUE(comTexto(d, QStringLiteral("BETA")).isEmpty());

    // Runs on the same data with empty dates, so what differs from the period report comes from
    // its own selection.
    RelatorioReceberSintetico s;
    const ReportPage &p = rodar(s, QString(), QString()).pages[0];
    // The city is printed as Cascavel though it is stored in capitals. The phone is seeded for
    // this customer and not for GAMA, whose line below has a gap there.
    EXPECT_EQ(p.text(7), QStringLiteral("00010-ALFA                               Cascavel          4530001111                    590,00"));
    EXPECT_EQ(p.text(9), QStringLiteral("1 Registro(s)").leftJustified(89) + QStringLiteral("590,00"));
    // the other city of the same name is a group of its own
    EXPECT_EQ(p.text(12), QStringLiteral("00011-GAMA                               Cascavel").leftJustified(91) + QStringLiteral("0,01"));
    EXPECT_EQ(p.text(14), QStringLiteral("1 Registro(s)").leftJustified(91) + QStringLiteral("0,01"));
    // The sum over both cities: 590.00 + 0.01.
    EXPECT_EQ(p.text(17), QStringLiteral("2 Registro(s)").leftJustified(89) + QStringLiteral("590,01"));
}

// Three titles of one customer tell apart an approved order, an unapproved one and none. Were
// order 500 joined by number alone, company 2's unapproved order would match as well.
TEST_F(ReceivablesReports, SalespersonReportsJoinTheOrderOfTheSameCompany)
{
    tit(1, 1, 10, 1, 1, 500); // approved order 500 of company 1 (company 2 reuses the number)
    parc({101, 1, 1, "100.00", "0", "0", -1});
    tit(2, 1, 10, 2, 1, 501); // order not approved
    parc({201, 2, 1, "70.00", "0", "0", 0});
    tit(3, 1, 10, 1, 1, 0); // no order
    parc({301, 3, 1, "40.00", "0", "0", 0});
    // The last two arguments are the returned and the settled flag; this pair differs in value and
    // in the second flag.
    cheque(dm.CONEXAO, 1, 1, 10, 500, "1000.00", -10, "S", "N");
    cheque(dm.CONEXAO, 2, 1, 10, 500, "300.00", -10, "S", "S"); // settled: not listed

    RelatorioReceberVendedor r(RelatorioReceberVendedor::Tipo::PorEspecie);
    const ReportDocument &d = rodar(r, kDezembro1, kDezembro31, {{QStringLiteral("VENDEDOR"), QStringLiteral("7")}});
    const ReportPage &p = d.pages[0];
    EXPECT_EQ(p.text(4), QStringLiteral("VENDEDOR..: 00007-CARLOS VENDAS"));
    EXPECT_EQ(p.text(11), QStringLiteral("BOLETO"));
    EXPECT_TRUE(p.text(13).startsWith(QStringLiteral("00010-ALFA COMERCIO LTDA")));
    // Title 3 has no order and therefore no salesperson to be listed under; it would make a third
    // row.
    EXPECT_EQ(comTexto(d, QStringLiteral("00010-ALFA")).size(), 2u); // one row per instalment
    // the unapproved order: the warning, counted, adding nothing
    const QStringList aviso = comTexto(d, QStringLiteral("*** VERIFICAR A SITUACAO DO PEDIDO :0000501***"));
    // The order number is padded to seven digits in the warning.
    ASSERT_EQ(aviso.size(), 1u);
    const QStringList somas = comTexto(d, QStringLiteral(" FATURAS"));
    // In page order: BOLETO, CHEQUE, then the report's own line.
    ASSERT_EQ(somas.size(), 3u); // two species and the report
    EXPECT_TRUE(somas[1].startsWith(QStringLiteral("   1 FATURAS")));
    // The CHEQUE group holds just the unapproved order's instalment: one counted, its 70.00 left
    // out.
    EXPECT_TRUE(somas[1].endsWith(QStringLiteral("0,00       0,00             0,00           0,00")));
    // One day late at 0.2 % on 100.00 gives 0.20. The count of 2 includes the warned row while the
    // amounts do not.
    EXPECT_EQ(somas[2], QStringLiteral("   2 FATURAS").leftJustified(63) + QStringLiteral("100,00       0,00             0,20         100,20"));
    // the returned cheque: ten days at 0,3 % a day
    const QStringList cheques = comTexto(d, QStringLiteral("JOSE DA SILVA"));
    ASSERT_EQ(cheques.size(), 1u);
    EXPECT_TRUE(cheques[0].contains(QStringLiteral(" 1.000,00 ")));
    // The date shown is the return, 09/12/2026, but the ten days count from the due date,
    // 07/12/2026.
    EXPECT_TRUE(cheques[0].endsWith(QStringLiteral("09/12/2026     10            30,00")));
    EXPECT_EQ(comTexto(d, QStringLiteral("1 REGISTROS LISTADOS")).size(), 1u);

    // overdue: due yesterday with 1 day; today's not listed
    RelatorioReceberVendedor a(RelatorioReceberVendedor::Tipo::Atrasadas);
    const ReportDocument &da = rodar(a, QString(), QString(), {{QStringLiteral("VENDEDOR"), 7}});
    // Grouped under the customer's city, where the other variant groups by species.
    EXPECT_EQ(da.pages[0].text(10), QStringLiteral("CASCAVEL"));
    const QStringList linhas = comTexto(da, QStringLiteral("00010-ALFA"));
    ASSERT_EQ(linhas.size(), 1u);
    EXPECT_TRUE(linhas[0].endsWith(QStringLiteral("16/12/2026        100,00      0,00      1       0,20         100,20")));
}

// One set of titles read by place, region, species and bank. City 1, region 5 and order 500 occur
// in both companies, so each selection has to include the company as well as the code.
TEST_F(ReceivablesReports, PlaceRegionSpeciesAndBankReportsReadTheWorkingCompany)
{
    tit(1, 1, 10, 1, 1, 500);
    // Title 1 is split between banks 237 and 1, which shows whether the bank is read from the
    // instalment or from the title.
    parc({101, 1, 1, "100.00", "0", "0", 0, 237});
    parc({102, 1, 2, "60.00", "0", "0", 5, 1});
    tit(2, 2, 20, 1, 1, 500); // the other company's customer in the same city and region
    parc({201, 2, 1, "80.00", "0", "0", 0, 237});
    tit(3, 1, 10, 2, 1, 0); // no sales order: out of the place and region lists
    parc({301, 3, 1, "40.00", "0", "0", 0, 237});

    RelatorioReceberAtributo praca(RelatorioReceberAtributo::Tipo::Praca);
    const ReportDocument &dp = rodar(praca, kDezembro1, kDezembro31, {{QStringLiteral("CIDADE"), 1}});
    EXPECT_EQ(dp.pages[0].text(4), QStringLiteral("CIDADE....: 00001-CASCAVEL"));
    // Instalments 101 and 102; title 3 is the same customer's but has no order.
    EXPECT_EQ(comTexto(dp, QStringLiteral("ALFA COMERCIO")).size(), 2u);
    EXPECT_TRUE(comTexto(dp, QStringLiteral("BETA")).isEmpty());
    EXPECT_TRUE(dp.pages[0].text(13).startsWith(QStringLiteral("   2 FATURAS")));

    RelatorioReceberAtributo regiao(RelatorioReceberAtributo::Tipo::Regiao);
    const ReportDocument &dr = rodar(regiao, kDezembro1, kDezembro31, {{QStringLiteral("REGIAO"), 5}});
    // An exact match: company 2 calls its region 5 OESTE DA OUTRA, and that name must not be
    // picked.
    EXPECT_EQ(dr.pages[0].text(4), QStringLiteral("REGIAO.: 00005-OESTE"));
    EXPECT_EQ(comTexto(dr, QStringLiteral("ALFA COMERCIO")).size(), 2u);
    EXPECT_TRUE(comTexto(dr, QStringLiteral("BETA")).isEmpty());

    RelatorioReceberAtributo especie(RelatorioReceberAtributo::Tipo::Especie);
    // Title 3 is listed here although it has no order, so this selection does not depend on one.
    EXPECT_EQ(comTexto(rodar(especie, kDezembro1, kDezembro31, {{QStringLiteral("ESPECIE"), 2}}),
                       QStringLiteral("ALFA COMERCIO"))
                  .size(),
              1u);

    // the bank of each instalment
    RelatorioReceberBanco banco;
    const ReportDocument &db237 = rodar(banco, kDezembro1, kDezembro31, {{QStringLiteral("BANCO"), 237}});
    EXPECT_EQ(db237.pages[0].text(4), QStringLiteral("BANCO : BRADESCO"));
    EXPECT_EQ(comTexto(db237, QStringLiteral("ALFA COMERCIO")).size(), 2u); // faturas 101 and 301
    // Instalment 102 belongs to title 1 like 101, but is with bank 1.
    EXPECT_TRUE(comTexto(db237, QStringLiteral("0000102")).isEmpty());
    EXPECT_TRUE(db237.pages[0].text(11).startsWith(QStringLiteral("2 Registros")));
}

TEST_F(ReceivablesReports, BankReportBreaksAfterFiftyFiveRows)
{
    tit(1, 1, 10);
    for (int i = 0; i < 56; ++i)
        parc({1000 + i, 1, 1, "10.00", "0", "0", 1});
    RelatorioReceberBanco banco;
    const ReportDocument &d = rodar(banco, kDezembro1, kDezembro31, {{QStringLiteral("BANCO"), 1}});
    ASSERT_EQ(d.pageCount(), 2);
    EXPECT_TRUE(d.pages[0].text(62).startsWith(QStringLiteral("00010")));
    EXPECT_TRUE(d.pages[1].text(8).startsWith(QStringLiteral("00010")));
}

// Four instalments of one title cover the collection states: no value, an empty value and S, with
// one not yet due. The last also carries the protest mark, so it is the single row of the second
// report.
TEST_F(ReceivablesReports, CollectionListsWhatIsDueAndNotInCollectionAndProtestItsOwnTitle)
{
    tit(1, 1, 10);
    parc({101, 1, 1, "100.00", "0", "0", 0, 1, QVariant()});                // due today, never handed over
    parc({102, 1, 2, "100.00", "0", "0", 1, 1, QVariant()});                // tomorrow
    parc({103, 1, 3, "100.00", "0", "0", -5, 1, QStringLiteral("S")});      // in collection
    parc({104, 1, 1, "100.00", "0", "0", -5, 1, QStringLiteral(""), QStringLiteral("S")}); // empty: listed
    RelatorioReceberVencidas c(RelatorioReceberVencidas::Tipo::Cobranca);
    // The empty dates do not matter: the heading's ATE date is the pinned today, and instalments
    // due up to and including it are listed.
    const ReportDocument &d = rodar(c, QString(), QString());
    const ReportPage &p = d.pages[0];
    EXPECT_TRUE(p.text(3).startsWith(QStringLiteral("CONTAS VENCIDAS SEM COBRANCA ATE 17/12/2026")));
    // Instalment keys are printed with seven digits, so the search text matches one key and not
    // part of another number.
    EXPECT_EQ(comTexto(d, QStringLiteral("0000101")).size(), 1u);
    EXPECT_TRUE(comTexto(d, QStringLiteral("0000102")).isEmpty());
    EXPECT_TRUE(comTexto(d, QStringLiteral("0000103")).isEmpty());
    EXPECT_EQ(comTexto(d, QStringLiteral("0000104")).size(), 1u);
    // five days late at 0,2 % a day: 1,00; today: 0 days, 0,00
    EXPECT_TRUE(p.text(8).endsWith(QStringLiteral("100,00  12/12/2026     5      1,00       101,00")));
    EXPECT_TRUE(p.text(9).endsWith(QStringLiteral("100,00  17/12/2026     0      0,00       100,00")));
    // the customer's short rules, subtotal and a blank line; then the report's count and sums
    EXPECT_TRUE(p.text(10).contains(QStringLiteral("--------")));
    // 101.00 + 100.00 = 201.00, the sum of the two rows' totals.
    EXPECT_EQ(p.text(11), QStringLiteral("2 Fatura(s)").leftJustified(89) + QStringLiteral("200,00                        1,00       201,00"));
    // Count and sums of the report take two lines here, while the customer's subtotal fits on one.
    EXPECT_TRUE(p.text(14).startsWith(QStringLiteral("2 Fatura(s)")));
    EXPECT_EQ(p.text(15), QString(64, u' ') + QStringLiteral("200,00                         1,00       201,00"));

    RelatorioReceberVencidas pr(RelatorioReceberVencidas::Tipo::Protesto);
    const ReportDocument &dp = rodar(pr, QString(), QString());
    EXPECT_TRUE(dp.pages[0].text(3).startsWith(QStringLiteral("TITULOS EM PROTESTO ")));
    // The last date is the protest date that the seed derives, three days before today.
    EXPECT_TRUE(dp.pages[0].text(8).endsWith(QStringLiteral("0000104 NF1         BOLETO        1/3       100,00  12/12/2026   5        14/12/2026")));
    // This report sums the instalment values alone, without interest.
    EXPECT_EQ(dp.pages[0].text(10), QString(65, u' ') + QStringLiteral("100,00"));
}

// The same receipts read by period, customer, species and days late. The receipt of 30/11 and the
// one of company 2 must be missing from the sums of each.
TEST_F(ReceivablesReports, ReceiptsOfAPeriodByCustomerAndBySpecies)
{
    tit(1, 1, 10, 1, 1, 500);
    parc({101, 1, 1, "100.00", "100.00", "0", 1}); // due tomorrow, received today
    parc({102, 1, 2, "50.00", "50.00", "0", -3});
    // 100.00 + 2.50 interest - 1.00 discount prints as 101.50; the -1 says it was received a day
    // before its due date.
    baixa(dm.CONEXAO, 1, 1, 101, "100.00", "2.50", "1.00", 0, -1, 1);
    baixa(dm.CONEXAO, 2, 1, 102, "50.00", "0", "0", 0, 3, 2);
    baixa(dm.CONEXAO, 3, 1, 102, "9.00", "0", "0", -17, 0, 2); // 30/11: out of the period
    tit(2, 2, 20);
    parc({201, 2, 1, "80.00", "80.00", "0", 0});
    baixa(dm.CONEXAO, 4, 2, 201, "80.00", "0", "0", 0, 0, 1); // the other company

    RelatorioRecebidas periodo(RelatorioRecebidas::Tipo::PorEspecie);
    const ReportDocument &d = rodar(periodo, kDezembro1, kDezembro31);
    const ReportPage &p = d.pages[0];
    // received a day early: 0 days
    EXPECT_EQ(p.text(8), QStringLiteral("000001 17/12/2026  00010-ALFA COMERCIO LTDA       100,00   0     2,50     1,00     101,50 BOLETO"));
    // Each species closes with its own sums, so receipt 2, a CHEQUE, starts a new group below.
    EXPECT_EQ(p.text(10), QStringLiteral("1 Registros   BOLETO........................        100,00               2,50         1,00        101,50"));
    EXPECT_EQ(p.text(12), QStringLiteral("000002 17/12/2026  00010-ALFA COMERCIO LTDA        50,00   3     0,00     0,00      50,00 CHEQUE"));
    // 101.50 + 50.00 = 151.50. The 9.00 received on 30/11 would raise it to 160.50.
    EXPECT_EQ(p.text(17), QStringLiteral("2 Registros                                         150,00               2,50         1,00        151,50"));
    EXPECT_TRUE(comTexto(d, QStringLiteral("BETA")).isEmpty());

    RelatorioRecebidas cliente(RelatorioRecebidas::Tipo::Cliente);
    const ReportPage &c = rodar(cliente, kDezembro1, kDezembro31, {{QStringLiteral("CLIENTE"), 10}}).pages[0];
    EXPECT_EQ(c.text(4), QStringLiteral("CLIENTE:00010-ALFA COMERCIO LTDA"));
    // The same early receipt shows -1 days here, while the period report above prints 0.
    EXPECT_EQ(c.text(9), QStringLiteral("000001  17/12/2026        NF1      100,00       -1       2,50      1,00       101,50 BOLETO"));
    EXPECT_EQ(c.text(12), QStringLiteral("2 REGISTROS                        150,00                2,50      1,00       151,50"));

    RelatorioRecebidas especie(RelatorioRecebidas::Tipo::Especie);
    const ReportDocument &de = rodar(especie, kDezembro1, kDezembro31, {{QStringLiteral("ESPECIE"), 1}});
    EXPECT_EQ(de.pages[0].text(4), QStringLiteral("ESPECIE: BOLETO"));
    const QStringList linhas = comTexto(de, QStringLiteral("ALFA COMERCIO"));
    ASSERT_EQ(linhas.size(), 1u);
    // Issue date and due date come from the title and the instalment: sixty days back, and
    // tomorrow.
    EXPECT_TRUE(linhas[0].endsWith(QStringLiteral("18/10/2026   18/12/2026     100,00   0       2,50       1,00     101,50")));

    // late receipts: 30 days or more
    baixa(dm.CONEXAO, 5, 1, 102, "1.00", "0", "0", 0, 30, 2);
    baixa(dm.CONEXAO, 6, 1, 102, "2.00", "0", "0", 0, 29, 2);
    RelatorioRecebidas atrasadas(RelatorioRecebidas::Tipo::Atrasadas);
    // The limit arrives as text with blanks around it and must still be read as 30, with 30 itself
    // included.
    const ReportDocument &da = rodar(atrasadas, kDezembro1, kDezembro31, {{QStringLiteral("ATRASO"), QStringLiteral(" 30 ")}});
    EXPECT_EQ(comTexto(da, QStringLiteral("000005 ")).size(), 1u);
    EXPECT_TRUE(comTexto(da, QStringLiteral("000006 ")).isEmpty());
    EXPECT_TRUE(comTexto(da, QStringLiteral("000005 "))[0].contains(QStringLiteral(" 30 ")));
}

// One approved and one unapproved order of the same salesperson. Cheque 77 has no row in the
// cheque register, so the receipt must be listed even when that lookup finds nothing.
TEST_F(ReceivablesReports, SalespersonReceiptsEarnCommissionOnWhatTheRowsPrint)
{
    tit(1, 1, 10, 1, 1, 500);
    parc({101, 1, 1, "200.00", "200.00", "0", -5});
    baixa(dm.CONEXAO, 1, 1, 101, "200.00", "5.00", "10.00", 0, 5, 1, 77); // a cheque not in the register
    tit(2, 1, 10, 1, 1, 501); // order not approved
    parc({201, 2, 1, "40.00", "40.00", "0", 0});
    // Species 3 is the one registered with a minus, so this row would be the one to bring a [-]
    // line into the summary if it were added.
    baixa(dm.CONEXAO, 2, 1, 201, "40.00", "0", "0", 0, 0, 3);

    RelatorioRecebidasVendedor r;
    const ReportDocument &d = rodar(r, kDezembro1, kDezembro31, {{QStringLiteral("VENDEDOR"), 7}});
    const ReportPage &p = d.pages[0];
    EXPECT_TRUE(p.text(4).startsWith(QStringLiteral("VENDEDOR : 007-CARLOS VENDAS")));
    const QStringList linha = comTexto(d, QStringLiteral("000001"));
    ASSERT_EQ(linha.size(), 1u);
    // The base is 200.00 - 10.00 = 190.00, with the 5.00 interest left out, and 2.5 % of it is
    // 4.75. The cheque number is printed from the receipt.
    EXPECT_EQ(linha[0], QStringLiteral("000001  17/12/2026   00010ALFA COMERCIO LTDA.......         NF1   1/3   2,50       190,00 BOL      4,75      77"));
    EXPECT_EQ(comTexto(d, QStringLiteral("*** VERIFICAR A SITUACAO DO PEDIDO :0000501***")).size(), 1u);
    const QStringList soma = comTexto(d, QStringLiteral(" REGISTROS "));
    // The warned row counts as a record, so there are 2, but the sums stay those of the first.
    ASSERT_EQ(soma.size(), 1u);
    EXPECT_TRUE(soma[0].startsWith(QStringLiteral("2 REGISTROS ")));
    EXPECT_TRUE(soma[0].endsWith(QStringLiteral("190,00          4,75")));
    // the summary adds what the rows add, by species
    const QStringList resumo = comTexto(d, QStringLiteral("[+]"));
    ASSERT_EQ(resumo.size(), 1u);
    EXPECT_TRUE(resumo[0].startsWith(QStringLiteral("BOLETO")));
    // The unapproved receipt adds nothing to the rows' sums, so its species has no line here.
    EXPECT_TRUE(comTexto(d, QStringLiteral("[-]")).isEmpty());

    // a day of receipts that fills the page to line 64: the end lines start the next page
    for (int i = 0; i < 54; ++i)
        baixa(dm.CONEXAO, 100 + i, 1, 101, "1.00", "0", "0", 0, 0, 1);
    RelatorioRecebidasVendedor cheia;
    const ReportDocument &dc = rodar(cheia, kDezembro1, kDezembro31, {{QStringLiteral("VENDEDOR"), 7}});
    ASSERT_EQ(dc.pageCount(), 2);
    // Checks the premise of the case: if the page were not full to this line, the break before the
    // end lines would not be exercised.
    EXPECT_FALSE(dc.pages[0].text(64).isEmpty());
    EXPECT_EQ(dc.pages[1].text(9), QString(95, u'-'));
    // The count covers both pages although the second holds no receipt row.
    EXPECT_TRUE(dc.pages[1].text(10).startsWith(QStringLiteral("56 REGISTROS ")));
}

// Three cards: one with entries before and inside the period, one whose entries cancel out, and
// one of company 2. The entry numbers run on over the cards instead of restarting on each.
TEST_F(ReceivablesReports, CardStatementAndBalances)
{
    ficha(dm.CONEXAO, 1, 1, 10, QStringLiteral("CONTA CORRENTE"));
    // The day before the period starts, so it goes into the opening balance and not into the body.
    lancamento(dm.CONEXAO, 1, 1, QDate(2026, 11, 30), "100.00", "0");
    lancamento(dm.CONEXAO, 1, 2, QDate(2026, 12, 1), "0", "30.00"); // the period's first day
    lancamento(dm.CONEXAO, 1, 3, QDate(2026, 12, 5), "10.00", "0");
    ficha(dm.CONEXAO, 1, 2, 10, QStringLiteral("ZERADA"));
    lancamento(dm.CONEXAO, 2, 4, QDate(2026, 12, 5), "10.00", "0");
    lancamento(dm.CONEXAO, 2, 5, QDate(2026, 12, 6), "0", "10.00");
    ficha(dm.CONEXAO, 2, 3, 20, QStringLiteral("DA OUTRA EMPRESA"));
    lancamento(dm.CONEXAO, 3, 6, QDate(2026, 12, 6), "5.00", "0");

    RelatorioFicha f;
    const ReportPage &p = rodar(f, kDezembro1, kDezembro31, {{QStringLiteral("FICHA"), 1}}).pages[0];
    EXPECT_EQ(p.text(4), QStringLiteral("Cliente...: ALFA"));
    EXPECT_EQ(p.text(5), QStringLiteral("Ficha.....: 00001-CONTA CORRENTE"));
    // The opening balance is the 100.00 of 30/11 alone. Had the entry of 01/12 been taken in too,
    // this would read 70,00 and the entry would count twice.
    EXPECT_EQ(p.text(9), QString(39, u' ') + QStringLiteral("Saldo Anterior R$").leftJustified(50) + QStringLiteral("100,00"));
    // the entry of the period's first day is in the body, with the running balance
    EXPECT_EQ(p.text(10), QStringLiteral("01/12/2026       LANCAMENTO 2").leftJustified(95)
                              + QStringLiteral("0,00            30,00             70,00"));
    // The running balance: 100.00 - 30.00 = 70.00, then + 10.00 = 80.00.
    EXPECT_TRUE(p.text(11).endsWith(QStringLiteral("10,00             0,00             80,00")));
    // The statement ends on its last entry, with no total line after it.
    EXPECT_EQ(p.lineCount(), 11);

    RelatorioSaldoFichas s;
    // No period is given, so the balance covers all the entries of a card: 100.00 - 30.00 + 10.00.
    const ReportDocument &ds = rodar(s, QString(), QString());
    const ReportPage &q = ds.pages[0];
    EXPECT_EQ(q.text(7), QStringLiteral("00010-ALFA"));
    EXPECT_EQ(q.text(9), QStringLiteral("      0001   ") + QStringLiteral("CONTA CORRENTE").leftJustified(65, u'.')
                             + QStringLiteral("            80,00"));
    // Its 10.00 credit and 10.00 debit leave zero, and a card at zero is not listed.
    EXPECT_TRUE(comTexto(ds, QStringLiteral("ZERADA")).isEmpty());
    EXPECT_TRUE(comTexto(ds, QStringLiteral("DA OUTRA")).isEmpty());
    // The customer's sum, then the report's; both are 80,00 because a single card is listed.
    EXPECT_TRUE(q.text(11).endsWith(QStringLiteral("R$:          80,00")));
    EXPECT_TRUE(q.text(14).endsWith(QStringLiteral("TOTAL R$:          80,00")));
}

} // namespace
