// "Gerar Escrita Fiscal" over a month of 20,000 invoices of 3 lines each on
// the embedded engine (aim: under 15 s): the button pressed on the form, its
// progress window counting the invoices, every book row of the month
// removed and written again in one transaction.
//
// The tax assessment of a month of 20,000 outbound and 5,000 inbound
// invoices of 3 book rows each (aim: under 2 s): the month's rows removed,
// the sums read and the rows written in one transaction.
//
// The exit book (ICMS) of that month laid out (aim: under 5 s): the 60,000
// book rows read and printed on some 1,300 pages with their summaries.
#include "bench/bench_database.h"
#include "taxbooks/assessment/assessment_run.h"
#include "taxbooks/books/exit_book.h"
#include "taxbooks/rows/book_rebuild_form.h"
#include "tests/invoicing/order_invoicing/invoicing_seed.h"

#include "core/report/text_report.h"
#include "core/ui/dialogs.h"

#include <QLabel>

#include <benchmark/benchmark.h>

namespace
{

using medicao::bloco;
using medicao::scalar;

constexpr int kNotas = 20000;
constexpr int kLinhas = 3;

// Invoices with items but no book rows, since writing those rows is the work being timed.
struct FixtureEscrita : ProgramaDeMedicao {
    FixtureEscrita() : ProgramaDeMedicao(QStringLiteral("escrita.fdb"))
    {
        // The shared seeds go in ahead of the block, whose invoices name customer 10 and whose
        // items all use product 1.
        semente::cadastros(dm.CONEXAO);
        semente::faturamento(dm.CONEXAO);
        semente::produto(dm.CONEXAO, 1);
        // Numbers run from 200001 to 220000. The three items differ on purpose in CST and ICMS
        // rate: 0 at 18%, 0 at 12% and 20 at 18%, so no two of an invoice share both. The base is
        // quantity times price, as in 2 x 11 = 22 for item 1.
        bloco(dm.CONEXAO,
              QStringLiteral(
                  "EXECUTE BLOCK AS DECLARE N INTEGER = 1; DECLARE I INTEGER; BEGIN WHILE (N <= %1) DO BEGIN "
                  "INSERT INTO NF_SAIDA (EMPRESA, NUMERO, TRANSACAO, NF, SITUACAO_DOCUMENTO, MODELO, EMISSAO, "
                  "ROMANEIO, CLIENTE, FORMAPGTO, TRANSPORTADOR, FRETE_TIPO, CANCELADA, LACTO_USUARIO, "
                  "LACTO_TERMINAL, LACTO_DATA, LACTO_HORA) VALUES (1, 200000 + :N, 2, 200000 + :N, 0, 36, "
                  "DATEADD(MOD(:N, 30) DAY TO DATE '2026-11-01'), 0, 10, 1, 1, '9', 'N', 'X', 'X', "
                  "DATE '2026-11-01', TIME '10:00:00'); I = 1; WHILE (I <= %2) DO BEGIN "
                  "INSERT INTO NF_SAIDA_ITEM (EMPRESA, NUMERO, ITEM, PRODUTO, ALIQUOTA, VALOR, DESCONTO, QTD, CFOP, "
                  "CST_ICMS, ALIQUOTA_ICMS, BASE_CALCULO_ICMS, CST_PIS, ALIQUOTA_PIS, BASE_CALCULO_PIS, CST_COFINS, "
                  "ALIQUOTA_COFINS, BASE_CALCULO_COFINS, CST_IPI, ALIQUOTA_IPI, BASE_CALCULO_IPI, IPI) VALUES (1, "
                  "200000 + :N, :I, 1, 1, 10 + :I, 0, 2, 5102, IIF(:I = 3, 20, 0), IIF(:I = 2, 12, 18), "
                  "20 + 2 * :I, 1, 1.65, 20 + 2 * :I, 1, 7.6, 20 + 2 * :I, 50, 0, 0, 0); I = I + 1; END "
                  "N = N + 1; END END")
                  .arg(kNotas)
                  .arg(kLinhas));
        // The period is text in day/month/year order and spans the 30 days the block spreads the
        // invoices over.
        DataInicial = QStringLiteral("01/11/2026");
        DataFinal = QStringLiteral("30/11/2026");
    }
};

void BM_GerarEscritaFiscalDoMes(benchmark::State &st)
{
    static FixtureEscrita f;
    // An empty script is set before the button is pressed and removed by the reset after the loop,
    // so it does not outlast this benchmark.
    Dialogs::script({});
    for (auto _ : st) {
        TfrmGerarEscritaFiscal tela;
        tela.show();
        // The handler is called directly and the panel is read straight after, so the rebuild has
        // to be finished when it returns.
        tela.Button1Click();
        st.PauseTiming();
        // The form's closing message serves as the check and must match to the letter: "20000
        // nota(s) escriturada(s)", with no thousands separator. Rewording it on the form means
        // changing it here too.
        if (tela.sbPainel->text() != QStringLiteral("%1 nota(s) escriturada(s)").arg(kNotas))
            st.SkipWithError("the month was not rebuilt whole");
        st.ResumeTiming();
    }
    Dialogs::reset();
    st.counters["notas"] = kNotas;
}
BENCHMARK(BM_GerarEscritaFiscalDoMes)->Unit(benchmark::kMillisecond)->Iterations(1);

// The month with its book rows already in place and no items, as the assessment and the exit book
// start from those rows.
struct FixtureApuracao : ProgramaDeMedicao {
    FixtureApuracao() : ProgramaDeMedicao(QStringLiteral("apuracao.fdb"))
    {
        // Exit rows carry 18 of ICMS each, and federal rows go to tax 4 for I = 1 and 2 and to tax
        // 5 for I = 3. The inbound invoices are made inside the outbound loop while N <= 5,000, so
        // their number cannot pass the outbound one.
        bloco(dm.CONEXAO,
              QStringLiteral(
                  "EXECUTE BLOCK AS DECLARE N INTEGER = 1; DECLARE I INTEGER; BEGIN WHILE (N <= %1) DO BEGIN "
                  "INSERT INTO NF_SAIDA (EMPRESA, NUMERO, TRANSACAO, NF, SITUACAO_DOCUMENTO, MODELO, EMISSAO, "
                  "ROMANEIO, CLIENTE, FORMAPGTO, TRANSPORTADOR, FRETE_TIPO, CANCELADA, CUPOM, LACTO_USUARIO, "
                  "LACTO_TERMINAL, LACTO_DATA, LACTO_HORA) VALUES (1, :N, 2, :N, 0, 36, "
                  "DATEADD(MOD(:N, 30) DAY TO DATE '2026-11-01'), 0, 10, 1, 1, '9', 'N', 0, 'X', 'X', "
                  "DATE '2026-11-01', TIME '10:00:00'); I = 1; WHILE (I <= 3) DO BEGIN "
                  "INSERT INTO NF_SAIDA_ESCRITURA (EMPRESA, NUMERO, SEQUENCIA, CFOP, VALOR_CONTABIL, BASE_CALCULO, "
                  "VALOR_ICMS, ISENTAS, OUTRAS) VALUES (1, :N, :I, 5102, 100, 100, 18, 0, 0); "
                  "INSERT INTO NF_SAIDA_FEDERAL (EMPRESA, NUMERO, IMPOSTO, CST, CFOP, ALIQUOTA, VLR_BC, VLRTOTAL) "
                  "VALUES (1, :N, IIF(:I = 3, 5, 4), :I, 5102, 1.65, 100, 1.65); I = I + 1; END "
                  "IF (N <= %2) THEN BEGIN INSERT INTO NF_ENTRADA (EMPRESA, NUMERO, NF, EMISSAO, ENTRADA, "
                  "SITUACAO_DOCUMENTO) VALUES (1, :N, :N, DATE '2026-11-01', DATE '2026-11-02', 0); I = 1; "
                  "WHILE (I <= 3) DO BEGIN INSERT INTO NF_ENTRADA_ESCRITURA (EMPRESA, NUMERO, SEQUENCIA, CFOP, "
                  "VALOR_CONTABIL, BASE_CALCULO, VALOR_ICMS) VALUES (1, :N, :I, 1102, 50, 50, 6); I = I + 1; END END "
                  "N = N + 1; END END")
                  .arg(kNotas)
                  .arg(5000));
    }
};

// the month of the assessment, made once for the benchmarks that read it
FixtureApuracao &mesApurado()
{
    // Shared by two benchmarks, so the month is seeded once. The assessment rows written by one
    // stay in the database the other reads.
    static FixtureApuracao f;
    return f;
}

void BM_ApuracaoDoMes(benchmark::State &st)
{
    FixtureApuracao &f = mesApurado();
    // A fixed user, terminal, date and time, so each pass writes the same stamp.
    const AutorApuracao autor{QStringLiteral("BENCH"), QStringLiteral("CAIXA01"), QDate(2026, 12, 1),
                              QStringLiteral("10:00:00")};
    for (auto _ : st) {
        const ResultadoApuracao r = ApurarImpostos(f.dm.CONEXAO, 1, QDate(2026, 11, 1), QDate(2026, 11, 30), autor);
        st.PauseTiming();
        // Three taxes are expected: 1, the ICMS, plus 4 and 5 from the federal rows. The ICMS is
        // read back from the table and not from the result, which shows that the rows were
        // written: 20,000 x 3 x 18 = 1,080,000.
        if (r.impostos.size() != 3 ||
            scalar(f.dm.CONEXAO, QStringLiteral("SELECT CAST(SAIDA_IMPOSTO AS INTEGER) FROM IMPOSTO_APURACAO WHERE "
                                                "IMPOSTO = 1")).toInt() != kNotas * 3 * 18)
            st.SkipWithError("the month was not assessed whole");
        st.ResumeTiming();
    }
}
// With no fixed count the library repeats the pass, and each later one replaces the assessment
// left by the one before.
BENCHMARK(BM_ApuracaoDoMes)->Unit(benchmark::kMillisecond);

// Times the reading and the printing of the book together, with a new report for each pass so that
// the pages counted are of one book.
void BM_LivroSaidaDoMes(benchmark::State &st)
{
    FixtureApuracao &f = mesApurado();
    ParametrosLivro p;
    p.inicio = QDate(2026, 11, 1);
    p.fim = QDate(2026, 11, 30);
    long long paginas = 0;
    for (auto _ : st) {
        TextReport r;
        const EmpresaLivro empresa = LerEmpresaLivro(f.dm.CONEXAO, 1);
        // The variant given here must be the one given to the printing below, which lays out the
        // rows read by this call.
        const FonteLivroSaida fonte = LerLivroSaida(f.dm.CONEXAO, 1, p.inicio, p.fim, VarianteSaida::ICMS);
        ImprimirLivroSaida(r, empresa, p, VarianteSaida::ICMS, fonte);
        st.PauseTiming();
        paginas = r.Documento().pageCount();
        // 60,000 / 46 gives 1,304 in whole numbers, the fewest pages accepted. A layout with
        // clearly more than 46 rows to a page would fall below it and fail here, though every row
        // was printed.
        if (fonte.linhas.size() != size_t(kNotas) * 3 || paginas < kNotas * 3 / 46)
            st.SkipWithError("the month's book was not laid out whole");
        st.ResumeTiming();
    }
    st.counters["linhas"] = kNotas * 3;
    st.counters["paginas"] = double(paginas);
}
BENCHMARK(BM_LivroSaidaDoMes)->Unit(benchmark::kMillisecond);

} // namespace
