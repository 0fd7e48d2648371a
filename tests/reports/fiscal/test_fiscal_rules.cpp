// The fiscal books' rules without a database: the sheet's key cell, the
// CFOP text record against golden lines built from its positions, the
// statement's words, the printer day check, and the page limits and figures
// of the books over given rows.
#include "reports/fiscal/ecf_turnover_reports.h"
#include "reports/fiscal/fiscal_rules.h"
#include "reports/fiscal/invoice_book_reports.h"

#include "core/korvat/korvat.h"
#include "core/report/report_output.h"

#include "report_reading.h"

#include <gtest/gtest.h>

namespace {

// Calls the functions of LivrosFiscais directly and runs three reports over tables built in
// memory. For a report, a test fills the `tabelas` of a FonteEmOrdem in the order the report reads
// them, hands it over with setFonte, sets the period texts and calls Imprimir; the pages are then
// read from RELATORIO.Documento(). D and V make amounts from text as Decimal, so a tie such as
// 1.005 is exact and its rounding can be checked.
Decimal D(const char *t) { return Decimal::fromString(QString::fromLatin1(t)); }

QVariant V(const char *t) { return QVariant::fromValue(D(t)); }

class FiscalRules : public ::testing::Test
{
protected:
    // The mode is set by a static call and outlasts the test, so TearDown has to put the
    // interactive one back for the tests that follow.
    void SetUp() override { ReportOutput::setModo(ReportOutput::Modo::Suprimido); }
    void TearDown() override { ReportOutput::setModo(ReportOutput::Modo::Interativo); }
};

TEST_F(FiscalRules, KeyCellFollowsTheModelAndTrimsTheKey)
{
    const QString k = QStringLiteral("41261211222333000181550010000012341000012345");
    // Of the models tried, 55 and 57 write the key, with the prefix NFe or CTe; 01 gives an empty
    // cell even with a key. Both texts are trimmed, so " 55 " counts as 55 and a key of blanks
    // counts as none.
    struct Caso {
        const char *modelo;
        QString chave, esperado;
    } casos[] = {
        {"55", k, QStringLiteral("NFe") + k},
        {"55", QString(), QString()},
        {"55", QStringLiteral("   "), QString()},
        {"01", k, QString()},
        {"57", QStringLiteral("  ") + k + QStringLiteral(" "), QStringLiteral("CTe") + k},
        {" 55 ", k, QStringLiteral("NFe") + k},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.modelo);
        EXPECT_EQ(LivrosFiscais::ChavePlanilha(QString::fromLatin1(c.modelo), c.chave), c.esperado);
    }
    EXPECT_EQ(LivrosFiscais::ChavePlanilhaSemAutorizacao(QString()), QStringLiteral("NFe"));
    EXPECT_EQ(LivrosFiscais::DataPlanilha(QDate(2026, 3, 5)), QStringLiteral("05-03-2026"));
}

TEST_F(FiscalRules, CfopRecordMatchesTheLayoutPositions)
{
    LivrosFiscais::LinhaCfopTexto l;
    l.cfop = 5102;
    l.nf = QStringLiteral("123456");
    l.data = QDate(2026, 3, 9);
    // Seventy letters for a field of 60 places: the name is cut and does not push the amounts to
    // the right.
    l.razao = QString(70, u'A');
    l.contabil = D("1234.5");
    l.base = D("1000");
    l.icms = D("180.005"); // half to even: 180,00
    l.isentas = D("0");
    l.outras = D("-2.5");
    const QString linha = LivrosFiscais::EscreverLinhaCfopTexto(l);
    // the golden line, field by field from the layout's positions
    QString golden;
    // The text fields take 10 + 12 + 14 + 60 = 96 places, so the first amount starts at position
    // 97; five amounts of 13 places add 65 and give the 161 checked below.
    golden += QStringLiteral("5102").leftJustified(10, u' ');           // 1, 10
    golden += QStringLiteral("123456").leftJustified(12, u' ');         // 11, 12
    golden += QStringLiteral("09/03/2026").leftJustified(14, u' ');     // 23, 14
    golden += QString(60, u'A');                                        // 37, 60
    golden += QStringLiteral("1234,50").rightJustified(13, u' ');       // 97, 13
    golden += QStringLiteral("1000,00").rightJustified(13, u' ');       // 110
    golden += QStringLiteral("180,00").rightJustified(13, u' ');        // 123
    golden += QStringLiteral("0,00").rightJustified(13, u' ');          // 136
    golden += QStringLiteral("-2,50").rightJustified(13, u' ');         // 149
    EXPECT_EQ(linha.size(), 161);
    EXPECT_EQ(linha, golden);
    EXPECT_EQ(linha.mid(96, 13), QStringLiteral("      1234,50"));

    // an amount wider than its 13 places is refused, never shifted
    l.contabil = D("12345678901.00");
    // 12345678901,00 needs 14 characters, one more than the field has.
    EXPECT_THROW(LivrosFiscais::EscreverLinhaCfopTexto(l), RegistroFixo::CampoInvalido);
}

