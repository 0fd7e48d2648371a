// The depot checkout on the embedded engine: an order opened, 999 items
// scanned into it (each item's row written on its own, beside its list
// line), the order closed (order and customer stamps in one transaction)
// and its print laid out from the rows read back (35 pages). Each run uses
// a fresh order; its rows are checked outside the timing. Aim: the whole
// run under 2 s.
#include "bench/bench_database.h"
#include "sales/checkout/checkout_data.h"
#include "sales/checkout/checkout_list.h"
#include "sales/checkout/checkout_order_print.h"
#include "tests/sales/orders_logic/order_seed.h"

#include "core/report/text_report.h"

#include <benchmark/benchmark.h>

namespace
{

using medicao::scalar;

// A single product is enough, since each scanned line is product 101; the size of the catalogue
// plays no part in this measure.
struct Fixture : ProgramaDeMedicao {
    Fixture() : ProgramaDeMedicao(QStringLiteral("checkout.fdb"))
    {
        // Comes first because the benchmark's customer, payment plan, seller and kind are
        // constants of this seed.
        semente::cadastros(dm.CONEXAO);
        semente::produto(dm.CONEXAO, 101);
        medicao::exec(dm.CONEXAO, QStringLiteral("INSERT INTO MEDIDA (MEDIDA, DESCRICAO) VALUES (1, 'UNIDADE')"));
        medicao::exec(dm.CONEXAO, QStringLiteral("INSERT INTO MARCA (MARCA, DESCRICAO) VALUES (1, 'ACME')"));
    }
};

Fixture &fixture()
{
    static Fixture f;
    return f;
}

// The list and the database are filled side by side: adding a line to the cupom calls back to
// write its row, and at the end the total kept by the list is compared with the one stored on the
// order.
void BM_CheckoutOf999ItemsClosedAndPrinted(benchmark::State &st)
{
    Fixture &f = fixture();
    Connection &c = f.dm.CONEXAO;
    // Filled in by hand instead of read from the database, so looking a product up is not part of
    // the timing.
    const std::optional<ProdutoCheckout> produto = [&] {
        ProdutoCheckout p;
        p.produto = 101;
        p.descricao = QStringLiteral("PRODUTO 101");
        p.medida = QStringLiteral("UNIDADE");
        p.precoVenda = Decimal(10);
        p.precoCusto = Decimal(4);
        return std::optional<ProdutoCheckout>(p);
    }();
    SelecoesCheckout sel;
    sel.cliente = semente::kCliente;
    sel.formaPagamento = semente::kPlano;
    sel.vendedor = semente::kVendedor;
    sel.especie = semente::kEspecieSemFinanceiro;
    int paginas = 0;
    for (auto _ : st) {
        const int pedido = AbrirPedidoCheckout(c, 1, UsuarioAtual, NomeTerminal, QDate::currentDate(),
                                               QTime::currentTime());
        CupomCheckout cupom;
        // The list's own limit ends the loop, so the item count follows kMaximoItens.
        while (!cupom.cheio()) {
            ItemCupom it;
            it.produto = produto->produto;
            it.descricao = produto->descricao;
            it.medida = produto->medida;
            it.quantidade = Decimal(2);
            it.valor = produto->precoVenda;
            // Odd items get a 10 percent discount and even ones none: 500 of the 999 lines are
            // discounted, so the total mixes both cases.
            it.descontoPercentual = cupom.proximoItem() % 2 ? Decimal(10) : Decimal();
            // The row takes its item number from the record the list passes in, which keeps the
            // two numberings the same.
            cupom.adicionar(it, [&](const RegistroCupom &r) {
                ItemGravadoCheckout g;
                g.item = r.item.toInt();
                g.produto = it.produto;
                g.quantidade = it.quantidade;
                g.valor = it.valor;
                g.custo = produto->precoCusto;
                g.descontoPercentual = it.descontoPercentual;
                g.lote = QStringLiteral("L-1");
                // A result that tests true means the row was refused. The exception is not caught
                // in this function, so no run goes on with an incomplete order.
                if (GravarItemCheckout(c, 1, pedido, g))
                    throw std::runtime_error("item refused");
            });
        }
        // Taken from the list before the order is closed, as the figure to check the stored TOTAL
        // against.
        const FechamentoCupom fe = cupom.fechamento();
        // Here too a true result means refusal. SkipWithError does not leave the loop by itself,
        // hence the break.
        if (FecharPedidoCheckout(c, 1, pedido, sel, QDate::currentDate())) {
            st.SkipWithError("the closing was refused");
            break;
        }
        TextReport rel;
        MontarSaidaCheckout(rel, LerSaidaCheckout(c, 1, pedido, sel), QDateTime::currentDateTime());
        paginas = rel.Documento().pageCount();
        st.PauseTiming();
        const QString onde = QStringLiteral(" WHERE EMPRESA = 1 AND PEDIDO = %1").arg(pedido);
        // The expected 35 pages depend on the print layout as well as on the 999 items, so a
        // layout change can fail this check.
        if (scalar(c, QStringLiteral("SELECT COUNT(*) FROM PEDIDO_ITEM") + onde).toInt() != CupomCheckout::kMaximoItens ||
            dbvalue::toDecimal(scalar(c, QStringLiteral("SELECT TOTAL FROM PEDIDO") + onde)) != fe.total || paginas != 35)
            st.SkipWithError("the order's rows or pages are not whole");
        // The timer has to be running again when the loop body ends, because the library stops it
        // itself after the last iteration.
        st.ResumeTiming();
    }
    st.counters["paginas"] = paginas;
}

} // namespace

BENCHMARK(BM_CheckoutOf999ItemsClosedAndPrinted)->Unit(benchmark::kMillisecond)->Iterations(3);
