// The page model of the printed books on the text report: where each
// column, break and heading of the journal book, the ledger book and the
// balance sheet falls.
#include "accounting/books/book_pages.h"

#include "core/korvat/korvat.h"
#include "core/report/text_report.h"

#include <gtest/gtest.h>

using namespace LivrosContabeis;

namespace {

// Takes the amount as text so that no double literal comes in between: 10.005 has no exact binary
// form, and the rounding checks below depend on exact ties.
Decimal D(const char *t) { return Decimal::fromInvariantString(QString::fromLatin1(t)); }
QString L(const char *t) { return QString::fromUtf8(t); }

// Pages are numbered from 1 here and from 0 in the document, so n must be at least 1; a 0 would
// wrap round to a huge index in size_t.
const ReportPage &pagina(const TextReport &r, int n) { return r.Documento().pages.at(size_t(n - 1)); }
QString texto(const TextReport &r, int pag, int linha) { return pagina(r, pag).text(linha); }
// the characters from a column (1-based cells)
QString em(const TextReport &r, int pag, int linha, int coluna, int largura)
{
    // The padding makes the result exactly largura characters long even when the line ends
    // earlier, so blank cells can be compared as blanks. With a line "AB", column 10 and width 3,
    // the text is padded to 13 and mid(9, 3) gives three blanks.
    return texto(r, pag, linha).leftJustified(coluna + largura, QLatin1Char(' ')).mid(coluna - 1, largura);
}

// a field of a condensed body line begun at column 6, by its grid column
QString cp(const TextReport &r, int pag, int linha, int coluna, int largura)
{
    // A condensed line is one run of text starting at cell 6 and holds more characters than grid
    // columns, so the grid column is first turned into a character index within that run. Using em
    // with the grid column directly would read too far to the left.
    return em(r, pag, linha, 6 + LinhaComprimidaLivro::indice(6, coluna), largura);
}

// Both accounts have chart codes by default, so the access codes 7 and 8 stay off the page unless
// a test passes an empty account.
LancamentoDiario diario(const QString &historico, const QString &devedora = QStringLiteral("1.1.01.001"),
                        const QString &credora = QStringLiteral("2.1"))
{
    LancamentoDiario l;
    l.data = QDate(2026, 3, 5);
    l.contaDevedora = devedora;
    l.contaCredora = credora;
    l.codigoDevedora = 7;
    l.codigoCredora = 8;
    l.historico = historico;
    // An exact tie at the third decimal: half to even keeps the 6 and prints 1.234,56, while half
    // up would print 1.234,57.
    l.valor = D("1234.565");
    return l;
}

TEST(JournalBookPages, ColumnsHeadingAndRule)
{
    TextReport r;
    // The result counts accounts that have no chart code; here both sides have one, so it is 0.
    const int semPlano = EscreverDiario(r, {diario(QStringLiteral("VENDA A VISTA"))}, 2, QStringLiteral("LOJA BOA"));
    EXPECT_EQ(semPlano, 0);
    // Outer blanks and dots are dropped, and a code without dots comes back unchanged.
    EXPECT_EQ(formataConta(QStringLiteral(" 1.1.01.001 ")), QStringLiteral("1101001"));
    EXPECT_EQ(formataConta(QStringLiteral("4455")), QStringLiteral("4455"));

    // heading: the folio centred on 90, the title and the trade name on 80
    EXPECT_EQ(texto(r, 1, 2).trimmed(), QStringLiteral("( FL - 0002 )"));
    // The folio text has 13 characters, so (90 - 13) / 2 is 38 in whole numbers; the - 1 turns
    // that 1-based cell into the 0-based index 37.
    EXPECT_EQ(texto(r, 1, 2).indexOf(QLatin1Char('(')), (90 - 13) / 2 - 1);
    EXPECT_EQ(texto(r, 1, 3).trimmed(), QStringLiteral("D I A R I O  G E R A L"));
    EXPECT_EQ(texto(r, 1, 4).trimmed(), QStringLiteral("LOJA BOA"));
    EXPECT_EQ(em(r, 1, 5, 6, 91), QString(91, QLatin1Char('-')));
    EXPECT_TRUE(em(r, 1, 6, 6, 4) == QLatin1String("DATA"));

    EXPECT_EQ(cp(r, 1, 8, 6, 10), QStringLiteral("05/03/2026"));
    // Account codes are set to the right in 12 characters, after their dots are removed.
    EXPECT_EQ(cp(r, 1, 8, 14, 12), QStringLiteral("     1101001"));
    EXPECT_EQ(cp(r, 1, 8, 25, 12), QStringLiteral("          21"));
    EXPECT_EQ(cp(r, 1, 8, 38, 13), QStringLiteral("VENDA A VISTA"));
    // rounded half to even, under the mask's last digit
    EXPECT_EQ(cp(r, 1, 8, 87, 14), QStringLiteral("      1.234,56"));
    // Only the Cpi17 bits are compared, so other style bits on the same cell do not disturb the
    // check.
    EXPECT_EQ(pagina(r, 1).cell(8, 6)->estilo & Estilo::Cpi17, Estilo::Cpi17);
    EXPECT_EQ(em(r, 1, 9, 6, 91), QString(91, QLatin1Char('-')));
}

TEST(JournalBookPages, EmptyPeriodPrintsHeadingAndRuleOnLine8)
{
    TextReport r;
    EscreverDiario(r, {}, 1, QStringLiteral("X"));
    EXPECT_EQ(r.Documento().pageCount(), 1);
    EXPECT_EQ(em(r, 1, 8, 6, 91), QString(91, QLatin1Char('-')));
    EXPECT_EQ(texto(r, 1, 2).trimmed(), QStringLiteral("( FL - 0001 )"));
}

TEST(JournalBookPages, HistoryOf72TakesOneLineAnd73Two)
{
    TextReport r;
    const QString h72(72, QLatin1Char('A'));
    // blanks at the end count for the cut, not for the second line
    EscreverDiario(r, {diario(h72 + QStringLiteral("   ")), diario(h72 + QStringLiteral("B")), diario(QStringLiteral("C"))}, 1,
                   QStringLiteral("X"));
    EXPECT_EQ(cp(r, 1, 8, 38, 72), h72);
    EXPECT_EQ(cp(r, 1, 9, 38, 72), h72);
    // The second line of a history is a run of its own that begins at cell 38, so it is read with
    // em and not through the condensed grid. The blank after B shows that nothing else follows it
    // there.
    EXPECT_EQ(em(r, 1, 10, 38, 2), QStringLiteral("B "));
    // The date is not repeated on a continuation line.
    EXPECT_EQ(cp(r, 1, 10, 6, 10), QStringLiteral("          "));
    EXPECT_EQ(cp(r, 1, 11, 38, 1), QStringLiteral("C"));
}

TEST(JournalBookPages, LongHistoryOnLine63EndsOn64AndTheNextEntryStartsAPage)
{
    std::vector<LancamentoDiario> l(55, diario(QStringLiteral("CURTO")));
    l.push_back(diario(QString(72, QLatin1Char('L')) + QStringLiteral("FIM")));
    l.push_back(diario(QStringLiteral("PROXIMO")));
    TextReport r;
    EscreverDiario(r, l, 2, QStringLiteral("X"));
    ASSERT_EQ(r.Documento().pageCount(), 2);
    EXPECT_EQ(cp(r, 1, 63, 38, 1), QStringLiteral("L"));
    // the amount prints over the end of a history of 72 (as on paper)
    EXPECT_TRUE(cp(r, 1, 63, 87, 14).endsWith(QStringLiteral("   1.234,56")));
    EXPECT_EQ(em(r, 1, 64, 38, 3), QStringLiteral("FIM"));
    EXPECT_EQ(texto(r, 2, 2).trimmed(), QStringLiteral("( FL - 0003 )"));
    EXPECT_EQ(cp(r, 2, 8, 38, 7), QStringLiteral("PROXIMO"));
}

TEST(JournalBookPages, AnAccountOutsideTheChartShowsItsAccessCodeAndIsCounted)
{
    TextReport r;
    // Only the debit side is empty, so the count is 1, and that side shows its access code 7 in
    // place of the account.
    EXPECT_EQ(EscreverDiario(r, {diario(QStringLiteral("X"), QString(), QStringLiteral("2.1"))}, 1, QStringLiteral("X")), 1);
    EXPECT_EQ(cp(r, 1, 8, 14, 12), QStringLiteral("           7"));
}

// ------------------------------------------------------------ ledger

SaldoRazao saldo(int codigo, const char *conta, const char *anterior = "0", const char *debito = "0",
                 const char *credito = "0")
{
    SaldoRazao s;
    s.codigo = codigo;
    s.conta = QString::fromLatin1(conta);
    s.descricao = QStringLiteral("CONTA ") + QString::number(codigo);
    // The opening balance is given on the debit side, so a positive value here is a debit balance.
    s.debitoAnterior = D(anterior);
    s.debito = D(debito);
    s.credito = D(credito);
    return s;
}

// sob is the account under which the entry is listed, while deb and cred are its two sides. The
// side that differs from sob is the contra account; when both equal sob, the entry counts on both
// sides.
LancamentoRazao lancto(int sob, int deb, int cred, const char *valor, const QString &historico = QStringLiteral("H"))
{
    LancamentoRazao e;
    e.codigo = sob;
    e.data = QDate(2026, 3, 9);
    e.contaDebito = deb;
    e.contaCredito = cred;
    e.contaDevedora = QStringLiteral("1.%1").arg(deb);
    e.contaCredora = QStringLiteral("1.%1").arg(cred);
    e.historico = historico;
    e.valor = D(valor);
    return e;
}

TEST(LedgerBookPages, RunningBalanceBothSidesAndHistoryCut)
{
    // The history column holds 45 characters, so the final Z is the one that must move to the next
    // line.
    const QString h46 = QString(45, QLatin1Char('H')) + QStringLiteral("Z");
    const std::vector<SaldoRazao> saldos = {saldo(10, "1.10", "0", "105", "100"), saldo(11, "1.11", "50"),
                                            saldo(12, "1.12")};
    // Under account 10 the balance runs 0, then 0 after 5 on both sides, 100 after the debit and 0
    // after the credit.
    const std::vector<LancamentoRazao> e = {lancto(10, 10, 10, "5"), lancto(10, 10, 20, "100", h46),
                                            lancto(10, 20, 10, "100")};
    TextReport r;
    QStringList status;
    EscreverRazao(r, saldos, e, 1, QStringLiteral("LOJA"), {QStringLiteral("01/03/2026"), QStringLiteral("31/03/2026")},
                  [&](const QString &s) { status << s; });
    EXPECT_EQ(texto(r, 1, 3).trimmed(), QStringLiteral("L I V R O  R A Z A O"));
    EXPECT_EQ(texto(r, 1, 5).trimmed(), QStringLiteral("PERIODO 01/03/2026 a 31/03/2026"));

    // the account line after one blank line, with its opening balance
    EXPECT_TRUE(texto(r, 1, 9).trimmed().isEmpty());
    // Twelve characters are compared, so the last digit of CONTA 10 falls outside; the status text
    // below checks the whole name.
    EXPECT_EQ(cp(r, 1, 10, 6, 12), QStringLiteral("1.10-CONTA 1"));
    EXPECT_EQ(cp(r, 1, 10, 70, 18), QStringLiteral("SALDO ANTERIOR R$:"));
    EXPECT_EQ(cp(r, 1, 10, 85, 14).trimmed(), QStringLiteral("0,00"));
    // the same account on both sides: both columns, the balance unchanged,
    // and a balance of 0 is "C"
    EXPECT_EQ(cp(r, 1, 11, 15, 4), QStringLiteral("110 "));
    EXPECT_EQ(cp(r, 1, 11, 60, 14).trimmed(), QStringLiteral("5,00"));
    EXPECT_EQ(cp(r, 1, 11, 72, 14).trimmed(), QStringLiteral("5,00"));
    EXPECT_EQ(cp(r, 1, 11, 96, 1), QStringLiteral("C"));
    // debit: the contra account is the credit side
    EXPECT_EQ(cp(r, 1, 12, 15, 3), QStringLiteral("120"));
    EXPECT_EQ(cp(r, 1, 12, 85, 14).trimmed(), QStringLiteral("100,00"));
    EXPECT_EQ(cp(r, 1, 12, 96, 1), QStringLiteral("D"));
    // The 46th character is checked to be blank, which shows that the cut falls after 45.
    EXPECT_EQ(cp(r, 1, 12, 25, 46), QString(45, QLatin1Char('H')) + QLatin1Char(' '));
    EXPECT_EQ(em(r, 1, 13, 25, 2), QStringLiteral("Z "));
    // credit: back to 0, "C"
    EXPECT_EQ(cp(r, 1, 14, 72, 14).trimmed(), QStringLiteral("100,00"));
    EXPECT_EQ(cp(r, 1, 14, 85, 14).trimmed(), QStringLiteral("0,00"));
    EXPECT_EQ(cp(r, 1, 14, 96, 1), QStringLiteral("C"));
    // an opening balance alone: its account line only; a zero account not at all
    EXPECT_EQ(cp(r, 1, 16, 6, 12), QStringLiteral("1.11-CONTA 1"));
    EXPECT_EQ(cp(r, 1, 16, 85, 14).trimmed(), QStringLiteral("50,00"));
    EXPECT_TRUE(texto(r, 1, 17).isEmpty());
    EXPECT_EQ(r.Documento().pages[0].lineCount(), 16);
    // The callback is told only of accounts that print, so account 12 is missing here as well.
    EXPECT_EQ(status, QStringList({QStringLiteral("Gerando... 1.10-CONTA 10"), QStringLiteral("Gerando... 1.11-CONTA 11")}));
}

TEST(LedgerBookPages, ANewPageRepeatsTheAccountOnLine9)
{
    // All entries debit 1, so the balance after each entry equals the number of entries printed so
    // far.
    std::vector<LancamentoRazao> e(60, lancto(10, 10, 20, "1"));
    TextReport r;
    EscreverRazao(r, {saldo(10, "1.10", "0", "60")}, e, 7, QStringLiteral("L"), {});
    ASSERT_EQ(r.Documento().pageCount(), 2);
    EXPECT_EQ(texto(r, 2, 2).trimmed(), QStringLiteral("( FL - 0008 )"));
    EXPECT_EQ(em(r, 2, 9, 6, 12), QStringLiteral("1.10-CONTA 1"));
    // 53 entries on lines 11 to 63, the other 7 from line 10
    EXPECT_EQ(cp(r, 2, 16, 85, 14).trimmed(), QStringLiteral("60,00"));
}

// ------------------------------------------------------------ balance sheet

ContaBalanco conta(const char *codigo, const char *descricao, const char *saldo = nullptr)
{
    ContaBalanco c;
    // The counter lives as long as the test program, so codes are unique across charts but depend
    // on which tests ran before. Checks should go by conta or descricao, not by codigo.
    static int n = 0;
    c.codigo = ++n;
    c.conta = QString::fromLatin1(codigo);
    c.descricao = QString::fromLatin1(descricao);
    c.lancto = saldo ? QStringLiteral("S") : QStringLiteral("N"); // "S" analytic, "N" synthetic
    // A null saldo makes the account synthetic; the text "0" would make it analytic with a zero
    // balance.
    if (saldo) {
        c.saldoAtual = D(saldo);
        c.debito = c.saldoAtual;
    }
    return c;
}

std::vector<ContaBalanco> plano()
{
    // Each parent stands before its children and each group is contiguous, the order in which the
    // printing tests expect headings and totals. The two balances under 1.1.01 are exact ties at
    // the third decimal.
    return {conta("1", "ATIVO"),
            conta("1.1", "CIRCULANTE"),
            conta("1.1.01", "DISPONIVEL"),
            conta("1.1.01.001", "CAIXA", "10.005"),
            conta("1.1.01.002", "BANCO", "20.005"),
            conta("2", "PASSIVO"),
            conta("2.1", "EXIGIVEL"),
            conta("2.1.01", "FORNECEDORES"),
            conta("2.1.01.001", "FORNECEDOR A", "-30"),
            conta("3", "RESULTADO"),
            conta("3.1", "RECEITAS"),
            conta("3.1.01", "VENDAS"),
            conta("3.1.01.001", "VENDAS A VISTA", "-99")};
}

EmpresaLivros empresa()
{
    EmpresaLivros e;
    e.razao = QStringLiteral("LOJA BOA LTDA");
    e.cnpj = QStringLiteral("11.222.333/0001-81");
    // Shorter than the 20 characters the closing block reserves for the city, so the padding
    // before "-SP" can be checked.
    e.cidade = QStringLiteral("CAMPINAS");
    e.uf = QStringLiteral("SP");
    e.responsavelNome = QStringLiteral("JOAO DONO");
    e.responsavelCPF = QStringLiteral("111.444.777-35");
    e.responsavelTipo = QStringLiteral("SOCI");
    e.contadorNome = QStringLiteral("ANA CONTADORA");
    e.contadorCRC = QStringLiteral("SP-123456");
    e.contadorCategoria = QStringLiteral("CONTADOR");
    return e;
}

TEST(BalanceSheetPages, EachAnalyticBalanceIsRoundedBeforeItClimbs)
{
    const TotaisBalanco t = TotalizarContas(plano());
    // 10.005 and 20.005 round half to even to 10.00 and 20.00, giving 30.00. Adding first would
    // give 30.01, and rounding half up would give 30.02.
    EXPECT_EQ(t.sinteticas.value(QStringLiteral("1.1.01")).saldoAtual, D("30.00"));
    EXPECT_EQ(t.sinteticas.value(QStringLiteral("1")).saldoAtual, D("30.00"));
    EXPECT_EQ(t.sinteticas.value(QStringLiteral("2")).saldoAtual, D("-30"));
    EXPECT_EQ(t.ultimaSintetica, QStringLiteral("3.1.01"));
}

TEST(BalanceSheetPages, LevelsTotalsAPageForEachGroupAfterTheFirstAndTheLastGroupClosed)
{
    const auto contas = plano();
    OpcoesBalanco o;
    o.paginaInicial = 5;
    o.rodaPe = true;
    o.final = QDate(2026, 12, 31);
    o.finalTexto = QStringLiteral("31/12/2026");
    // Differs from final on purpose of the check: the block of group 2 must carry 31/12/2026 and
    // the block of group 3 this date.
    o.hoje = QDate(2027, 1, 10);
    TextReport r;
    QStringList avisos;
    ImprimirBalanco(r, contas, TotalizarContas(contas), empresa(), o, [&](const QString &a) { avisos << a; });
    EXPECT_TRUE(avisos.isEmpty());
    ASSERT_EQ(r.Documento().pageCount(), 3);
    EXPECT_EQ(texto(r, 1, 2).trimmed(), QStringLiteral("( FL - 0005 )"));
    EXPECT_EQ(texto(r, 1, 3).trimmed(), QStringLiteral("LOJA BOA LTDA"));
    EXPECT_EQ(texto(r, 1, 4).trimmed(), QStringLiteral("CNPJ 11.222.333/0001-81"));
    EXPECT_EQ(texto(r, 1, 5).trimmed(), L("BALANCETE DE VERIFICAÇÃO"));
    EXPECT_EQ(texto(r, 1, 6).trimmed(), QStringLiteral("EM: 31/12/2026"));

    EXPECT_EQ(texto(r, 1, 8).trimmed(), QStringLiteral("ATIVO"));
    // ATIVO has 5 characters: (90 - 5) / 2 is 42 in whole numbers, which is index 41 counted from
    // 0.
    EXPECT_EQ(texto(r, 1, 8).indexOf(QLatin1Char('A')), (90 - 5) / 2 - 1);
    // The second level starts at cell 3 and the third at cell 6, while the top level is centred.
    EXPECT_EQ(em(r, 1, 10, 3, 10), QStringLiteral("CIRCULANTE"));
    EXPECT_EQ(em(r, 1, 11, 6, 10), QStringLiteral("DISPONIVEL"));
    EXPECT_EQ(em(r, 1, 11, 85, 16), QStringLiteral("           30,00"));
    // the analytic accounts have no line; group 1.1 and 1 close before 2
    EXPECT_EQ(em(r, 1, 12, 85, 16), QString(16, QLatin1Char('-')));
    EXPECT_EQ(em(r, 1, 13, 6, 19), QStringLiteral("TOTAL DO CIRCULANTE"));
    EXPECT_EQ(em(r, 1, 13, 85, 16).trimmed(), QStringLiteral("30,00"));
    EXPECT_EQ(em(r, 1, 16, 6, 14), QStringLiteral("TOTAL DO ATIVO"));
    EXPECT_EQ(em(r, 1, 16, 85, 16).trimmed(), QStringLiteral("30,00"));

    // group 2 on a page of its own, the credit balance with its minus sign
    EXPECT_EQ(texto(r, 2, 2).trimmed(), QStringLiteral("( FL - 0006 )"));
    EXPECT_EQ(texto(r, 2, 8).trimmed(), QStringLiteral("PASSIVO"));
    EXPECT_EQ(em(r, 2, 11, 85, 16).trimmed(), QStringLiteral("-30,00"));
    EXPECT_EQ(em(r, 2, 13, 6, 17), QStringLiteral("TOTAL DO EXIGIVEL"));
    EXPECT_EQ(em(r, 2, 16, 6, 16), QStringLiteral("TOTAL DO PASSIVO"));
    // nothing of group 3 on the page of group 2
    for (int l = 1; l <= 66; ++l)
        EXPECT_FALSE(texto(r, 2, l).contains(QStringLiteral("RESULTADO")) || texto(r, 2, l).contains(QStringLiteral("VENDAS")));
    // group 3, the last of the chart, on its own page with its totals and its closing block
    EXPECT_EQ(texto(r, 3, 8).trimmed(), QStringLiteral("RESULTADO"));
    EXPECT_EQ(em(r, 3, 11, 85, 16).trimmed(), QStringLiteral("-99,00"));
    // The word DO is fixed, so it stays the same before feminine and plural names.
    EXPECT_EQ(em(r, 3, 13, 6, 17), QStringLiteral("TOTAL DO RECEITAS"));
    EXPECT_EQ(em(r, 3, 13, 85, 16).trimmed(), QStringLiteral("-99,00"));
    EXPECT_EQ(em(r, 3, 16, 6, 18), QStringLiteral("TOTAL DO RESULTADO"));
    EXPECT_EQ(em(r, 3, 16, 85, 16).trimmed(), QStringLiteral("-99,00"));
    EXPECT_EQ(em(r, 3, 58, 48, 60).trimmed(),
              QStringLiteral("CAMPINAS            -SP,") + ExtensoMes(QDate(2027, 1, 10)) + QLatin1Char('.'));

    // the closing block of group 2 with the amount in words
    const QString extenso = Extenso(D("30")).leftJustified(150, QLatin1Char('*'));
    EXPECT_EQ(em(r, 2, 52, 48, 60).trimmed(),
              QStringLiteral("CAMPINAS            -SP,") + ExtensoMes(QDate(2026, 12, 31)) + QLatin1Char('.'));
    // mid(9) reads from cell 10 to the end of the line, so unlike em it also fails when something
    // extra follows the text.
    EXPECT_EQ(texto(r, 2, 56).mid(9), QStringLiteral("     Reconhecemos a exatidao do Balanco elaborado em : ") +
                                          ExtensoMes(QDate(2026, 12, 31)));
    // The total of group 2 is -30,00, but the declaration gives the amount without its sign.
    EXPECT_EQ(texto(r, 2, 57).mid(9), QStringLiteral("somando a importancia de R$ :          30,00 (") + extenso.left(32));
    EXPECT_EQ(texto(r, 2, 58).mid(9), extenso.mid(32, 76).trimmed() + QStringLiteral("),"));
    EXPECT_EQ(texto(r, 2, 59).mid(9), QStringLiteral("representado pelo ATIVO e PASSIVO."));
    // Two signature fields of 35 cells each: the responsible person from cell 5 and the accountant
    // from cell 55.
    EXPECT_EQ(em(r, 2, 62, 5, 35), QString(35, QLatin1Char('-')));
    EXPECT_EQ(em(r, 2, 62, 55, 35), QString(35, QLatin1Char('-')));
    EXPECT_EQ(em(r, 2, 63, 5, 9), QStringLiteral("JOAO DONO"));
    EXPECT_EQ(em(r, 2, 63, 55, 13), QStringLiteral("ANA CONTADORA"));
    EXPECT_EQ(em(r, 2, 64, 5, 20), QStringLiteral("CPF - 111.444.777-35"));
    EXPECT_EQ(em(r, 2, 64, 55, 15), QStringLiteral("CRC - SP-123456"));
    EXPECT_EQ(em(r, 2, 65, 5, 4), QStringLiteral("SOCI"));
    EXPECT_EQ(em(r, 2, 65, 55, 8), QStringLiteral("CONTADOR"));
}

TEST(BalanceSheetPages, NoClosingBlockWithoutRodaPeAndTheLastGroupsTotalsAtTheEnd)
{
    auto contas = plano();
    // The first nine accounts end with FORNECEDOR A, so no later group comes to trigger the totals
    // of 2.1 and 2.
    contas.resize(9); // nothing after group 2
    OpcoesBalanco o;
    o.rodaPe = false;
    // This option changes the title from the trial balance to the closed balance sheet.
    o.balanco = true;
    TextReport r;
    ImprimirBalanco(r, contas, TotalizarContas(contas), empresa(), o);
    ASSERT_EQ(r.Documento().pageCount(), 2);
    EXPECT_EQ(texto(r, 1, 5).trimmed(), L("BALANÇO PATRIMONIAL ENCERRADO"));
    // the chart's end closes its last groups: totals, no block
    EXPECT_EQ(r.Documento().pages[1].lineCount(), 16);
    EXPECT_EQ(em(r, 2, 16, 6, 16), QStringLiteral("TOTAL DO PASSIVO"));

    auto comTres = plano();
    TextReport r2;
    ImprimirBalanco(r2, comTres, TotalizarContas(comTres), empresa(), o);
    ASSERT_EQ(r2.Documento().pageCount(), 3);
    // With the whole chart, neither group 2, closed by the next group, nor group 3, closed by the
    // end, gets a block.
    EXPECT_EQ(r2.Documento().pages[1].lineCount(), 16);
    EXPECT_EQ(r2.Documento().pages[2].lineCount(), 16);
}

// a top-level group whose accounts are analytic, right under it (the chart
// an installation ships): its total when the next group comes
TEST(BalanceSheetPages, AGroupOfAnalyticAccountsOnlyPrintsItsTotal)
{
    const std::vector<ContaBalanco> contas = {conta("1", "RECEITAS"), conta("1.1", "VENDAS", "-117.63"),
                                              conta("1.2", "JUROS", "-2"), conta("2", "DESPESAS"),
                                              conta("2.1", "GERAIS"), conta("2.1.1", "ENERGIA", "40")};
    TextReport r;
    ImprimirBalanco(r, contas, TotalizarContas(contas), empresa(), {});
    ASSERT_EQ(r.Documento().pageCount(), 2);
    EXPECT_EQ(texto(r, 1, 8).trimmed(), QStringLiteral("RECEITAS"));
    // -117.63 and -2 add up to -119,63 with no synthetic level in between. simplified() folds the
    // blanks, so this test checks the line and the text but not the columns.
    EXPECT_EQ(texto(r, 1, 11).simplified(), QStringLiteral("TOTAL DO RECEITAS -119,63"));
    EXPECT_EQ(texto(r, 2, 10).simplified(), QStringLiteral("GERAIS"));
    EXPECT_EQ(texto(r, 2, 12).simplified(), QStringLiteral("TOTAL DO GERAIS 40,00"));
    EXPECT_EQ(texto(r, 2, 15).simplified(), QStringLiteral("TOTAL DO DESPESAS 40,00"));
}

TEST(BalanceSheetPages, ASyntheticAccountWithZeroBalancePrintsNothing)
{
    auto contas = plano();
    // Positions 3 and 4 are CAIXA and BANCO. Their debito keeps its value, so the test also shows
    // that the balance decides what prints, not the movement.
    contas[3].saldoAtual = D("0");
    contas[4].saldoAtual = D("0");
    contas.resize(5);
    contas.push_back(conta("2", "PASSIVO"));
    TextReport r;
    ImprimirBalanco(r, contas, TotalizarContas(contas), empresa(), {});
    EXPECT_EQ(r.Documento().pageCount(), 1);
    EXPECT_EQ(r.Documento().pages[0].lineCount(), 6);
}

} // namespace
