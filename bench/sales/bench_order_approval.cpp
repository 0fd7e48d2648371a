// Approving an order of 50 items, each of its own product, on the embedded
// engine: the order row locked, 50 stock moves with their last-sale stamps,
// a composite product's raw materials, the customer's stamps, the
// receivable with three instalments and the journal entry, in one
// transaction. Each run approves a fresh copy of the order (its number
// taken from the iteration), prepared outside the timing.
#include "bench/bench_database.h"
#include "core/config/new_database.h"
#include "core/config/password_hash.h"
#include "core/kernel/main_data_module.h"
#include "core/kernel/working_context.h"
#include "sales/order_approval.h"
#include "sales/order_totals.h"
#include "tests/sales/orders_logic/order_seed.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace
{

constexpr int kItens = 50;

struct Fixture {
    BancoDeMedicao banco{QStringLiteral("vendas.fdb")};
    RAVAzorudi dm;

    Fixture()
    {
        const NewDatabase::Options &o = banco.opcoes;
        ServidorBanco = o.address;
        VIVudorov = &dm;
        dm.CONEXAO.params().database = o.address;
        dm.CONEXAO.Open();
        EmpresaAtual = 1;
        UsuarioAtual = QStringLiteral("BENCH");
        NomeTerminal = QStringLiteral("CAIXA01");
        semente::cadastros(dm.CONEXAO);
        for (int p = 1; p <= kItens; ++p)
            semente::produto(dm.CONEXAO, p);
        semente::exec(dm.CONEXAO, QStringLiteral("INSERT INTO PRODUTO_COMPOSTO (EMPRESA, PRODUTO, COMPOSTO, QTD) "
                                                 "VALUES (1, 1, 2, 3)"));
    }

    void pedido(int numero)
    {
        semente::pedido(dm.CONEXAO, numero);
        for (int i = 1; i <= kItens; ++i)
            semente::item(dm.CONEXAO, numero, i, i, QStringLiteral("12.34"), QStringLiteral("2"));
        GravarTotalPedido(dm.CONEXAO, 1, numero);
    }
};

void BM_ApproveOrderOf50Items(benchmark::State &st)
{
    static Fixture f;
    AutorizacaoPedido quem;
    quem.usuario = UsuarioAtual;
    quem.terminal = NomeTerminal;
    quem.supervisor = true;
    static int numero = 1000;
    for (auto _ : st) {
        st.PauseTiming();
        f.pedido(++numero);
        st.ResumeTiming();
        if (!Faturar(f.dm.CONEXAO, 1, numero, quem, QDate::currentDate()).ok)
            st.SkipWithError("not approved");
    }
}

BENCHMARK(BM_ApproveOrderOf50Items)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