TEST_F(FiscalRules, StatementWordsAreFilledWithStarsAndCutInTwoLines)
{
    // The words of the amount go over two lines of 80 characters; the opening bracket stands
    // before the first 80 and the closing one after the second, so each line is 81 long.
    const auto [curta1, curta2] = LivrosFiscais::LinhasExtenso(D("1"));
    const QString palavras = Extenso(D("1"));
    ASSERT_LT(palavras.size(), 80);
    EXPECT_EQ(curta1, QStringLiteral("(") + palavras + QString(80 - palavras.size(), u'*'));
    EXPECT_EQ(curta2, QString(80, u'*') + QStringLiteral(")"));

    const Decimal grande = D("987654321.99");
    // The words are filled with stars to 200, but the two lines show characters 0 to 79 and 80 to
    // 159; the last 40 are not printed.
    const QString longa = PadL(Extenso(grande), 200, QLatin1Char('*'), PadDireita);
    const auto [l1, l2] = LivrosFiscais::LinhasExtenso(grande);
    EXPECT_EQ(l1, QStringLiteral("(") + longa.left(80));
    EXPECT_EQ(l2, longa.mid(80, 80) + QStringLiteral(")"));

    // A month counts as soon as one day of it is in the period: 15/01 to 10/03 gives 3, and
    // 01/08/2026 adds a twentieth month to the 19 that end on 31/07. The end before the start
    // gives 0.
    struct Caso {
        QDate de, ate;
        int meses;
    } casos[] = {{QDate(2026, 1, 15), QDate(2026, 3, 10), 3},
                 {QDate(2025, 1, 1), QDate(2026, 7, 31), 19},
                 {QDate(2025, 1, 1), QDate(2026, 8, 1), 20},
                 {QDate(2026, 3, 1), QDate(2026, 2, 1), 0}};
    for (const Caso &c : casos)
        EXPECT_EQ(LivrosFiscais::MesesDoPeriodo(c.de, c.ate), c.meses);
    EXPECT_EQ(RelatorioFaturamento::MesCurto(2), QStringLiteral("Fev"));
}

TEST_F(FiscalRules, PrinterDayCheckComparesNetSalesWithTheRateLines)
{
    const QDate dia(2026, 3, 2);
    // Sales of 100 less 10 are 90 and equal the total of the rates, so no notice comes back; with
    // 89 in the next call the difference of 1,00 gives a text.
    EXPECT_FALSE(LivrosFiscais::ConferenciaDia(dia, QStringLiteral("77"), D("100"), D("10"), D("0"), D("90")));
    const auto aviso = LivrosFiscais::ConferenciaDia(dia, QStringLiteral("77"), D("100"), D("10"), D("0"), D("89"));
    ASSERT_TRUE(aviso);
    EXPECT_EQ(*aviso, QStringLiteral("Diferença No Dia 02/03/2026 Redução Z 77\nVenda Bruta R$ : 90,00\n"
                                     "Totalizadores R$ : 89,00"));
    EXPECT_EQ(LivrosFiscais::LinhaCriticaGT(123, 4), QStringLiteral("Lançamento = 0000123 ITEM = 004"));
}

// Gives a table with its column names and no rows; the cells pushed later must follow the order of
// these names.
ReportTable Tabela(const QStringList &campos) { return ReportTable{campos, {}}; }

