// The general return reader over a CNAB 240 return: 10,000 paid titles
// (segments T and U) read by the layout and settled through the one
// settlement on the embedded engine, a commit per chunk of titles, each
// title with its settlement row and its journal and cash postings (aim:
// under 5 s).
// Every run settles open instalments of its own, made before the timing.
// The reading alone is measured too. A run of 500 titles shows the cost per
// title without waiting for the whole file.
#include "bench/bench_database.h"
#include "bench/banking/open_instalments.h"
#include "banking/files/general_return_layouts.h"
#include "banking/files/return_settlement.h"
#include "tests/receivables/settlement/settlement_seed.h"

#include <benchmark/benchmark.h>

namespace
{

QString campo(const QString &texto, int largura, QChar enchimento = QLatin1Char(' '), bool esquerda = false)
{
    return esquerda ? texto.rightJustified(largura, enchimento, true) : texto.leftJustified(largura, enchimento, true);
}

// A CNAB 240 return paying `n` instalments from `primeira` on: 100,00 each
// with 1,50 interest, credited on 17/12/2026.
QStringList Retorno(int primeira, int n)
{
    const QString zeros15 = QString(15, QLatin1Char('0'));
    QStringList l;
    l.reserve(2 * n + 4);
    l << campo(QStringLiteral("00100000"), 240) << campo(QStringLiteral("00100011T01  040"), 240);
    for (int i = 0; i < n; ++i) {
        const QString fatura = QString::number(primeira + i);
        const QString seq = campo(QString::number(2 * i + 1), 5, QLatin1Char('0'), true);
        l << campo(QStringLiteral("00100013") + seq + QStringLiteral("T 06") + campo(QString(), 20) +
                       campo(fatura, 20) + QStringLiteral("1") + campo(fatura, 15) + QStringLiteral("31122026") +
                       QStringLiteral("000000000010000"),
                   240);
        l << campo(QStringLiteral("00100013") + campo(QString::number(2 * i + 2), 5, QLatin1Char('0'), true) +
                       QStringLiteral("U 06") + QStringLiteral("000000000000150") + zeros15 + zeros15 + zeros15 +
                       QStringLiteral("000000000010150") + QStringLiteral("000000000010150") + zeros15 + zeros15 +
                       QStringLiteral("1612202617122026"),
                   240);
    }
    l << campo(QStringLiteral("00100015"), 240) << campo(QStringLiteral("00199999"), 240);
    return l;
}

struct Fixture : ProgramaDeMedicao {
    int proxima = 1000;
    Fixture() : ProgramaDeMedicao(QStringLiteral("retorno_geral.fdb")) { semente_baixa::registros(dm.CONEXAO); }

    // `n` open instalments of company 1 and the return that pays them
    QStringList arquivo(int n)
    {
        const int primeira = proxima;
        proxima += n;
        medicao::ParcelasAbertas(dm.CONEXAO, primeira, n, 1);
        return Retorno(primeira, n);
    }
};

Fixture &fx()
{
    static Fixture f;
    return f;
}

void LerRetornoCnab240(benchmark::State &state)
{
    const int n = int(state.range(0));
    const QStringList linhas = Retorno(1, n);
    for (auto _ : state) {
        const std::vector<RegistroRetornoGeral> r = LerRetornoGeral(LayoutRetornoGeral::Cnab240, linhas);
        if (int(r.size()) != n)
            state.SkipWithError("registros a menos");
        benchmark::DoNotOptimize(r.data());
    }
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(LerRetornoCnab240)->Arg(10000)->Unit(benchmark::kMillisecond);

void BaixarRetornoCnab240(benchmark::State &state)
{
    Fixture &f = fx();
    const int n = int(state.range(0));
    const QDate digitada(2026, 12, 18);
    for (auto _ : state) {
        state.PauseTiming();
        const QStringList linhas = f.arquivo(n);
        state.ResumeTiming();
        const ContagemComandos antes = ComandosDoPrograma();
        std::vector<TituloRetorno> titulos;
        titulos.reserve(size_t(n));
        for (const RegistroRetornoGeral &r : LerRetornoGeral(LayoutRetornoGeral::Cnab240, linhas))
            titulos.push_back(TituloDoRegistro(LayoutRetornoGeral::Cnab240, r, digitada));
        const ResultadoRetorno r = BaixarRetorno(f.dm.CONEXAO, {semente_baixa::kConta, 1}, titulos);
        state.PauseTiming();
        medicao::ContarComandos(state, antes, n);
        if (r.quantos(SituacaoRetorno::Baixado) != n)
            state.SkipWithError(qPrintable(r.resumo().left(300)));
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BaixarRetornoCnab240)->Arg(500)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
