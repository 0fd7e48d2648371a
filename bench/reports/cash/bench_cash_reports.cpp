// The cash-flow forecast over a year with 100,000 receivable and 50,000
// payable instalments (plus received cheques and issued cheques to
// reconcile), and the daily cash book over a year of 100,000 cash-book rows
// (about 1,700 pages), on the embedded engine, each run from its queries to
// the last page (aim: under 2 s and under 5 s).
#include "bench/bench_database.h"
#include "core/report/database_rows.h"
#include "core/report/report_output.h"
#include "reports/cash/cash_book_reports.h"
#include "reports/cash/forecast_report.h"

#include <benchmark/benchmark.h>

namespace {

// Seeds a year of instalments, cheques and cash-book rows for one company and times two cash
// reports over them. Both benchmarks go through rodar, which takes the shared database from
// fixture() before the timed loop, so building it is not measured. Inside the loop each iteration
// creates a report, gives it company, clock, period and source, and prints it. The rows are
// derived from a running index with MOD, so every build yields the same data.
constexpr int kReceber = 100000;
// Spread over the 2,000 titles this gives 25 payable instalments per title, against 50 on the
// receivable side.
constexpr int kPagar = 50000;
// Even indexes are credits on account 1 and odd ones debits on account 2. Cheque numbers go to
// indexes ending in 1, so each issued cheque is a debit on account 2. Index 21 is cheque '21' with
// a debit of 5 + 21 = 26, and as 21 divides by 3 it is not reconciled. That combination comes back
// every 30 rows.
constexpr int kCaixa = 100000;
// Titles are numbered 1000 to 2999 on both sides. The instalment blocks take MOD(I, 2000) from
// this same constant, so each instalment finds its title.
constexpr int kTitulos = 2000;

struct Fixture : ProgramaDeMedicao {
    Fixture() : ProgramaDeMedicao(QStringLiteral("relatorios_caixa.fdb"))
    {
        // Accounts 1 and 2 are the two codes that MOD(I, 2) + 1 yields in the cash book, so they
        // have to exist under these numbers.
        for (const char *sql : {
                 "INSERT INTO CONTA_CORRENTE (CODIGO, EMPRESA, CONTA_CORRENTE, DESCRICAO, ABERTURA, MAPA) "
                 "VALUES (1, 1, '12345-6', 'BANCO', DATE '2020-01-01', 'S')",
                 "INSERT INTO CONTA_CORRENTE (CODIGO, EMPRESA, CONTA_CORRENTE, DESCRICAO, ABERTURA, MAPA) "
                 "VALUES (2, 1, 'CX', 'CAIXA', DATE '2020-01-01', 'S')",
             })
            medicao::bloco(dm.CONEXAO, QString::fromLatin1(sql));
        // twenty chart accounts, a title per 50 instalments of each side
        medicao::bloco(dm.CONEXAO,
                       QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 0; BEGIN WHILE (I < 20) DO BEGIN "
                                      "INSERT INTO PLANO_CONTAS (EMPRESA, CODIGO, CONTA, ABERTURA, ATIVA, TIPO, LANCTO, "
                                      "DESCRICAO) VALUES (1, 500 + :I, '9.' || :I, DATE '2020-01-01', 'S', 'A', 'S', "
                                      "'CONTA ' || :I); I = I + 1; END END"));
        medicao::bloco(dm.CONEXAO,
                       QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 0; BEGIN WHILE (I < %1) DO BEGIN "
                                      "INSERT INTO RECEBER (RECEBER, EMPRESA, CLIENTE, TITULO, EMISSAO, PLANO, ESPECIE) "
                                      "VALUES (1000 + :I, 1, 1, 'NF' || :I, DATE '2026-01-01', 1, 1); "
                                      "INSERT INTO PAGAR (PAGAR, EMPRESA, FORNECEDOR, TITULO, PARCELAS, EMISSAO, PLANO, "
                                      "ESPECIE, CENTROCUSTO, PLANO_CONTAS) VALUES (1000 + :I, 1, 1, 'DUP' || :I, 1, "
                                      "DATE '2026-01-01', 1, 1, 1, 500); I = I + 1; END END")
                           .arg(kTitulos));
        // Values run from 100 to 999 and the received part from 0 to 60, so every instalment keeps
        // an open balance. PARCELA is the running index itself, which keeps it unique within a
        // title. Due dates go from 1 January at index 0 to 31 December at index 364, then start
        // over.
        medicao::bloco(dm.CONEXAO,
                       QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 0; BEGIN WHILE (I < %1) DO BEGIN "
                                      "INSERT INTO RECEBER_PARCELA (FATURA, RECEBER, PARCELA, VALOR, VALOR_RECEBIDO, "
                                      "VENCIMENTO, DIAS, BANCO) VALUES (100000 + :I, 1000 + MOD(:I, %2), :I, "
                                      "100 + MOD(:I, 900), MOD(:I, 7) * 10, DATE '2026-01-01' + MOD(:I, 365), 30, 1); "
                                      "I = I + 1; END END")
                           .arg(kReceber)
                           .arg(kTitulos));
        // The same scheme with values from 50 to 449 and at most 40 paid, so here too something
        // stays open on each instalment.
        medicao::bloco(dm.CONEXAO,
                       QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 0; BEGIN WHILE (I < %1) DO BEGIN "
                                      "INSERT INTO PAGAR_PARCELA (FATURA, PAGAR, PARCELA, VALOR, VALOR_PAGO, VENCIMENTO, "
                                      "DIAS, BANCO) VALUES (100000 + :I, 1000 + MOD(:I, %2), :I, 50 + MOD(:I, 400), "
                                      "MOD(:I, 5) * 10, DATE '2026-01-01' + MOD(:I, 365), 30, 1); I = I + 1; END END")
                           .arg(kPagar)
                           .arg(kTitulos));
        // Cheques with an index divisible by 3 are marked BAIXADO 'S', 1,667 of the 5,000; the
        // other 3,333 stay 'N'.
        medicao::bloco(dm.CONEXAO,
                       QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 0; BEGIN WHILE (I < 5000) DO BEGIN "
                                      "INSERT INTO CHEQUE (EMPRESA, CODIGO, CHEQUE, BANCO, AGENCIA, CONTA, CLIENTE, "
                                      "TITULAR, EMISSAO, VALOR, VENCIMENTO, BAIXADO, LACTO_USUARIO, LACTO_TERMINAL, "
                                      "LACTO_DATA, LACTO_HORA) VALUES (1, 1 + :I, :I, 1, '1', '2', 1, 'TITULAR', "
                                      "DATE '2026-01-01', 250, DATE '2026-01-01' + MOD(:I, 365), "
                                      "IIF(MOD(:I, 3) = 0, 'S', 'N'), 'BENCH', 'CAIXA01', DATE '2026-01-01', "
                                      "TIME '10:00:00'); I = I + 1; END END"));
        // the cash book: every tenth row an issued cheque, a third not reconciled
        medicao::bloco(dm.CONEXAO,
                       QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 0; BEGIN WHILE (I < %1) DO BEGIN "
                                      "INSERT INTO CAIXA (NUMERO, EMPRESA, DATA, CONTA_CORRENTE, PLANO_CONTAS, HISTORICO, "
                                      "TIPO, CREDITO, DEBITO, CONCILIADO, CHEQUE, VENCIMENTO, LACTO_USUARIO, "
                                      "LACTO_TERMINAL, LACTO_DATA, LACTO_HORA) VALUES (1 + :I, 1, "
                                      "DATE '2026-01-01' + MOD(:I, 365), MOD(:I, 2) + 1, 500 + MOD(:I, 20), "
                                      "'LANCAMENTO ' || :I, 'C', IIF(MOD(:I, 2) = 0, 10 + MOD(:I, 90), 0), "
                                      "IIF(MOD(:I, 2) = 1, 5 + MOD(:I, 70), 0), IIF(MOD(:I, 3) = 0, 'N', 'S'), "
                                      "IIF(MOD(:I, 10) = 1, '' || :I, NULL), DATE '2026-01-01' + MOD(:I, 365), "
                                      "'BENCH', 'CAIXA01', DATE '2026-01-01', TIME '10:00:00'); I = I + 1; END END")
                           .arg(kCaixa));
    }
};

