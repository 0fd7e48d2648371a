// The payables due in a period over a year of 50,000 open instalments with
// their daily sheet (about 900 pages), the open balance per supplier over
// the same, and the management indicators of the year, on the embedded
// engine, each run from its queries to the last figure (aim: under 3 s,
// 1 s and 1 s).
#include "bench/bench_database.h"
#include "bench/reports/report_bench.h"
#include "reports/payables/indicators_data.h"
#include "reports/payables/payables_reports.h"
#include "tests/reports/payables/payables_seed.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int kParcelas = 50000;
constexpr int kTitulos = 2000;

struct Fixture : ProgramaDeMedicao {
    Fixture() : ProgramaDeMedicao(QStringLiteral("relatorios_pagar.fdb"))
    {
        semente_pagar::cadastros(dm.CONEXAO);
        // the titles over the two suppliers, then the instalments spread over
        // the year, a tenth of them paid in part
        medicao::bloco(dm.CONEXAO,
                       QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 0; BEGIN WHILE (I < %1) DO BEGIN "
                                      "INSERT INTO PAGAR (PAGAR, EMPRESA, FORNECEDOR, TITULO, PARCELAS, EMISSAO, PLANO, "
                                      "ESPECIE, CENTROCUSTO, PLANO_CONTAS, ANOTACAO) VALUES (1000 + :I, 1, 5 + MOD(:I, 2), "
                                      "'NF' || :I, 3, DATE '2026-01-01', 1, 1, 0, 300, 'COMPRA ' || :I); "
                                      "I = I + 1; END END")
                           .arg(kTitulos));
        medicao::bloco(dm.CONEXAO,
                       QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 0; BEGIN WHILE (I < %1) DO BEGIN "
                                      "INSERT INTO PAGAR_PARCELA (FATURA, PAGAR, PARCELA, VALOR, VALOR_PAGO, VALOR_DESCONTO, "
                                      "VENCIMENTO, DIAS, BANCO) VALUES (100000 + :I, 1000 + MOD(:I, %2), :I / %2 + 1, "
                                      "100 + MOD(:I, 900), IIF(MOD(:I, 10) = 0, 50, 0), 0, DATE '2026-01-01' + MOD(:I, 365), "
                                      "30, 1); I = I + 1; END END")
                           .arg(kParcelas)
                           .arg(kTitulos));
    }
};

Fixture &fixture()
{
    static Fixture f;
    return f;
}

void BM_ContasAPagarPeriodo(benchmark::State &state)
{
    MedirRelatorio<RelatorioPagarPeriodo>(state, fixture().dm.CONEXAO, true, false);
}
void BM_ContasAPagarSintetico(benchmark::State &state)
{
    MedirRelatorio<RelatorioPagarSintetico>(state, fixture().dm.CONEXAO, false);
}

void BM_Indicadores(benchmark::State &state)
{
    Fixture &f = fixture();
    int n = 0;
    for (auto _ : state)
        n = LerIndicadores(f.dm.CONEXAO, 1, QDate(2026, 1, 1), QDate(2026, 12, 31)).contasPagar.quantidade;
    state.counters["parcelas"] = n;
}

BENCHMARK(BM_ContasAPagarPeriodo)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ContasAPagarSintetico)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Indicadores)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
