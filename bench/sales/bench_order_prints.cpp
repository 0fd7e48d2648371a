// The order form's two largest prints on the embedded engine, read from the
// database and written into their documents (no preview): the standard
// order of an approved order of 999 items, and the statement of a customer
// with 5,000 open instalments. Aims: under 100 ms and 300 ms.
#include "bench/bench_database.h"
#include "sales/prints/customer_statement.h"
#include "sales/prints/order_print_rows.h"
#include "sales/prints/standard_order.h"
#include "tests/sales/orders_logic/order_seed.h"

#include <QDate>

#include <benchmark/benchmark.h>

namespace
{

using medicao::bloco;
using medicao::exec;

constexpr int kPedidoImpressao = 700;

struct FixtureImpressao : ProgramaDeMedicao {
    FixtureImpressao() : ProgramaDeMedicao(QStringLiteral("impressoes.fdb"))
    {
        semente::cadastros(dm.CONEXAO);
        semente::produto(dm.CONEXAO, 1);
        exec(dm.CONEXAO, QStringLiteral("INSERT INTO MARCA (MARCA, DESCRICAO) VALUES (1, 'ACME')"));
        exec(dm.CONEXAO, QStringLiteral("INSERT INTO MEDIDA (MEDIDA, DESCRICAO) VALUES (1, 'UNIDADE')"));
        semente::pedido(dm.CONEXAO, kPedidoImpressao);
        exec(dm.CONEXAO, QStringLiteral("UPDATE PEDIDO SET SITUACAO = 'S' WHERE PEDIDO = %1").arg(kPedidoImpressao));
        bloco(dm.CONEXAO,
              QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= 999) DO BEGIN "
                             "INSERT INTO PEDIDO_ITEM (EMPRESA, PEDIDO, ITEM, PRODUTO, VALOR, DESCONTO, QTD, COMISSAO) "
                             "VALUES (1, %1, :I, 1, 12.34, 0.34, 2, 0); I = I + 1; END END")
                  .arg(kPedidoImpressao));
        exec(dm.CONEXAO, QStringLiteral("INSERT INTO RECEBER (RECEBER, EMPRESA, CLIENTE, TITULO, EMISSAO, TOTAL, PLANO, "
                                        "ESPECIE, PEDIDO) VALUES (1, 1, 10, 'X', '2026-01-01', 500000, 1, 1, %1)")
                             .arg(kPedidoImpressao));
        bloco(dm.CONEXAO,
              QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= 5000) DO BEGIN "
                             "INSERT INTO RECEBER_PARCELA (FATURA, RECEBER, PARCELA, VALOR, VENCIMENTO, VALOR_RECEBIDO, "
                             "DIAS, BANCO) VALUES (:I, 1, :I, 100, DATEADD(:I - 2500 DAY TO CURRENT_DATE), 0, 30, 0); "
                             "I = I + 1; END END"));
    }
};

FixtureImpressao &fixtureImpressao()
{
    static FixtureImpressao f;
    return f;
}

void BM_PedidoPadrao999Itens(benchmark::State &state)
{
    FixtureImpressao &f = fixtureImpressao();
    for (auto _ : state) {
        const DadosPedidoImpressao d = LerPedidoImpressao(f.conexao(), 1, kPedidoImpressao);
        TextReport rel;
        ConfigurarComponentePedido(rel, ComponentePedido::PEDIDO);
        EstadoImpressaoPedido estado;
        EmitirPedido(rel, estado, d);
        benchmark::DoNotOptimize(rel.Documento().pageCount());
        if (d.itens.size() != 999)
            state.SkipWithError("the order was not read whole");
    }
}
BENCHMARK(BM_PedidoPadrao999Itens)->Unit(benchmark::kMillisecond);

// the layout alone, on rows read once: what the document costs beside the reads
void BM_PedidoPadrao999ItensSoLeiaute(benchmark::State &state)
{
    FixtureImpressao &f = fixtureImpressao();
    const DadosPedidoImpressao d = LerPedidoImpressao(f.conexao(), 1, kPedidoImpressao);
    for (auto _ : state) {
        TextReport rel;
        ConfigurarComponentePedido(rel, ComponentePedido::PEDIDO);
        EstadoImpressaoPedido estado;
        EmitirPedido(rel, estado, d);
        benchmark::DoNotOptimize(rel.Documento().pageCount());
    }
}
BENCHMARK(BM_PedidoPadrao999ItensSoLeiaute)->Unit(benchmark::kMillisecond);

void BM_Extrato5000Parcelas(benchmark::State &state)
{
    FixtureImpressao &f = fixtureImpressao();
    for (auto _ : state) {
        const DadosExtrato d = LerExtratoCliente(f.conexao(), 1, 10);
        TextReport rel;
        ConfigurarComponentePedido(rel, ComponentePedido::EXTRATO);
        EstadoImpressaoPedido estado;
        ExtratoFinanceiro(rel, estado, d, QDate::currentDate());
        benchmark::DoNotOptimize(rel.Documento().pageCount());
        if (d.faturas.size() != 5000)
            state.SkipWithError("the statement was not read whole");
    }
}
BENCHMARK(BM_Extrato5000Parcelas)->Unit(benchmark::kMillisecond);

} // namespace
