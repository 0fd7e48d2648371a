// Importing a folder of 1,000 authorised NF-e of 20 items from one supplier
// on the embedded engine (aim: under 20 s in all): every file checked
// against the schema and its signature, read, and written with its items
// and payables in a transaction of its own; the products are registered by
// the first file and found by the others. Beside it, the check and the
// reading alone, to show what the database writes cost.
#include "bench/bench_database.h"
#include "import_seed.h"
#include "purchases/nfe_import/nfe_file_check.h"
#include "purchases/nfe_import/nfe_import.h"
#include "xml_fixture.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace
{

constexpr int kNotas = 1000;
constexpr int kItens = 20;

struct Pasta {
    std::vector<QByteArray> arquivos;
    explicit Pasta(AssinadorTeste &a)
    {
        for (int n = 1; n <= kNotas; ++n) {
            xmlteste::Nota nota;
            nota.numero = n;
            nota.itens.clear();
            for (int i = 1; i <= kItens; ++i) {
                xmlteste::ItemNota it;
                it.cProd = QStringLiteral("REF-%1").arg(i);
                it.xProd = QStringLiteral("PRODUTO %1 & CIA").arg(i);
                it.vUnCom = 10 + i;
                it.vBC = 2 * (10 + i);
                it.vICMS = it.vBC * 0.18;
                nota.itens.push_back(it);
            }
            // 273.33, 273.33 and 273.34: the instalments add up to the total
            for (int k = 1; k <= 3; ++k)
                nota.parcelas.push_back({nota.emissao.addDays(30 * k), k < 3 ? 273.33 : xmlteste::total(nota) - 2 * 273.33});
            arquivos.push_back(xmlteste::Arquivo(a, nota));
        }
    }
};

AssinadorTeste &assinador()
{
    static AssinadorTeste a;
    return a;
}

Pasta &pasta()
{
    static Pasta p(assinador());
    return p;
}

void BM_ImportarPasta(benchmark::State &state)
{
    Pasta &p = pasta();
    for (auto _ : state) {
        state.PauseTiming();
        auto banco = std::make_unique<BancoDeMedicao>(QStringLiteral("importacao.fdb"));
        Connection c;
        c.params().database = banco->opcoes.address;
        c.Open();
        importacao_semente::cadastros(c);
        ContadoresCadastro k;
        state.ResumeTiming();
        int importados = 0;
        for (const QByteArray &a : p.arquivos)
            importados += ImportarNFeEntrada(c, 1, a, importacao_semente::parametros(3), importacao_semente::autor(), k)
                              .situacao == SituacaoArquivo::Importado;
        state.PauseTiming();
        if (importados != kNotas)
            state.SkipWithError("nem todas as notas foram importadas");
        c.Close();
        banco.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kNotas);
}
BENCHMARK(BM_ImportarPasta)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_VerificarELer(benchmark::State &state)
{
    Pasta &p = pasta();
    for (auto _ : state)
        for (const QByteArray &a : p.arquivos) {
            const LeituraXML l = LerDocumentoXML(a);
            benchmark::DoNotOptimize(VerificarArquivoXML(a, l.documento.tipo).ok);
        }
    state.SetItemsProcessed(state.iterations() * kNotas);
}
BENCHMARK(BM_VerificarELer)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
