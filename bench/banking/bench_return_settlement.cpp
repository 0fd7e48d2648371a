// A SICOOB return of 10,000 paid titles read, checked against its slip
// setup and settled on the embedded engine (forced writes on): a commit per
// chunk of titles with the run's progress, each title under its savepoint
// with its settlement row and its journal and cash postings (aim: under
// 5 s). Every run settles 10,000 open instalments of its own, made before
// the timing; the settlements are counted afterwards, outside it.
#include "bench/bench_database.h"
#include "bench/banking/open_instalments.h"
#include "banking/files/sicoob_files.h"
#include "tests/banking/files/bank_file_seed.h"
#include "tests/banking/files/sicoob_return_file.h"

#include <QDir>

#include <benchmark/benchmark.h>

namespace
{

struct Fixture : ProgramaDeMedicao {
    int proxima = 1000;
    Fixture() : ProgramaDeMedicao(QStringLiteral("retorno.fdb")) { semente_arquivos::titulos(dm.CONEXAO); }

    // `kTitulos` open instalments of the setup and the return that pays them
    QString arquivo(int kTitulos)
    {
        const int primeira = proxima;
        proxima += kTitulos;
        medicao::ParcelasAbertas(dm.CONEXAO, primeira, kTitulos, 756, 2);
        std::vector<std::string> faturas;
        faturas.reserve(kTitulos);
        for (int i = 0; i < kTitulos; ++i)
            faturas.push_back(std::to_string(primeira + i));
        std::vector<retorno_teste::Titulo> titulos;
        for (const std::string &f : faturas)
            titulos.push_back({f.c_str(), "06", "100.00", "1.50"});
        const QString caminho = QDir(banco.pasta.path()).filePath(QStringLiteral("retorno%1.ret").arg(primeira));
        retorno_teste::gravar(caminho, retorno_teste::linhas(titulos));
        return caminho;
    }
};

Fixture &fx()
{
    static Fixture f;
    return f;
}

void BaixarRetorno(benchmark::State &state)
{
    const int kTitulos = int(state.range(0));
    Fixture &f = fx();
    const BoletoArquivo boleto = LerBoletoArquivo(f.dm.CONEXAO, 1, semente_arquivos::kCobranca);
    for (auto _ : state) {
        state.PauseTiming();
        const QString caminho = f.arquivo(kTitulos);
        state.ResumeTiming();
        const ContagemComandos antes = ComandosDoPrograma();
        const ResultadoRetorno r = ProcessarRetornoSicoob(f.dm.CONEXAO, boleto, caminho, {semente_baixa::kConta, 1});
        state.PauseTiming();
        medicao::ContarComandos(state, antes, kTitulos);
        if (r.quantos(SituacaoRetorno::Baixado) != kTitulos)
            state.SkipWithError(qPrintable(r.resumo().left(300)));
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kTitulos);
}
// the aim's 10,000 titles; 1,000 for a quick estimate
BENCHMARK(BaixarRetorno)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(1);

// the same file read, checked and its instalments found without settling:
// what of the run is the reader's and not the settlement's
void ListarRetorno(benchmark::State &state)
{
    const int kTitulos = int(state.range(0));
    Fixture &f = fx();
    const BoletoArquivo boleto = LerBoletoArquivo(f.dm.CONEXAO, 1, semente_arquivos::kCobranca);
    const QString caminho = f.arquivo(kTitulos);
    for (auto _ : state) {
        const ResultadoRetorno r =
            ProcessarRetornoSicoob(f.dm.CONEXAO, boleto, caminho, {semente_baixa::kConta, 1}, false);
        if (r.quantos(SituacaoRetorno::Listado) != kTitulos)
            state.SkipWithError(qPrintable(r.resumo().left(300)));
    }
    state.SetItemsProcessed(state.iterations() * kTitulos);
}
BENCHMARK(ListarRetorno)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