TEST_F(FiscalRules, InboundBookPagesHoldDetailLines8To61AndSummaryLines4To63)
{
    ReportTable detalhe = Tabela({QStringLiteral("ENTRADA"), QStringLiteral("NF"), QStringLiteral("NUMERO"),
                                  QStringLiteral("FORNECEDOR"), QStringLiteral("RAZAO"), QStringLiteral("VALOR_CONTABIL"),
                                  QStringLiteral("BASE_CALCULO"), QStringLiteral("ALIQUOTA"), QStringLiteral("VALOR_ICMS"),
                                  QStringLiteral("ISENTAS"), QStringLiteral("OUTRAS")});
    for (int i = 0; i < 55; ++i)
        detalhe.linhas.push_back({QDate(2026, 3, 1), 100 + i, i + 1, 20, QStringLiteral("ALFA"), V("1.005"), V("1"),
                                  V("18"), V("0.18"), V("0"), V("0")});
    ReportTable resumo = Tabela({QStringLiteral("CFOP"), QStringLiteral("DESCRICAO"), QStringLiteral("VLR_CONTABIL"),
                                 QStringLiteral("VLR_BASE_CALCULO"), QStringLiteral("VLR_ICMS"), QStringLiteral("VLR_ISENTAS"),
                                 QStringLiteral("VLR_OUTRAS")});
    for (int i = 0; i < 61; ++i)
        resumo.linhas.push_back({1000 + i, QStringLiteral("CFOP"), V("1"), V("1"), V("1"), V("0"), V("0")});
    FonteEmOrdem fonte;
    // The book takes the detail first and the summary second, so the order here matters.
    fonte.tabelas = {detalhe, resumo};
    RelatorioNFEntrada r;
    r.setFonte(&fonte);
    r.textoInicio = QStringLiteral("01/03/2026");
    r.textoFinal = QStringLiteral("31/03/2026");
    r.Imprimir();
    const ReportDocument &doc = r.RELATORIO.Documento();
    ASSERT_EQ(doc.pageCount(), 4); // 54 + 1 detail lines, 60 + 1 summary lines
    const ReportPage &p1 = doc.pages[0];
    EXPECT_EQ(Campo(p1, 8, 18, 6), QStringLiteral("1"));
    EXPECT_EQ(Campo(p1, 61, 18, 6), QStringLiteral("54"));
    EXPECT_TRUE(Campo(p1, 62, 18, 6).isEmpty());
    const ReportPage &p2 = doc.pages[1];
    EXPECT_EQ(Campo(p2, 8, 18, 6), QStringLiteral("55"));
    EXPECT_EQ(EscritaAparada(p2, 10, 1), QStringLiteral("55 Registro(s)"));
    // each line's 1,005 prints as 1,00 (half to even) and the total sums the printed figures
    EXPECT_EQ(Campo(p1, 8, 45, 10), QStringLiteral("1,00"));
    // 55 lines of 1,00 give 55,00; adding the unrounded 1.005 would give 55.275 and a total that
    // differs from the printed column.
    EXPECT_EQ(Campo(p2, 10, 44, 12), QStringLiteral("55,00"));
    EXPECT_EQ(p2.text(9).left(96), QString(96, u'-'));
    // the summary pages: header lines 1 to 3, CFOP lines 4 to 63
    const ReportPage &s1 = doc.pages[2];
    EXPECT_TRUE(s1.text(2).startsWith(QStringLiteral("CFOP  DESCRICAO")));
    EXPECT_EQ(Campo(s1, 4, 1, 4), QStringLiteral("1000"));
    EXPECT_EQ(Campo(s1, 63, 1, 4), QStringLiteral("1059"));
    EXPECT_EQ(Campo(doc.pages[3], 4, 1, 4), QStringLiteral("1060"));
    EXPECT_EQ(Campo(doc.pages[3], 6, 38, 12), QStringLiteral("61,00"));
}

