// The approval of a production batch of 500 items, each product made of 5
// components out of 50 raw materials (2,500 composition rows), on the
// embedded engine: the batch locked and read, every product in, every
// component out by item quantity x composition quantity, each product row
// updated once, one transaction. The batch is put back to open outside the
// timing between runs. Aim: under 200 ms.
#include "bench/bench_database.h"

#include "production/batches/batch_stock.h"

#include <benchmark/benchmark.h>

namespace
{

using medicao::bloco;
using medicao::exec;

constexpr int kLote = 900;
constexpr int kItens = 500;

struct Fixture : ProgramaDeMedicao {
    Fixture() : ProgramaDeMedicao(QStringLiteral("lote.fdb"))
    {
        exec(dm.CONEXAO, QStringLiteral("INSERT INTO MARCA (MARCA, DESCRICAO) VALUES (1, 'PAPEIS SUL')"));
        exec(dm.CONEXAO, QStringLiteral("INSERT INTO MEDIDA (MEDIDA, DESCRICAO) VALUES (1, 'ROLO')"));
        exec(dm.CONEXAO, QStringLiteral("INSERT INTO PRODUCAO (EMPRESA, PRODUCAO, DATA, SITUACAO) "
                                        "VALUES (1, %1, CURRENT_DATE, 'N')").arg(kLote));
        bloco(dm.CONEXAO,
              QStringLiteral(
                  "EXECUTE BLOCK AS DECLARE I INTEGER = 1; DECLARE K INTEGER; BEGIN "
                  "WHILE (I <= %1 + 50) DO BEGIN "
                  "  INSERT INTO PRODUTO (PRODUTO, EMPRESA, GENERO, GRUPO_TRIBUTACAO, TIPO_PRODUTO, MARCA, DESCRICAO, "
                  "    SETOR, MEDIDA, EMBALAGEM, GRUPO, SUBGRUPO, ESTOQUE) "
                  "  VALUES (:I, 1, 0, 1, 0, 1, 'PRODUTO ' || :I, 0, 1, 'UN', 0, 0, 100000); "
                  "  IF (I <= %1) THEN BEGIN "
                  "    INSERT INTO PRODUCAO_ITEM (EMPRESA, PRODUCAO, ITEM, PRODUTO, QTD) VALUES (1, %2, :I, :I, 10); "
                  "    K = 0; "
                  "    WHILE (K < 5) DO BEGIN "
                  "      INSERT INTO PRODUTO_COMPOSTO (EMPRESA, PRODUTO, COMPOSTO, QTD) "
                  "      VALUES (1, :I, %1 + 1 + MOD(:I + :K * 7, 50), 0.25 + :K); "
                  "      K = K + 1; "
                  "    END "
                  "  END "
                  "  I = I + 1; "
                  "END END")
                  .arg(kItens)
                  .arg(kLote));
    }
    void aberto() { exec(dm.CONEXAO, QStringLiteral("UPDATE PRODUCAO SET SITUACAO = 'N' WHERE PRODUCAO = %1").arg(kLote)); }
};

Fixture &fixture()
{
    static Fixture f;
    return f;
}

void BM_AprovarLote500Itens5Componentes(benchmark::State &state)
{
    Fixture &f = fixture();
    for (auto _ : state) {
        state.PauseTiming();
        f.aberto();
        state.ResumeTiming();
        const ResultadoLoteProducao r = AprovarLote(f.conexao(), 1, kLote, FormaLote::Producao);
        if (!r.ok)
            state.SkipWithError(r.mensagem.toStdString().c_str());
    }
}

} // namespace

BENCHMARK(BM_AprovarLote500Itens5Componentes)->Unit(benchmark::kMillisecond);
