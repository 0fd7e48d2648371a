// The ledger of one account with 20,000 entries in a journal of 300,000
// rows over three companies (the other companies' entries naming the same
// access code, the rest spread over 100 other accounts), computed as the
// consult does it on Enter in the final date: the balances and the
// period's list. Aim: under 500 ms on the embedded database.
#include "bench/bench_database.h"

#include "accounting/consults/ledger.h"

#include <benchmark/benchmark.h>

namespace
{

struct Fixture {
    ProgramaDeMedicao programa{QStringLiteral("razao.fdb")};
    Fixture()
    {
        Connection &c = programa.conexao();
        for (int empresa = 1; empresa <= 3; ++empresa)
            medicao::bloco(c, QStringLiteral(
                                  "EXECUTE BLOCK AS DECLARE I INTEGER = 0; BEGIN WHILE (I < 101) DO BEGIN "
                                  "INSERT INTO PLANO_CONTAS (EMPRESA, CODIGO, CONTA, ABERTURA, ATIVA, TIPO, LANCTO, DESCRICAO) "
                                  "VALUES (%1, 10 + :I, '1.' || (10 + :I), '2020-01-01', 'S', 'D', 'S', 'CONTA ' || :I); "
                                  "I = I + 1; END END")
                                  .arg(empresa));
        // row i: company i mod 3 + 1; in company 1 every fifth row touches
        // account 10 (20,000 of them, debit and credit in turn), the other
        // rows accounts 11 to 110; dates over three years
        medicao::bloco(c, QStringLiteral(
                              "EXECUTE BLOCK AS DECLARE I INTEGER = 0; DECLARE E INTEGER; DECLARE D INTEGER; "
                              "DECLARE C INTEGER; BEGIN WHILE (I < 300000) DO BEGIN E = MOD(I, 3) + 1; "
                              "D = 11 + MOD(I, 100); C = 11 + MOD(I / 7, 100); "
                              "IF (E = 1 AND MOD(I / 3, 5) = 0) THEN BEGIN IF (MOD(I / 15, 2) = 0) THEN D = 10; ELSE C = 10; END "
                              "INSERT INTO CONTABIL (EMPRESA, DATA, LANCAMENTO, TIPO, CONTA_DEVEDORA, CONTA_CREDORA, HISTORICO, "
                              "VALOR, TRANSFERIDO, LCT_USUARIO, LCT_TERMINAL, LCT_DATA, LCT_HORA) VALUES (:E, "
                              "DATEADD(MOD(:I, 1095) DAY TO DATE '2023-01-01'), :I + 1, 'N', :D, :C, 'LANCAMENTO ' || :I, "
                              "12.345 + MOD(:I, 100), 'N', 'Bench', 'Caixa01', '2026-01-01', '10:00:00'); I = I + 1; END END"));
    }
};

Fixture &fx()
{
    static Fixture f;
    return f;
}

void RazaoDeUmaContaCom20000Lancamentos(benchmark::State &state)
{
    Connection &c = fx().programa.conexao();
    const QDate inicio(2023, 1, 1), fim(2025, 12, 31);
    size_t linhas = 0;
    for (auto _ : state) {
        const SaldosRazao s = CalcularSaldosRazao(c, 1, 10, inicio, fim);
        const std::vector<LinhaRazao> l = ListarRazao(c, 1, 10, inicio, fim);
        benchmark::DoNotOptimize(s);
        linhas = l.size();
    }
    state.counters["lancamentos"] = double(linhas);
}
BENCHMARK(RazaoDeUmaContaCom20000Lancamentos)->Unit(benchmark::kMillisecond)->Iterations(5);

void SaldosDeUmAnoDaConta(benchmark::State &state)
{
    Connection &c = fx().programa.conexao();
    for (auto _ : state)
        benchmark::DoNotOptimize(CalcularSaldosRazao(c, 1, 10, QDate(2025, 1, 1), QDate(2025, 12, 31)));
}
BENCHMARK(SaldosDeUmAnoDaConta)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
