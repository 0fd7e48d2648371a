// The order consults over a busy year on the embedded engine: 100,000 orders
// of 1,000 customers with 500,000 items. The period consult of one month
// ("Processar Pedido Faturado": its panels and its grid) and the items one
// customer bought in the year, both as the forms run them. Aims: each
// under 200 ms.
#include "bench/bench_database.h"
#include "sales/consults/order_consult_forms.h"
#include "tests/sales/orders_logic/order_seed.h"

#include <QLabel>
#include <QLineEdit>

#include <benchmark/benchmark.h>

namespace
{

using medicao::bloco;
using medicao::exec;

struct FixtureConsultas : ProgramaDeMedicao {
    FixtureConsultas() : ProgramaDeMedicao(QStringLiteral("consultas.fdb"))
    {
        semente::cadastros(dm.CONEXAO);
        for (int p = 1; p <= 5; ++p)
            semente::produto(dm.CONEXAO, p);
        bloco(dm.CONEXAO, QStringLiteral(
                              "EXECUTE BLOCK AS DECLARE C INTEGER = 11; BEGIN WHILE (C <= 1009) DO BEGIN "
                              "INSERT INTO CLIENTE (EMPRESA, CLIENTE, PESSOA, FANTASIA, RAZAO, CIDADE, ENDERECO, BAIRRO, "
                              "CEP, PLANO_CONTAS, LIMITE, DIAS_LIMITE_COMPRA) VALUES (1, :C, 'J', 'C' || :C, "
                              "'CLIENTE ' || :C, 7, 'RUA', 'CENTRO', '80.000-000', 100, 0, 30); C = C + 1; END END"));
        // order k: customer 10 + k mod 1000, one a day and a half apart
        // across 2026, most approved, five items each
        bloco(dm.CONEXAO, QStringLiteral(
                              "EXECUTE BLOCK AS DECLARE K INTEGER = 1; DECLARE I INTEGER; BEGIN WHILE (K <= 100000) DO "
                              "BEGIN INSERT INTO PEDIDO (EMPRESA, PEDIDO, EMISSAO, TRANSACAO, ESPECIE, FORMAPGTO, SITUACAO, "
                              "CLIENTE, VENDEDOR, TRANSPORTADOR, TABELA, ROMANEIO, CONFERENCIA, DESCONTO, ENTRADA, TOTAL, "
                              "SUBTOTAL) VALUES (1, :K, DATEADD(MOD(:K, 365) DAY TO DATE '2026-01-01'), 1, 1, 1, "
                              "IIF(MOD(:K, 10) = 0, 'N', 'S'), 10 + MOD(:K, 1000), 1, 1, 1, 0, 'N', 0, 0, 50, 50); "
                              "I = 1; WHILE (I <= 5) DO BEGIN INSERT INTO PEDIDO_ITEM (EMPRESA, PEDIDO, ITEM, PRODUTO, "
                              "VALOR, DESCONTO, QTD, COMISSAO) VALUES (1, :K, :I, :I, 10, 0, 1, 0); I = I + 1; END "
                              "K = K + 1; END END"));
        exec(dm.CONEXAO, QStringLiteral("SET STATISTICS INDEX IDX_PEDIDO_SITUACAO_EMISSAO"));
        exec(dm.CONEXAO, QStringLiteral("SET STATISTICS INDEX IDX_PEDIDO_CLIENTE_EMISSAO"));
    }
};

FixtureConsultas &fixtureConsultas()
{
    static FixtureConsultas f;
    return f;
}

void BM_ConsultaPedidosDoMes(benchmark::State &state)
{
    FixtureConsultas &f = fixtureConsultas();
    TCONSULTA_PEDIDO form(&f.conexao());
    form.txtDataInicial->setText(QStringLiteral("01/03/2026"));
    form.txtDataFinal->setText(QStringLiteral("31/03/2026"));
    for (auto _ : state) {
        form.Processar(true);
        benchmark::DoNotOptimize(form.PEDIDO.Dados.RecordCount());
    }
    state.counters["pedidos"] = form.pnlQuantidade->text().remove(QLatin1Char('.')).toDouble();
}
BENCHMARK(BM_ConsultaPedidosDoMes)->Unit(benchmark::kMillisecond);

void BM_ConsultaItensDoClienteNoAno(benchmark::State &state)
{
    FixtureConsultas &f = fixtureConsultas();
    TCONSULTA_VENDA_CLIENTE form(&f.conexao());
    form.txtCliente->setText(QStringLiteral("501"));
    form.txtDataInicial->setText(QStringLiteral("01/01/2026"));
    form.txtDataFinal->setText(QStringLiteral("31/12/2026"));
    form.CarregarCliente();
    for (auto _ : state) {
        form.Carregar();
        benchmark::DoNotOptimize(form.ITEM.Dados.RecordCount());
    }
    state.counters["linhas"] = form.ITEM.Dados.RecordCount();
}
BENCHMARK(BM_ConsultaItensDoClienteNoAno)->Unit(benchmark::kMillisecond);

} // namespace
