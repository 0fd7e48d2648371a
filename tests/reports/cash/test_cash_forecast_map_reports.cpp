// The cash-flow forecast and the daily financial map on a database of two
// companies, their pages read back as text lines. Today is 17/12/2026.
#include "cash_reports_seed.h"

#include "reports/cash/financial_map.h"
#include "reports/cash/forecast_report.h"

#include <gtest/gtest.h>

namespace {

using namespace semente_caixa;
using linhas_relatorio::IndiceCom;
using linhas_relatorio::Linhas;

// Seeds receivables, payables, cheques, settlements and cash-book rows, then reads the forecast
// and the daily map back as text. The forecast cases check fixed page lines, since a window of
// known length fixes where each line falls. The fuller map case finds each section by its title
// and reads at offsets from it, so a change in one section does not disturb the checks of the
// next. There, comparing the sections' positions checks their order and also stops the test when a
// title is absent.
const QDate kDez1(2026, 12, 1), kDez(2026, 12, 5);

// Lines with many figures are compared as words, which leaves column widths out of the check;
// where the position matters the tests compare the raw line.
class CashForecastMap : public CaixaDbTest
{
protected:
    // the words of a line with single blanks between them
    static QString palavras(const QString &l) { return l.simplified(); }
};

// The window is 01/12 to 03/12 and the last column carries the balance on: 100 - 30 = 70, then 70
// + 200 = 270, then 270 - 100 = 170. The end line must agree: 300 - 130 = 170.
TEST_F(CashForecastMap, ForecastAddsWhatIsOpenPerDueDateAndListsTheMapAccounts)
{
    aReceber(1, kEmpresa, "100.00", "0", kDez1);
    aReceber(2, kEmpresa, "200.00", "50.00", kDez1.addDays(1)); // paid in part: its open part
    // A remainder of one cent is dropped, here and in the payable below; otherwise the first day
    // would show 100,01 to receive and 30,01 to pay.
    aReceber(3, kEmpresa, "100.00", "99.99", kDez1);            // 0,01 left: settled
    aReceber(4, kOutraEmpresa, "999.00", "0", kDez1);
    cheque(1, "50.00", kDez1.addDays(1));
    cheque(2, "70.00", kDez1.addDays(1), {{"BAIXADO", "S"}});
    aPagar(1, kEmpresa, "30.00", "0", kDez1);
    aPagar(2, kEmpresa, "100.00", "99.99", kDez1);              // 0,01 left: settled
    aPagar(3, kEmpresa, "80.00", "20.00", kDez1.addDays(2));
    aPagar(4, kOutraEmpresa, "999.00", "0", kDez1);
    caixa(1, QDate(2026, 11, 1), "500.00", "0");
    // Counted on its VENCIMENTO, 03/12, not on its own date. Being unreconciled, it stays out of
    // the account's balance, which would otherwise be 435,00.
    caixa(2, kDez1, "0", "40.00", {{"CHEQUE", "123"}, {"VENCIMENTO", kDez1.addDays(2)}, {"CONCILIADO", "N"}});
    caixa(3, kDez1, "0", "25.00", {{"CHEQUE", "124"}, {"VENCIMENTO", kDez1.addDays(2)}}); // reconciled already
    caixa(4, kDez1, "0", "15.00", {{"CHEQUE", ""}, {"VENCIMENTO", kDez1.addDays(2)}, {"CONCILIADO", "N"}});
    caixa(5, kDez1, "900.00", "0", {{"CONTA_CORRENTE", 2}});
    caixa(6, kDez1, "300.00", "0", {{"CONTA_CORRENTE", 9}, {"EMPRESA", kOutraEmpresa}});
    // Takes account 2 off the map, so its 900,00 must neither form a line of its own nor enter the
    // total.
    exec(QStringLiteral("UPDATE CONTA_CORRENTE SET MAPA = 'N' WHERE CODIGO = 2"));

    RelatorioPrevisaoFinanceira r;
    // The same report object runs twice, so sums kept from the first run would show: TotalContas
    // would reach 950,00 instead of 475,00.
    for (int vez = 0; vez < 2; ++vez) { // a second run of the same window prints the same
        SCOPED_TRACE(vez);
        const ReportDocument &d = rodar(r, QStringLiteral("01/12/2026"), QStringLiteral("03/12/2026"));
        const ReportPage &p = d.pages[0];
        EXPECT_EQ(p.text(2), QStringLiteral("LOJA TESTE").leftJustified(76) + QStringLiteral("PAGINA.:001  09:30"));
        EXPECT_TRUE(p.text(3).startsWith(QStringLiteral("RELATORIO DE FLUXO DE CAIXA DE 01/12/2026 ATE 03/12/2026")));
        EXPECT_EQ(palavras(p.text(8)), QStringLiteral("01/12/2026 - Terça-feira 100,00 0,00 100,00 30,00 0,00 30,00 70,00"));
        EXPECT_EQ(palavras(p.text(9)), QStringLiteral("02/12/2026 - Quarta-feira 150,00 50,00 200,00 0,00 0,00 0,00 270,00"));
        EXPECT_EQ(palavras(p.text(10)), QStringLiteral("03/12/2026 - Quinta-feira 0,00 0,00 0,00 60,00 40,00 100,00 170,00"));
        EXPECT_TRUE(p.text(11).startsWith(QString(96, u'-')));
        EXPECT_EQ(palavras(p.text(12)), QStringLiteral("250,00 50,00 300,00 90,00 40,00 130,00 170,00"));
        EXPECT_EQ(p.text(14), QString(47, u'-'));
        EXPECT_EQ(p.text(15), QStringLiteral("CONTA                                    SALDO"));
        // the reconciled rows of the map's accounts, whatever their date
        EXPECT_EQ(p.text(17), QStringLiteral("BANCO DO BRASIL").leftJustified(34) + QStringLiteral("      475,00"));
        EXPECT_EQ(p.text(18), QString(47, u'-'));
        EXPECT_EQ(p.text(19), QString(34, u' ') + QStringLiteral("      475,00"));
        EXPECT_EQ(r.TotalContas, Decimal::fromString(QStringLiteral("475.00")));
    }
}

TEST_F(CashForecastMap, ForecastWithTheEndBeforeTheStartOrPastOnePage)
{
    // Due far outside the reversed window below, and on the last day of the long one further down,
    // so a single row serves both runs.
    aReceber(1, kEmpresa, "10.00", "0", QDate(2027, 1, 22));
    RelatorioPrevisaoFinanceira vazio;
    const ReportDocument &v = rodar(vazio, QStringLiteral("03/12/2026"), QStringLiteral("01/12/2026"));
    ASSERT_EQ(v.pageCount(), 1);
    EXPECT_TRUE(v.pages[0].text(8).startsWith(QString(96, u'-')));
    EXPECT_EQ(palavras(v.pages[0].text(9)), QStringLiteral("0,00 0,00 0,00 0,00 0,00 0,00 0,00"));
    EXPECT_EQ(v.pages[0].text(12), QStringLiteral("CONTA                                    SALDO"));
    EXPECT_EQ(v.pages[0].text(14), QString(47, u'-')); // no account has reconciled rows
    EXPECT_EQ(palavras(v.pages[0].text(15)), QStringLiteral("0,00"));

    RelatorioPrevisaoFinanceira r; // 53 days: the 53rd opens page 2 on line 8
    const ReportDocument &d = rodar(r, QStringLiteral("01/12/2026"), QStringLiteral("22/01/2027"));
    ASSERT_EQ(d.pageCount(), 2);
    EXPECT_TRUE(d.pages[0].text(59).startsWith(QStringLiteral("21/01/2027")));
    EXPECT_TRUE(d.pages[1].text(6).startsWith(QStringLiteral("DIA")));
    EXPECT_EQ(palavras(d.pages[1].text(8)), QStringLiteral("22/01/2027 - Sexta-feira 10,00 0,00 10,00 0,00 0,00 0,00 10,00"));
}

TEST_F(CashForecastMap, MapPrintsEachSectionWithRowsOnOneCounterAndGroupsBySpecies)
{
    registrosDeMovimento();
    pedido(700, {{"EMISSAO", kDez}, {"CLIENTE", 10}, {"ESPECIE", 1}, {"FORMAPGTO", 1}, {"SUBTOTAL", D("120.00")},
                 {"ENTRADA", D("20.00")}, {"DESCONTO", D("0")}, {"TOTAL", D("120.00")}});
    // Differs from order 700 in SITUACAO and must not be listed, which the section's counter of 1
    // confirms.
    pedido(701, {{"EMISSAO", kDez}, {"CLIENTE", 10}, {"ESPECIE", 1}, {"FORMAPGTO", 1}, {"SITUACAO", "N"}});
    // a receipt settled in two species: two groups
    aReceber(1, kEmpresa, "100.00", "100.00", kDez);
    // One title settled by 60,00 in species 1 and 40,00 in species 2 appears once in each group.
    // CHEQUE sorts before DINHEIRO, so the 40,00 group comes first although its receipt was seeded
    // second.
    recebimento(1, 1, 1, "60.00", kDez);
    recebimento(2, 1, 2, "40.00", kDez);
    // species 1 by suppliers A, B and C, species 2 by B: species 1 forms two groups
    for (int i = 1; i <= 3; ++i) {
        // The paid bills run by supplier and a group closes whenever the species changes: A and B
        // in species 1 (20,00), B in species 2 (5,00), C in species 1 (10,00). Ordering by species
        // first would give two groups instead of three.
        aPagar(i, kEmpresa, "10.00", "10.00", kDez, i);
        pagamento(i, i, 1, "10.00", kDez);
    }
    aPagar(4, kEmpresa, "5.00", "5.00", kDez, 2);
    pagamento(4, 4, 2, "5.00", kDez);
    caixa(1, kDez, "25.00", "0");
    caixa(2, kDez, "0", "0");             // printed without amounts, counted
    // The section of registered cheques goes by LACTO_DATA, so a cheque due in January still
    // belongs to 05/12. Cheque 2 would raise its total from 80,00 to 161,00.
    cheque(1, "80.00", QDate(2027, 1, 5), {{"LACTO_DATA", kDez}});
    cheque(2, "81.00", QDate(2027, 1, 5), {{"LACTO_DATA", kDez}, {"BANCO", 999}}); // no such bank
    // Dated months before the map's day: a returned cheque is listed until it is released,
    // whatever the day.
    cheque(3, "90.00", QDate(2026, 9, 1), {{"DEVOLVIDO", "S"}, {"LIBERADO", "N"}});
    cheque(4, "91.00", QDate(2026, 9, 1), {{"DEVOLVIDO", "S"}, {"LIBERADO", "S"}}); // released

    RelatorioMapaFinanceiro r;
    const ReportDocument &d = rodar(r, QStringLiteral("05/12/2026"), QStringLiteral("05/12/2026"));
    const QStringList l = Linhas(d);
    EXPECT_TRUE(d.pages[0].text(3).startsWith(QStringLiteral("MAPA FINANCEIRO DO DIA :05/12/2026")));
    EXPECT_TRUE(d.pages[0].text(6).startsWith(QStringLiteral("PEDIDOS EMITIDOS")));
    const int pedidos = IndiceCom(l, QStringLiteral("PEDIDOS EMITIDOS"));
    EXPECT_EQ(palavras(l[pedidos + 5]), QStringLiteral("0000700 00010-ALFA COMERCIO DINHEIRO A VISTA 120,00 20,00 0,00 120,00"));
    EXPECT_EQ(l[pedidos + 7], QStringLiteral("REGISTROS LISTADOS = 1"));

    const int recebidos = IndiceCom(l, QStringLiteral("TITULOS RECEBIDOS"));
    // IndiceCom gives -1 when no line matches, so this also fails for a missing title, before the
    // offsets below are used.
    ASSERT_GT(recebidos, pedidos);
    // the groups in the order of the species' names
    EXPECT_TRUE(l[recebidos + 4].startsWith(QStringLiteral("NF1        00010-ALFA COMERCIO")));
    EXPECT_TRUE(l[recebidos + 4].contains(QStringLiteral("CHEQUE")));
    EXPECT_EQ(palavras(l[recebidos + 6]), QStringLiteral("REGISTROS LISTADOS = 1 0,00 0,00 40,00"));
    EXPECT_TRUE(l[recebidos + 8].contains(QStringLiteral("DINHEIRO")));
    EXPECT_EQ(palavras(l[recebidos + 10]), QStringLiteral("REGISTROS LISTADOS = 1 0,00 0,00 60,00"));
    // The section's total adds its groups: 40,00 + 60,00.
    EXPECT_EQ(palavras(l[recebidos + 13]), QStringLiteral("TOTAL : 0,00 0,00 100,00"));

    const int cadastrados = IndiceCom(l, QStringLiteral("CHEQUES CADASTRADOS"));
    ASSERT_GT(cadastrados, recebidos);
    EXPECT_EQ(palavras(l[cadastrados + 4]), QStringLiteral("000001 JOSE DA SILVA 05/01/2027 80,00"));
    EXPECT_EQ(palavras(l[cadastrados + 6]), QStringLiteral("REGISTROS LISTADOS = 1 TOTAL : 80,00"));

    const int conta = IndiceCom(l, QStringLiteral("CONTA : BANCO DO BRASIL"));
    ASSERT_GT(conta, cadastrados);
    // Trimmed, the line holds nothing but its description: zero amounts are left blank, yet the
    // row is in the count of 2 below.
    EXPECT_EQ(l[conta + 3].trimmed(), QStringLiteral("LANCAMENTO 2"));
    EXPECT_EQ(palavras(l[conta + 5]), QStringLiteral("REGISTROS LISTADOS = 2 25,00 0,00"));

    EXPECT_EQ(IndiceCom(l, QStringLiteral("CHEQUES BAIXADOS")), -1); // no lot on the day: nothing
    const int pagas = IndiceCom(l, QStringLiteral("CONTAS PAGAS"));
    ASSERT_GT(pagas, conta);
    // One counter for each group: orders 1, receipts 2, registered cheques 1, cash account 1, paid
    // bills 3, returned cheques 1, nine in all.
    EXPECT_EQ(comTexto(d, QStringLiteral("REGISTROS LISTADOS = ")).size(), 1u + 2u + 1u + 1u + 3u + 1u);
    EXPECT_EQ(palavras(l[pagas + 4]), QStringLiteral("0000001 00001-FORN A DIN 0,00 0,00 10,00"));
    EXPECT_TRUE(l[pagas + 5].startsWith(QStringLiteral("0000002  00002-FORN B")));
    EXPECT_EQ(palavras(l[pagas + 7]), QStringLiteral("REGISTROS LISTADOS = 2 0,00 0,00 20,00"));
    EXPECT_TRUE(l[pagas + 9].startsWith(QStringLiteral("0000004  00002-FORN B")));
    EXPECT_EQ(palavras(l[pagas + 11]), QStringLiteral("REGISTROS LISTADOS = 1 0,00 0,00 5,00"));
    EXPECT_TRUE(l[pagas + 13].startsWith(QStringLiteral("0000003  00003-FORN C")));
    // the section's end starts page 2 (the last group ended past line 59)
    EXPECT_EQ(palavras(d.pages[1].text(6)), QStringLiteral("TOTAL : 0,00 0,00 35,00"));

    const int devolvidos = IndiceCom(l, QStringLiteral("CHEQUES DEVOLVIDOS"));
    ASSERT_GT(devolvidos, pagas);
    EXPECT_TRUE(l[devolvidos + 4].startsWith(QStringLiteral("000003     00010-ALFA COMERCIO-")));
    EXPECT_TRUE(l[devolvidos + 5].startsWith(QStringLiteral("-----"))); // the released one is not listed
}

// A section without rows prints not even its title, so the returned cheques move up to the place
// where the first section starts.
TEST_F(CashForecastMap, MapOfADayWithoutMovementShowsOnlyTheReturnedCheques)
{
    registrosDeMovimento();
    cheque(3, "90.00", QDate(2026, 9, 1), {{"DEVOLVIDO", "S"}, {"LIBERADO", "N"}});
    RelatorioMapaFinanceiro r;
    const ReportDocument &d = rodar(r, QStringLiteral("06/12/2026"), QStringLiteral("06/12/2026"));
    ASSERT_EQ(d.pageCount(), 1);
    const QStringList l = d.pages[0].lines();
    EXPECT_TRUE(l[5].startsWith(QStringLiteral("CHEQUES DEVOLVIDOS")));
    EXPECT_EQ(palavras(l[11]), QStringLiteral("REGISTROS LISTADOS = 1 TOTAL : 90,00"));
    // A single counter in the whole document proves that no other section was printed, not even an
    // empty one.
    EXPECT_EQ(comTexto(d, QStringLiteral("REGISTROS LISTADOS")).size(), 1);
}

} // namespace