TEST_F(FiscalRules, PrinterFollowUpChecksEachDayAndSumsTheCancellations)
{
    const QStringList campos{QStringLiteral("LANCAMENTO"),    QStringLiteral("ECF"),           QStringLiteral("NOME_ECF"),
                             QStringLiteral("DATA"),          QStringLiteral("MODELO"),        QStringLiteral("REDUCAO_Z"),
                             QStringLiteral("GT_ANTERIOR"),   QStringLiteral("GT_ATUAL"),      QStringLiteral("PRIMEIRO_CUPOM"),
                             QStringLiteral("ULTIMO_CUPOM"),  QStringLiteral("VENDA_BRUTA"),   QStringLiteral("CANCELAMENTOS"),
                             QStringLiteral("DESCONTOS"),     QStringLiteral("SERVICOS"),      QStringLiteral("ALIQUOTA"),
                             QStringLiteral("NOME_ALIQUOTA"), QStringLiteral("VALOR_CONTABIL")};
    // One reading of a printer: the day's sales, cancellations and discounts are repeated on both
    // rows, and just the rate's number, name and amount differ. The report therefore has to take
    // the 10,00 of cancellations once per reading, not once per row.
    const auto leitura = [&](int lanc, QDate dia, const char *a, const char *b) {
        ReportTable t{campos, {}};
        t.linhas.push_back({lanc, 1, QStringLiteral("CAIXA 1"), dia, QStringLiteral("2D"), 77, V("0"), V("100"), 1, 9,
                            V("100"), V("10"), V("0"), V("0"), 1, QStringLiteral("T18"), V(a)});
        t.linhas.push_back({lanc, 1, QStringLiteral("CAIXA 1"), dia, QStringLiteral("2D"), 77, V("0"), V("100"), 1, 9,
                            V("100"), V("10"), V("0"), V("0"), 2, QStringLiteral("T12"), V(b)});
        return t;
    };
    struct Caso {
        const char *a, *b;
        int avisos;
    } casos[] = {{"60", "30", 0}, {"60", "29", 1}};
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.b);
        ReportTable t = leitura(1, QDate(2026, 3, 2), c.a, c.b);
        // The second day balances in both cases (60 + 30 = 90), so a notice can come from the
        // first day alone.
        const ReportTable segundo = leitura(2, QDate(2026, 3, 3), "60", "30");
        t.linhas.insert(t.linhas.end(), segundo.linhas.begin(), segundo.linhas.end());
        FonteEmOrdem fonte;
        fonte.tabelas = {t, ReportTable{{QStringLiteral("CFOP"), QStringLiteral("DESCRICAO"), QStringLiteral("VLR_CONTABIL"),
                                         QStringLiteral("VLR_BASE_CALCULO"), QStringLiteral("VLR_ISENTAS"),
                                         QStringLiteral("VLR_OUTRAS"), QStringLiteral("VLR_ICMS")},
                                        {}}};
        RelatorioSaidaECF r;
        QStringList avisos;
        // Set before Imprimir, since the notices are raised while the report runs.
        r.AvisoDiferenca = [&](const QString &s) { avisos << s; };
        r.setFonte(&fonte);
        r.textoInicio = QStringLiteral("01/03/2026");
        r.textoFinal = QStringLiteral("31/03/2026");
        r.Imprimir();
        ASSERT_EQ(avisos.size(), c.avisos);
        if (c.avisos)
            EXPECT_TRUE(avisos[0].contains(QStringLiteral("Venda Bruta R$ : 90,00\nTotalizadores R$ : 89,00")));
        const ReportPage &p = r.RELATORIO.Documento().pages[0];
        // page 1: printer heading at 8, day 1 at 10 with its rates, then its "CANC" line
        EXPECT_EQ(EscritaAparada(p, 8, 1), QStringLiteral("ECF :1 - CAIXA 1"));
        EXPECT_EQ(Campo(p, 10, 1, 10), QStringLiteral("02/03/2026"));
        EXPECT_EQ(Campo(p, 12, 79, 11), QStringLiteral("CANC"));
        EXPECT_EQ(Campo(p, 12, 88, 12), QStringLiteral("10,00"));
        EXPECT_EQ(Campo(p, 13, 1, 10), QStringLiteral("03/03/2026"));
        EXPECT_EQ(Campo(p, 15, 79, 11), QStringLiteral("CANC"));
        // Two readings of 10,00 make 20; summing the four rows would make 40.
        EXPECT_EQ(r.TotalCancelamentos(), D("20"));
    }
}

TEST_F(FiscalRules, TurnoverStatementRefusesAPeriodThatDoesNotFitItsPage)
{
    FonteEmOrdem fonte;
    RelatorioFaturamento r;
    r.setFonte(&fonte);
    r.textoInicio = QStringLiteral("01/01/2025");
    r.textoFinal = QStringLiteral("01/08/2026");
    // Caught by hand rather than with EXPECT_THROW, so that the message can be compared; FAIL
    // covers the case where nothing is thrown.
    try {
        r.Imprimir();
        FAIL() << "a 20-month period was printed";
    } catch (const TextReportError &e) {
        EXPECT_EQ(e.mensagem(), RelatorioFaturamento::avisoPeriodoLongo(20));
    }
    // The period is refused before a table is opened or a page started, which is why the source
    // could be left without tables.
    EXPECT_EQ(fonte.abertas, 0);
    EXPECT_EQ(r.RELATORIO.Documento().pageCount(), 0);
}

} // namespace
