// A CNAB 240 statement of 50,000 entries read and posted into the cash book
// of one account on the embedded engine: the file checked whole, then every
// entry written with the file's mark in one transaction. Each run posts into
// an account of its own (a file is posted once per account); the rows are
// counted afterwards, outside the timing.
#include "bench/bench_database.h"
#include "cash/book/statement_import.h"
#include "core/data/query.h"
#include "tests/cash/statement/statement_file.h"

#include <benchmark/benchmark.h>

namespace
{

constexpr int kEntradas = 50000;

struct Fixture : ProgramaDeMedicao {
    QByteArray arquivo;
    int conta = 100;
    Fixture() : ProgramaDeMedicao(QStringLiteral("caixa.fdb"))
    {
        std::vector<extrato_teste::Entrada> entradas;
        std::vector<std::string> historicos;
        historicos.reserve(kEntradas);
        for (int i = 0; i < kEntradas; ++i)
            historicos.push_back("LANCAMENTO " + std::to_string(i));
        for (int i = 0; i < kEntradas; ++i)
            entradas.push_back({i % 2 ? "15032026" : "16032026", i % 3 ? "12345" : "990", i % 2 ? "C" : "D",
                                historicos[i].c_str(), "DOC"});
        arquivo = extrato_teste::arquivo(entradas);
    }
    int novaConta()
    {
        ++conta;
        Query q(&dm.CONEXAO);
        q.setSQL(QStringLiteral("INSERT INTO CONTA_CORRENTE (CODIGO, EMPRESA, CONTA_CORRENTE, DESCRICAO, TIPO, "
                                "PLANO_CONTAS, ABERTURA, AGENCIA) VALUES (:C, 1, '12345-6', 'BANCO', 'B', 31, "
                                "'2026-01-01', '3001')"));
        q.setParam(QStringLiteral("C"), conta);
        q.ExecSQL();
        return conta;
    }
};

Fixture &fx()
{
    static Fixture f;
    return f;
}

void ImportarExtrato50000(benchmark::State &state)
{
    Fixture &f = fx();
    for (auto _ : state) {
        state.PauseTiming();
        const int conta = f.novaConta();
        state.ResumeTiming();
        const ExtratoCNAB240::Arquivo a = ExtratoCNAB240::Ler(f.arquivo);
        const ExtratoCNAB240::Resultado r =
            ExtratoCNAB240::Lancar({conta, 31}, a, ExtratoCNAB240::Marca(f.arquivo), QStringLiteral("extrato.txt"));
        state.PauseTiming();
        if (r.lancados != kEntradas)
            state.SkipWithError("entradas faltando");
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kEntradas);
}
BENCHMARK(ImportarExtrato50000)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

namespace
{
void LerExtrato50000(benchmark::State &state)
{
    Fixture &f = fx();
    for (auto _ : state)
        benchmark::DoNotOptimize(ExtratoCNAB240::Ler(f.arquivo).lancamentos.size());
}
BENCHMARK(LerExtrato50000)->Unit(benchmark::kMillisecond)->Iterations(3);
} // namespace
