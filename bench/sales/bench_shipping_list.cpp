// Approving a shipping list of 200 orders of 20 items each on a catalogue of
// 5,000 products, on the embedded engine: the list and the orders locked,
// the orders, their customer, the stock of the items (one update per
// product row) and a receivable with three instalments per order, in one
// transaction. Then the delivery list of that load: its rows read (each
// order with its instalments) and laid out. Each run approves a fresh load,
// made outside the timing, and checks what it wrote (also outside).
// Aims: the approval under 3 s, the delivery list under 1 s.
#include "bench/bench_database.h"
#include "sales/shipping/shipping_list.h"
#include "sales/shipping/shipping_prints.h"
#include "tests/sales/shipping/shipping_seed.h"

#include <benchmark/benchmark.h>

namespace
{

using medicao::bloco;
using medicao::exec;
using medicao::scalar;

constexpr int kCatalogo = 5000;
constexpr int kPedidos = 200;
constexpr int kItens = 20;

struct Carga : ProgramaDeMedicao {
    int primeiro = 1000;
    int lista = 0;

    Carga() : ProgramaDeMedicao(QStringLiteral("romaneio.fdb"))
    {
        carga::rotaECarga(dm.CONEXAO, QStringLiteral("0"));
        bloco(dm.CONEXAO,
              QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 103; BEGIN WHILE (I <= %1) DO BEGIN "
                             "INSERT INTO PRODUTO (EMPRESA, PRODUTO, GENERO, GRUPO_TRIBUTACAO, TIPO_PRODUTO, MARCA, "
                             "DESCRICAO, SETOR, MEDIDA, EMBALAGEM, GRUPO, SUBGRUPO, ESTOQUE, PRECO_CUSTO, PRECO_VENDA, "
                             "DESCONTO_MAXIMO, CONVERTER) SELECT EMPRESA, :I, GENERO, GRUPO_TRIBUTACAO, TIPO_PRODUTO, "
                             "MARCA, 'PRODUTO ' || :I, SETOR, MEDIDA, EMBALAGEM, GRUPO, SUBGRUPO, 1000000, PRECO_CUSTO, "
                             "PRECO_VENDA, DESCONTO_MAXIMO, CONVERTER FROM PRODUTO WHERE EMPRESA = 1 AND PRODUTO = 101; "
                             "I = I + 1; END END")
                  .arg(kCatalogo));
        exec(dm.CONEXAO, QStringLiteral("UPDATE PRODUTO SET ESTOQUE = 1000000"));
    }

    // a fresh load of waiting orders, numbered from `primeiro`
    void novaCarga()
    {
        primeiro += kPedidos;
        ++lista;
        bloco(dm.CONEXAO,
              QStringLiteral(
                  "EXECUTE BLOCK AS DECLARE P INTEGER = %1; DECLARE I INTEGER; BEGIN WHILE (P < %2) DO BEGIN "
                  "INSERT INTO PEDIDO (EMPRESA, PEDIDO, EMISSAO, TRANSACAO, ESPECIE, FORMAPGTO, SITUACAO, CLIENTE, "
                  "VENDEDOR, TRANSPORTADOR, TABELA, ROMANEIO, CONFERENCIA, DESCONTO, ENTRADA, SUBTOTAL, TOTAL, "
                  "PESOBRUTO, PESOLIQUIDO) VALUES (1, :P, '2026-12-01', 2, 1, 1, 'N', 10, 1, 1, 1, 0, 'N', 0, 0, 400, "
                  "400, 40, 38); I = 1; WHILE (I <= %3) DO BEGIN INSERT INTO PEDIDO_ITEM (EMPRESA, PEDIDO, ITEM, "
                  "PRODUTO, VALOR, DESCONTO, QTD, COMISSAO) VALUES (1, :P, :I, 101 + MOD(:P * 7 + :I * 211, %4), 10, "
                  "0, 2, 0); I = I + 1; END P = P + 1; END END")
                  .arg(primeiro)
                  .arg(primeiro + kPedidos)
                  .arg(kItens)
                  .arg(kCatalogo - 101));
    }

    CabecalhoRomaneio cabecalho() const { return {1, lista, 1, QStringLiteral("CENTRO"), 1}; }

    bool conferida()
    {
        Connection &c = dm.CONEXAO;
        return scalar(c, QStringLiteral("SELECT COUNT(*) FROM PEDIDO WHERE EMPRESA = 1 AND ROMANEIO = %1 AND "
                                        "SITUACAO = 'S'")
                             .arg(lista))
                       .toInt() == kPedidos &&
               scalar(c, QStringLiteral("SELECT COUNT(*) FROM RECEBER_PARCELA PA JOIN RECEBER R ON R.RECEBER = "
                                        "PA.RECEBER WHERE R.EMPRESA = 1 AND R.PEDIDO >= %1 AND R.PEDIDO < %2")
                             .arg(primeiro)
                             .arg(primeiro + kPedidos))
                       .toInt() == 3 * kPedidos;
    }
};

Carga &carga()
{
    static Carga c;
    return c;
}

AutorRomaneio autor() { return {UsuarioAtual, NomeTerminal, QDate(2026, 12, 1)}; }

void BM_ApproveShippingList(benchmark::State &st)
{
    Carga &f = carga();
    for (auto _ : st) {
        st.PauseTiming();
        f.novaCarga();
        std::vector<PedidoDoRomaneio> grade = PedidosDoRomaneio(f.dm.CONEXAO, 1, 0, 1);
        for (PedidoDoRomaneio &p : grade)
            p.marcado = true;
        st.ResumeTiming();
        const ResultadoRomaneio r = AprovarRomaneio(f.dm.CONEXAO, f.cabecalho(), grade, autor());
        st.PauseTiming();
        if (!r.ok || !f.conferida())
            st.SkipWithError("the approval did not write its rows");
        st.ResumeTiming();
    }
}

void BM_DeliveryListOfTheLoad(benchmark::State &st)
{
    Carga &f = carga();
    if (f.lista == 0) {
        f.novaCarga();
        std::vector<PedidoDoRomaneio> grade = PedidosDoRomaneio(f.dm.CONEXAO, 1, 0, 1);
        for (PedidoDoRomaneio &p : grade)
            p.marcado = true;
        if (!AprovarRomaneio(f.dm.CONEXAO, f.cabecalho(), grade, autor()).ok)
            st.SkipWithError("no load approved");
    }
    for (auto _ : st) {
        TextReport rel;
        const DadosImpressaoRomaneio d = LerImpressaoRomaneio(f.dm.CONEXAO, 1, f.lista, ImpressaoRomaneio::Entrega);
        ImprimirEntrega(rel, d);
        if (int(d.pedidos.size()) != kPedidos)
            st.SkipWithError("the delivery list misses orders");
        benchmark::DoNotOptimize(rel.PaginaAtual());
    }
}

} // namespace

BENCHMARK(BM_ApproveShippingList)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_DeliveryListOfTheLoad)->Unit(benchmark::kMillisecond)->Iterations(5);
