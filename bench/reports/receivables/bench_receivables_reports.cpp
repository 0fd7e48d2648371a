// The receivables due in a period over a year of 100,000 open instalments
// (about 1,700 pages) and the summary per customer over the same, on the
// embedded engine, each run from its query to the last page; the peak
// memory of the process is reported with them (aim: under 5 s and 2 s, and
// under 300 MB).
#include "bench/bench_database.h"
#include "bench/reports/report_bench.h"
#include "core/report/database_rows.h"
#include "core/report/report_output.h"
#include "reports/receivables/open_reports.h"
#include "tests/reports/receivables/receivables_reports_seed.h"

#include <benchmark/benchmark.h>

#include <sys/resource.h>

namespace {

constexpr int kParcelas = 100000;
constexpr int kClientes = 2000;

struct Fixture : ProgramaDeMedicao {
    Fixture() : ProgramaDeMedicao(QStringLiteral("relatorios_receber.fdb"))
    {
        semente_relatorios::cadastros(dm.CONEXAO);
        // customers over the three cities, a title each, then the instalments
        // spread over the year, one block per statement
        medicao::bloco(dm.CONEXAO,
                       QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 0; BEGIN WHILE (I < %1) DO BEGIN "
                                      "INSERT INTO CLIENTE (EMPRESA, CLIENTE, PESSOA, FANTASIA, RAZAO, CIDADE, ENDERECO, "
                                      "BAIRRO, CEP, FONEI) VALUES (1, 1000 + :I, 'J', 'CLIENTE ' || :I, "
                                      "'CLIENTE ' || :I || ' COMERCIO LTDA', MOD(:I, 3) + 1, 'RUA', 'CENTRO', '85800000', "
                                      "'4530001111'); "
                                      "INSERT INTO RECEBER (RECEBER, EMPRESA, CLIENTE, TITULO, EMISSAO, PLANO, ESPECIE, "
                                      "PEDIDO) VALUES (1000 + :I, 1, 1000 + :I, 'NF' || :I, DATE '2026-01-01', 1, 1, 0); "
                                      "I = I + 1; END END")
                           .arg(kClientes));
        medicao::bloco(dm.CONEXAO,
                       QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 0; BEGIN WHILE (I < %1) DO BEGIN "
                                      "INSERT INTO RECEBER_PARCELA (FATURA, RECEBER, PARCELA, VALOR, VALOR_RECEBIDO, "
                                      "VALOR_DESCONTO, VENCIMENTO, DIAS, BANCO) VALUES (100000 + :I, 1000 + MOD(:I, %2), "
                                      "MOD(:I, 3) + 1, 100 + MOD(:I, 900), 0, 0, DATE '2026-01-01' + MOD(:I, 365), 30, 1); "
                                      "I = I + 1; END END")
                           .arg(kParcelas)
                           .arg(kClientes));
    }
};

Fixture &fixture()
{
    static Fixture f;
    return f;
}

long picoMemoriaMB()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss / 1024;
}

template <class R>
void rodar(benchmark::State &state, bool periodo)
{
    MedirRelatorio<R>(state, fixture().dm.CONEXAO, periodo);
    state.counters["pico_MB"] = double(picoMemoriaMB());
}

void BM_ContasAReceberPeriodo(benchmark::State &state) { rodar<RelatorioReceberPeriodo>(state, true); }
void BM_ContasAReceberSintetico(benchmark::State &state) { rodar<RelatorioReceberSintetico>(state, false); }

BENCHMARK(BM_ContasAReceberPeriodo)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ContasAReceberSintetico)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