Fixture &fixture()
{
    // Built on the first call and destroyed at process exit. Running a single benchmark still pays
    // for the whole seed once.
    static Fixture f;
    return f;
}

template <class R>
void rodar(benchmark::State &state)
{
    Fixture &f = fixture();
    ReportOutput::setModo(ReportOutput::Modo::Suprimido);
    FonteBancoDados fonte(&f.dm.CONEXAO);
    int paginas = 0;
    for (auto _ : state) {
        // A new report for each iteration keeps the state of one print from reaching the next; the
        // cost of making it is counted in the time.
        R r;
        r.contexto.EmpresaAtual = 1;
        r.contexto.EmpresaFantasia = QStringLiteral("LOJA TESTE");
        // The clock is fixed so that results do not depend on the day of the run. On 17 December,
        // instalments with MOD(I, 365) below 350 are already past their due date, and the later
        // ones are not.
        r.contexto.agora = [] { return QDateTime(QDate(2026, 12, 17), QTime(9, 0)); };
        r.textoInicio = QStringLiteral("01/01/2026");
        r.textoFinal = QStringLiteral("31/12/2026");
        r.setFonte(&fonte);
        r.Imprimir();
        paginas = r.RELATORIO.Documento().pageCount();
    }
    // The count comes from the last iteration. It is worth comparing between runs, since a faster
    // time with fewer pages means less was printed.
    state.counters["paginas"] = paginas;
}

void BM_PrevisaoFinanceiraAno(benchmark::State &state) { rodar<RelatorioPrevisaoFinanceira>(state); }
void BM_CaixaDiarioAno(benchmark::State &state) { rodar<RelatorioCaixaDiario>(state); }

BENCHMARK(BM_PrevisaoFinanceiraAno)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_CaixaDiarioAno)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
