// The ledger of an account: balances with each amount rounded on its own,
// the period's list (each entry once, its company's only), the amount and
// history filters, and the printed analytic ledger on the page model and
// read back from its PDF.
#include "ledger_fixture.h"

#include "accounting/consults/ledger.h"
#include "core/report/pdf_export.h"
#include "core/report/text_report.h"

#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace
{

// Takes text so that expected amounts are exact decimals.
Decimal dec(const char *t) { return Decimal::fromString(QString::fromLatin1(t)); }

// Keeps the order of the list, so comparing the result checks the sorting as well as the contents.
std::vector<int> numeros(const std::vector<LinhaRazao> &l)
{
    std::vector<int> r;
    for (const LinhaRazao &x : l)
        r.push_back(x.lancamento);
    return r;
}

// Works on account 10 of company 1. An entry that debits the account raises its balance and one
// that credits it lowers the balance, so abertura yields 100 + 50 - 30 = 120.
class Ledger : public LedgerDatabase
{
protected:
    // opening 100, then in the period a debit of 50 on the start date and a
    // credit of 30
    void abertura()
    {
        // Dated before the period, so it counts in the opening balance and is not listed.
        antes = entrada(1, "2026-02-27", 10, 20, "100", QStringLiteral("SALDO INICIAL"));
        debito = entrada(1, "2026-03-01", 10, 30, "50", QStringLiteral("RECEBIMENTO CLIENTE"));
        credito = entrada(1, "2026-03-05", 20, 10, "30", QStringLiteral("PGTO FORNECEDOR"));
    }
    // Entry numbers, 0 until abertura has run.
    int antes = 0, debito = 0, credito = 0;
};

TEST_F(Ledger, BalancesCountTheStartDateInThePeriodAndBothSidesOfAnEntryOnTheAccountTwice)
{
    abertura();
    // Debits and credits account 10 at once: 7 goes into both totals, 50 + 7 = 57 and 30 + 7 = 37,
    // and the closing balance stays 100 + 57 - 37 = 120.
    const int dosDois = entrada(1, "2026-03-06", 10, 10, "7", QStringLiteral("TRANSFERENCIA INTERNA"));
    entrada(1, "2026-04-01", 10, 20, "999", QStringLiteral("DEPOIS DO PERIODO"));
    // another company's account of the same code
    entrada(2, "2026-03-02", 10, 20, "555", QStringLiteral("DA OUTRA EMPRESA"));
    const SaldosRazao s = CalcularSaldosRazao(dm.CONEXAO, 1, 10, dia("2026-03-01"), dia("2026-03-31"));
    EXPECT_EQ(s.anterior, dec("100"));
    EXPECT_EQ(s.debito, dec("57"));
    EXPECT_EQ(s.credito, dec("37"));
    EXPECT_EQ(s.atual, dec("120"));
    // The entry with both sides on the account is summed twice but listed once, and the rows come
    // in date order.
    EXPECT_EQ(numeros(ListarRazao(dm.CONEXAO, 1, 10, dia("2026-03-01"), dia("2026-03-31"))),
              (std::vector<int>{debito, credito, dosDois}));
    const SaldosRazao outra = CalcularSaldosRazao(dm.CONEXAO, 2, 10, dia("2026-03-01"), dia("2026-03-31"));
    EXPECT_EQ(outra.debito, dec("555"));
    EXPECT_EQ(outra.anterior, Decimal());
    EXPECT_EQ(ListarRazao(dm.CONEXAO, 2, 10, dia("2026-03-01"), dia("2026-03-31")).size(), 1u);
    // an account without movements
    const SaldosRazao nada = CalcularSaldosRazao(dm.CONEXAO, 1, 99, dia("2026-03-01"), dia("2026-03-31"));
    // Account 99 is not even in the chart; the result is zeros and not an error.
    EXPECT_TRUE(nada.anterior.isZero() && nada.debito.isZero() && nada.credito.isZero() && nada.atual.isZero());
}

TEST_F(Ledger, EachAmountIsRoundedHalfToEvenBeforeItIsSummed)
{
    entrada(1, "2026-03-01", 10, 20, "0.125", QStringLiteral("A"));
    entrada(1, "2026-03-01", 10, 20, "0.125", QStringLiteral("B"));
    entrada(1, "2026-03-01", 20, 10, "0.135", QStringLiteral("C"));
    const SaldosRazao s = CalcularSaldosRazao(dm.CONEXAO, 1, 10, dia("2026-03-01"), dia("2026-03-31"));
    EXPECT_EQ(s.debito, dec("0.24"));
    EXPECT_EQ(s.credito, dec("0.14"));
    EXPECT_EQ(s.atual, dec("0.10"));
}

TEST_F(Ledger, AmountAndHistoryFiltersListOnlyWhatMatchesTakenLiterally)
{
    const int cem = entrada(1, "2026-03-02", 10, 20, "100", QStringLiteral("PAGAMENTO CEM"));
    entrada(1, "2026-03-02", 10, 20, "100.01", QStringLiteral("PAGAMENTO QUASE"));
    // The searched text stands in the middle, so a match on the beginning alone would miss this
    // row.
    const int pgto = entrada(1, "2026-03-03", 20, 10, "12", QStringLiteral("REF PGTO DUPLICATA"));
    const int porcento = entrada(1, "2026-03-04", 20, 10, "3", QStringLiteral("DESCONTO 10%"));
    // Would be found by "10%" if the percent sign reached the SQL pattern as a wildcard.
    entrada(1, "2026-03-04", 20, 10, "4", QStringLiteral("DESCONTO 105"));
    entrada(2, "2026-03-02", 10, 20, "100", QStringLiteral("PGTO DA OUTRA"));
    struct Caso {
        const char *nome;
        FiltroRazao filtro;
        std::vector<int> esperado;
    };
    FiltroRazao valor;
    // Equal bounds select one exact amount: both ends are included, and 100.01 already falls
    // outside.
    valor.valorDe = dec("100.00");
    valor.valorAte = dec("100.00");
    FiltroRazao historico;
    historico.historico = QStringLiteral("PGTO");
    FiltroRazao literal;
    literal.historico = QStringLiteral("10%");
    // Company 2 has an entry of 100 whose history contains PGTO; it would turn up in the first two
    // cases if the filters replaced the company condition instead of adding to it.
    for (const Caso &c : {Caso{"valor", valor, {cem}}, Caso{"PGTO", historico, {pgto}}, Caso{"10%", literal, {porcento}}}) {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(numeros(ListarRazao(dm.CONEXAO, 1, 10, dia("2026-03-01"), dia("2026-03-31"), c.filtro)), c.esperado);
    }
}

// Gathers what the printout needs. Company 1 and the heading of account 10 are fixed here, so
// conta has to be 10 for heading and rows to agree. The issue time is fixed as well, which lets
// the page header be compared as exact text.
RazaoImpresso impresso(Connection &c, int conta, const QDate &inicio, const QDate &fim)
{
    RazaoImpresso d;
    d.conta = conta;
    d.contaPlano = QStringLiteral("1.1.01");
    d.descricao = QStringLiteral("BANCO DO POVO");
    d.inicio = inicio;
    d.fim = fim;
    d.saldoAnterior = CalcularSaldosRazao(c, 1, conta, inicio, fim).anterior;
    d.linhas = ListarRazao(c, 1, conta, inicio, fim);
    d.emissao = QDateTime(QDate(2026, 4, 2), QTime(14, 35));
    return d;
}

TEST_F(Ledger, PrintedLedgerRunsTheBalanceWithEachEntrysCounterpart)
{
    abertura();
    TextReport r;
    ImprimirRazao(r, impresso(dm.CONEXAO, 10, dia("2026-03-01"), dia("2026-03-31")));
    const ReportDocument &doc = r.Documento();
    ASSERT_EQ(doc.pageCount(), 1);
    const ReportPage &p = doc.pages[0];
    const QString regua(96, QLatin1Char('-'));
    EXPECT_EQ(doc.settings.TamanhoQteLinhas, 66);
    EXPECT_EQ(doc.settings.OpcoesPreview.CaptionPreview, QStringLiteral("Razão"));
    EXPECT_EQ(doc.settings.OpcoesPreview.PreviewZoom, 159);
    EXPECT_EQ(p.text(1), regua);
    // The left part is padded to 76 characters, so the page number and the issue date begin in the
    // same column.
    EXPECT_EQ(p.text(2), QStringLiteral("RELATORIO CONTABILIDADE - RAZAO ANALITICO").leftJustified(76) +
                             QStringLiteral("PAGINA.:001  14:35"));
    EXPECT_EQ(p.text(3), QStringLiteral("PERIODO DE 01/03/2026 ATE 31/03/2026").leftJustified(76) +
                             QStringLiteral("EMISSAO:02/04/2026"));
    EXPECT_EQ(p.text(5), QStringLiteral("CONTA : 1.1.01-BANCO DO POVO"));
    EXPECT_EQ(p.text(7), QStringLiteral("DATA    C.PARTIDA  HISTORICO                                       DEBITO     "
                                        "CREDITO      SALDO"));
    // 15 + 71 characters put the amount at position 86, the balance column that the entry rows use
    // too.
    EXPECT_EQ(p.text(9), QString(15, QLatin1Char(' ')) + QStringLiteral("SALDO ANTERIOR R$:").leftJustified(71) +
                             QStringLiteral("       100,00"));
    EXPECT_TRUE(p.text(10).trimmed().isEmpty());
    // the debit in the debit column, its counterpart the credited account
    const QString l11 = p.text(11), l12 = p.text(12);
    // Eight characters of date, a blank and the counterpart padded with zeros to six: account 30,
    // the credited side of this entry.
    EXPECT_EQ(l11.left(15), QStringLiteral("01/03/26 000030"));
    EXPECT_EQ(l11.mid(15, 19), QStringLiteral("RECEBIMENTO CLIENTE"));
    EXPECT_EQ(l11.mid(66, 12), QStringLiteral("       50,00"));
    // Opening 100 plus the debit of 50.
    EXPECT_EQ(l11.mid(86, 13), QStringLiteral("       150,00"));
    EXPECT_EQ(l12.left(15), QStringLiteral("05/03/26 000020"));
    // the credit in the credit column, the balance after it
    EXPECT_EQ(l12.mid(76), QStringLiteral("       30,00     120,00"));
    EXPECT_TRUE(p.line(11)[0].estilo & Estilo::Cpi17);
    EXPECT_TRUE(p.line(2)[0].estilo & Estilo::Negrito);
}

TEST_F(Ledger, PrintedLedgerStartsANewPageAfterLine63AndItsPdfReadsBack)
{
    // Two-digit numbering keeps the names the same length, so a search for one entry cannot match
    // the start of another.
    for (int i = 0; i < 60; ++i)
        entrada(1, "2026-03-10", 10, 20, "1", QStringLiteral("ENTRADA %1").arg(i + 1, 2, 10, QLatin1Char('0')));
    TextReport r;
    ImprimirRazao(r, impresso(dm.CONEXAO, 10, dia("2026-03-01"), dia("2026-03-31")));
    const ReportDocument &doc = r.Documento();
    ASSERT_EQ(doc.pageCount(), 2);
    EXPECT_TRUE(doc.pages[0].text(63).contains(QStringLiteral("ENTRADA 53")));
    EXPECT_TRUE(doc.pages[0].text(64).trimmed().isEmpty());
    EXPECT_TRUE(doc.pages[1].text(2).contains(QStringLiteral("PAGINA.:002")));
    EXPECT_TRUE(doc.pages[1].text(11).contains(QStringLiteral("ENTRADA 54")));
    EXPECT_TRUE(doc.pages[1].text(17).contains(QStringLiteral("ENTRADA 60")));
    // The balance runs on across the page break: 60 entries of 1 make 60,00, while starting again
    // on page two would end at 7,00.
    EXPECT_TRUE(doc.pages[1].text(17).endsWith(QStringLiteral("60,00")));

    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    // The page model has been checked by now, so a machine without the tool skips just the PDF
    // half.
    if (pdftotext.isEmpty())
        GTEST_SKIP() << "pdftotext not installed";
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("razao.pdf"));
    ASSERT_TRUE(ExportarPDF(doc, pdf));
    QProcess p;
    // The final "-" sends the text to standard output, and -layout keeps the printed arrangement
    // of columns.
    p.start(pdftotext, {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    ASSERT_TRUE(p.waitForFinished(30000));
    // pdftotext ends each page with a form feed, so the empty piece after the last one has to be
    // dropped for the count to equal the pages.
    const QStringList folhas = QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\f'), Qt::SkipEmptyParts);
    ASSERT_EQ(folhas.size(), 2);
    EXPECT_TRUE(folhas[0].contains(QStringLiteral("RELATORIO CONTABILIDADE - RAZAO ANALITICO")));
    EXPECT_TRUE(folhas[0].contains(QStringLiteral("CONTA : 1.1.01-BANCO DO POVO")));
    EXPECT_TRUE(folhas[0].contains(QStringLiteral("ENTRADA 01")));
    EXPECT_TRUE(folhas[1].contains(QStringLiteral("PAGINA.:002")));
    EXPECT_TRUE(folhas[1].contains(QStringLiteral("ENTRADA 60")));
    // Entry 53 closes the first page, so finding it here would mean that the PDF breaks pages
    // elsewhere than the page model.
    EXPECT_FALSE(folhas[1].contains(QStringLiteral("ENTRADA 53")));
}

} // namespace
