// The two movement consults of one product over five years of a company
// with 500,000 sales order items (100,000 orders) and 100,000 purchase
// items (20,000 purchases) spread over 1,000 products, on the embedded
// engine: the monthly turnover and both reference lists. Aim: each under
// 300 ms.
#include "bench/bench_database.h"
#include "products/consults/movement_consults.h"

#include <benchmark/benchmark.h>

namespace
{

using medicao::bloco;
using medicao::exec;

struct Fixture : ProgramaDeMedicao {
    Fixture() : ProgramaDeMedicao(QStringLiteral("giro.fdb"))
    {
        exec(dm.CONEXAO, QStringLiteral("INSERT INTO PRODUTO (EMPRESA, PRODUTO, DESCRICAO, REFERENCIA, CODIGOBARRAS, "
                                        "MARCA, GRUPO, SETOR, GRUPO_TRIBUTACAO, ATIVO, GENERO, TIPO_PRODUTO, MEDIDA, "
                                        "EMBALAGEM, SUBGRUPO) VALUES (1, 1, 'PRODUTO 1', 'R-1', '', 1, 1, 1, 1, 'S', 1, "
                                        "1, 1, 'UN', 0)"));
        // orders over 2020-2024, a fifth of them in other situations; five
        // items each on products 1..1000
        bloco(dm.CONEXAO,
              QStringLiteral("EXECUTE BLOCK AS DECLARE P INTEGER = 1; DECLARE I INTEGER; BEGIN "
                             "WHILE (P <= 100000) DO BEGIN "
                             "INSERT INTO PEDIDO (EMPRESA, PEDIDO, EMISSAO, SITUACAO, CLIENTE, VENDEDOR) VALUES "
                             "(1, :P, DATEADD(MOD(:P, 1826) DAY TO DATE '2020-01-01'), "
                             "IIF(MOD(:P, 5) = 0, 'N', 'S'), 1, 1); "
                             "I = 1; WHILE (I <= 5) DO BEGIN "
                             "INSERT INTO PEDIDO_ITEM (EMPRESA, PEDIDO, ITEM, PRODUTO, QTD, VALOR, DESCONTO) VALUES "
                             "(1, :P, :I, 1 + MOD(:P * 5 + :I, 1000), 2, 10, 0); I = I + 1; END "
                             "P = P + 1; END END"));
        bloco(dm.CONEXAO,
              QStringLiteral("EXECUTE BLOCK AS DECLARE C INTEGER = 1; DECLARE I INTEGER; BEGIN "
                             "WHILE (C <= 20000) DO BEGIN "
                             "INSERT INTO COMPRA (EMPRESA, COMPRA, TRANSACAO, SITUACAO, EMISSAO, FORNECEDOR, PLANO, "
                             "TRANSPORTADOR, COMPRADOR, LANCTO_USUARIO, LANCTO_TERMINAL, LANCTO_DATA, LANCTO_HORA) "
                             "VALUES (1, :C, 1, IIF(MOD(:C, 4) = 0, 'N', 'S'), "
                             "DATEADD(MOD(:C * 7, 1826) DAY TO DATE '2020-01-01'), 1, 1, 0, 1, 'BENCH', 'CAIXA01', "
                             "CURRENT_DATE, CURRENT_TIME); "
                             "I = 1; WHILE (I <= 5) DO BEGIN "
                             "INSERT INTO COMPRA_ITEM (EMPRESA, COMPRA, ITEM, PRODUTO, QUANT, VALOR_UNIT) VALUES "
                             "(1, :C, :I, 1 + MOD(:C * 5 + :I, 1000), 3, 7); I = I + 1; END "
                             "C = C + 1; END END"));
        exec(dm.CONEXAO, QStringLiteral("SET STATISTICS INDEX IDX_USO_PEDIDO_ITEM_PRODUTO"));
        exec(dm.CONEXAO, QStringLiteral("SET STATISTICS INDEX IDX_USO_COMPRA_ITEM_PRODUTO"));
    }
};

Fixture &fixture()
{
    static Fixture f;
    return f;
}

const QDate kInicio(2020, 1, 1), kFim(2024, 12, 31);

void BM_GiroCincoAnos(benchmark::State &state)
{
    Fixture &f = fixture();
    for (auto _ : state) {
        const QList<GiroMes> l = ConsultarGiroProduto(f.conexao(), 1, 1, kInicio, kFim);
        if (l.isEmpty())
            state.SkipWithError("sem movimento");
        benchmark::DoNotOptimize(l);
    }
}
BENCHMARK(BM_GiroCincoAnos)->Unit(benchmark::kMillisecond);

void BM_ReferenciaCincoAnos(benchmark::State &state)
{
    Fixture &f = fixture();
    for (auto _ : state) {
        const QList<LinhaReferencia> p = ConsultarPedidosReferencia(f.conexao(), 1, 1, kInicio, kFim);
        const QList<LinhaReferencia> c = ConsultarComprasReferencia(f.conexao(), 1, 1, kInicio, kFim);
        if (p.isEmpty() || c.isEmpty())
            state.SkipWithError("listas vazias");
        benchmark::DoNotOptimize(CalcularTotaisReferencia(p));
        benchmark::DoNotOptimize(CalcularTotaisReferencia(c));
    }
}
BENCHMARK(BM_ReferenciaCincoAnos)->Unit(benchmark::kMillisecond);

} // namespace
