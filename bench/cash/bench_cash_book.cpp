// The cash book of an account with 100,000 rows (100 a day over 1,000 days)
// opened on one day as the form does it: the day's rows with their computed
// names and the account's balances.
#include "bench/bench_database.h"
#include "cash/book/cash_book.h"
#include "cash/cash_posting.h"
#include "core/data/query.h"
#include "core/kernel/area_data_calc.h"
#include "core/kernel/area_data_modules.h"
#include "core/kernel/main_data_module.h"
#include "core/kernel/query_helpers.h"
#include "core/kernel/working_context.h"

#include <benchmark/benchmark.h>

namespace
{

constexpr int kDias = 1000;
constexpr int kPorDia = 100;
const QDate kPrimeiroDia(2022, 1, 3);

struct Fixture {
    BancoDeMedicao banco{QStringLiteral("livro.fdb")};
    RAVAzorudi dm;
    Fixture()
    {
        ServidorBanco = banco.opcoes.address;
        VIVudorov = &dm;
        dm.CONEXAO.params().database = banco.opcoes.address;
        dm.CONEXAO.Open();
        EmpresaAtual = 1;
        UsuarioAtual = QStringLiteral("BENCH");
        NomeTerminal = QStringLiteral("CAIXA01");
        CriarModulosDeArea();
        InstalarCalculosDeArea();
        Query q(&dm.CONEXAO);
        q.setSQL(QStringLiteral("INSERT INTO CONTA_CORRENTE (CODIGO, EMPRESA, CONTA_CORRENTE, DESCRICAO, TIPO, "
                                "PLANO_CONTAS, ABERTURA) VALUES (7, 1, '12345-6', 'BANCO', 'B', 31, '2020-01-01')"));
        q.ExecSQL();
        TransactionScope tx(dm.CONEXAO);
        LancadorCaixa caixa(kDias * kPorDia);
        const Decimal valor = Decimal::fromString(QStringLiteral("12.34"));
        for (int d = 0; d < kDias; ++d)
            for (int i = 0; i < kPorDia; ++i)
                caixa.Lancar(7, kPrimeiroDia.addDays(d), 31, QString(), QStringLiteral("MOVIMENTO"),
                             i % 2 ? QStringLiteral("C") : QStringLiteral("D"), i % 2 ? Decimal() : valor,
                             i % 2 ? valor : Decimal(), 0);
        tx.commit();
    }
};

Fixture &fx()
{
    static Fixture f;
    return f;
}

void AbrirDiaDoLivroCaixa100000(benchmark::State &state)
{
    Fixture &f = fx();
    const QDate dia = kPrimeiroDia.addDays(kDias - 1); // the latest day: every earlier row is in its balance
    for (auto _ : state) {
        AbrirConsulta(DMCaixa->SQL_CAIXA, DMCaixa->CAIXA, {7, dia, 1});
        const SaldosCaixa s = ProcessarSaldos(f.dm.CONEXAO, 1, 7, dia);
        benchmark::DoNotOptimize(s.atual);
        if (DMCaixa->CAIXA.RecordCount() != kPorDia)
            state.SkipWithError("linhas do dia faltando");
    }
}
BENCHMARK(AbrirDiaDoLivroCaixa100000)->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace

namespace
{
// the two halves of the opening apart
void LinhasDoDia100000(benchmark::State &state)
{
    fx();
    const QDate dia = kPrimeiroDia.addDays(kDias - 1);
    for (auto _ : state)
        AbrirConsulta(DMCaixa->SQL_CAIXA, DMCaixa->CAIXA, {7, dia, 1});
}
BENCHMARK(LinhasDoDia100000)->Unit(benchmark::kMillisecond)->Iterations(10);

void SaldosDoDia100000(benchmark::State &state)
{
    Fixture &f = fx();
    const QDate dia = kPrimeiroDia.addDays(kDias - 1);
    for (auto _ : state)
        benchmark::DoNotOptimize(ProcessarSaldos(f.dm.CONEXAO, 1, 7, dia).atual);
}
BENCHMARK(SaldosDoDia100000)->Unit(benchmark::kMillisecond)->Iterations(10);
} // namespace
