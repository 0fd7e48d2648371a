// Approving an order of 50 or 500 items on a catalogue of 5,000 products,
// on the embedded engine: the order row locked, the customer's row and
// stamps, the receivable with three instalments, the journal entry, and the
// stock moves with their last-sale stamps (one update per product row), in
// one transaction. Each run approves a fresh order (its items on products
// spread over the catalogue), prepared outside the timing, and its rows are
// checked afterwards (also outside the timing). The same writes done
// directly, statement by statement on prepared statements, are measured
// beside it: approval should cost little more than its writes.
//
// The credit checks of a customer with 50,000 instalments (of which a
// tenth, or all, are open): ValidarCliente and ValidarLimite read the
// customer's kept open amounts.
#include "bench/bench_database.h"
#include "core/data/conflict_retry.h"
#include "core/kernel/query_helpers.h"
#include "receivables/receivable_numbers.h"
#include "sales/order_approval.h"
#include "sales/order_totals.h"
#include "tests/sales/orders_logic/order_seed.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

#include <memory>

namespace
{

using medicao::exec;
using medicao::bloco;
using medicao::scalar;

constexpr int kCatalogo = 5000;

struct Fixture : ProgramaDeMedicao {
    int numero = 1000;

    Fixture() : ProgramaDeMedicao(QStringLiteral("vendas.fdb"))
    {
        semente::cadastros(dm.CONEXAO);
        semente::produto(dm.CONEXAO, 1);
        // the rest of the catalogue as copies of the first product
        bloco(dm.CONEXAO,
             QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 2; BEGIN WHILE (I <= %1) DO BEGIN "
                            "INSERT INTO PRODUTO (EMPRESA, PRODUTO, GENERO, GRUPO_TRIBUTACAO, TIPO_PRODUTO, MARCA, "
                            "DESCRICAO, SETOR, MEDIDA, EMBALAGEM, GRUPO, SUBGRUPO, ESTOQUE, PRECO_CUSTO, PRECO_VENDA, "
                            "DESCONTO_MAXIMO, CONVERTER) SELECT EMPRESA, :I, GENERO, GRUPO_TRIBUTACAO, TIPO_PRODUTO, "
                            "MARCA, 'PRODUTO ' || :I, SETOR, MEDIDA, EMBALAGEM, GRUPO, SUBGRUPO, 1000000, PRECO_CUSTO, "
                            "PRECO_VENDA, DESCONTO_MAXIMO, CONVERTER FROM PRODUTO WHERE EMPRESA = 1 AND PRODUTO = 1; "
                            "I = I + 1; END END")
                 .arg(kCatalogo));
        exec(dm.CONEXAO, QStringLiteral("UPDATE PRODUTO SET ESTOQUE = 1000000"));
        exec(dm.CONEXAO, QStringLiteral("INSERT INTO PRODUTO_COMPOSTO (EMPRESA, PRODUTO, COMPOSTO, QTD) "
                                        "VALUES (1, 1, 2, 3)"));
    }

    // the products of an order of n items: spread over the catalogue
    static int produtoDoItem(int item, int n) { return 1 + (item - 1) * (kCatalogo / n); }

    int pedido(int itens)
    {
        ++numero;
        semente::pedido(dm.CONEXAO, numero);
        for (int i = 1; i <= itens; ++i)
            semente::item(dm.CONEXAO, numero, i, produtoDoItem(i, itens), QStringLiteral("12.34"),
                          QStringLiteral("2"));
        GravarTotalPedido(dm.CONEXAO, 1, numero);
        return numero;
    }

    // the rows an approval of the order wrote
    bool conferido(int pedido, int itens)
    {
        Connection &c = dm.CONEXAO;
        const QString onde = QStringLiteral(" WHERE EMPRESA = 1 AND PEDIDO = %1").arg(pedido);
        if (scalar(c, QStringLiteral("SELECT SITUACAO FROM PEDIDO") + onde).toString() != QLatin1String("S"))
            return false;
        if (scalar(c, QStringLiteral("SELECT COUNT(*) FROM PRODUTO WHERE EMPRESA = 1 AND ULTIMA_VENDA = %1")
                          .arg(pedido))
                .toInt() != itens)
            return false;
        return scalar(c, QStringLiteral("SELECT COUNT(*) FROM RECEBER_PARCELA PA JOIN RECEBER R ON "
                                        "R.RECEBER = PA.RECEBER") +
                             QStringLiteral(" WHERE R.EMPRESA = 1 AND R.PEDIDO = %1").arg(pedido))
                   .toInt() == 3;
    }
};

Fixture &fixture()
{
    static Fixture f;
    return f;
}

AutorizacaoPedido supervisor()
{
    AutorizacaoPedido quem;
    quem.usuario = UsuarioAtual;
    quem.terminal = NomeTerminal;
    quem.supervisor = true;
    return quem;
}

void BM_ApproveOrder(benchmark::State &st)
{
    Fixture &f = fixture();
    const int itens = int(st.range(0));
    const AutorizacaoPedido quem = supervisor();
    for (auto _ : st) {
        st.PauseTiming();
        const int numero = f.pedido(itens);
        st.ResumeTiming();
        const bool ok = Faturar(f.dm.CONEXAO, 1, numero, quem, QDate::currentDate()).ok;
        st.PauseTiming();
        if (!ok || !f.conferido(numero, itens))
            st.SkipWithError("the approval did not write its rows");
        st.ResumeTiming();
    }
}

// What an approval writes, done directly: the order row, the customer's
// stamps, the receivable with three instalments, the journal entry and its
// number on the receivable and the order, one update per product with its
// stamps; every statement prepared once per run, values known beforehand.
void BM_SameWritesDirectly(benchmark::State &st)
{
    Fixture &f = fixture();
    Connection &c = f.dm.CONEXAO;
    const int itens = int(st.range(0));
    auto preparar = [&](const char *sql) {
        auto q = std::make_unique<Query>(&c);
        q->setSQL(QString::fromLatin1(sql));
        return q;
    };
    for (auto _ : st) {
        st.PauseTiming();
        const int numero = f.pedido(itens);
        const QDate hoje = QDate::currentDate();
        st.ResumeTiming();
        TransactionScope tx(c);
        auto pedido = preparar("UPDATE PEDIDO SET SITUACAO = 'S', EMISSAO = :HOJE, FICHA = 0, ROMANEIO = 9999999 "
                               "WHERE EMPRESA = 1 AND PEDIDO = :PEDIDO");
        pedido->setParam(QStringLiteral("HOJE"), hoje);
        pedido->setParam(QStringLiteral("PEDIDO"), numero);
        pedido->ExecSQL();
        auto cliente = preparar("UPDATE CLIENTE SET ULTIMO_PEDIDO = :PEDIDO, ULTIMO_PEDIDO_DATA = :HOJE, "
                                "VISITA_DATA_ULTIMA = :HOJE WHERE CLIENTE = 10");
        cliente->setParam(QStringLiteral("PEDIDO"), numero);
        cliente->setParam(QStringLiteral("HOJE"), hoje);
        cliente->ExecSQL();
        const int receber = NumeroReceber(c);
        auto titulo = preparar("INSERT INTO RECEBER (RECEBER, EMPRESA, CLIENTE, TITULO, EMISSAO, TOTAL, PLANO, ESPECIE, "
                               "PEDIDO) VALUES (:RECEBER, 1, 10, 'PD', :HOJE, 100, 1, 1, :PEDIDO)");
        titulo->setParam(QStringLiteral("RECEBER"), receber);
        titulo->setParam(QStringLiteral("HOJE"), hoje);
        titulo->setParam(QStringLiteral("PEDIDO"), numero);
        titulo->ExecSQL();
        auto parcela = preparar("INSERT INTO RECEBER_PARCELA (FATURA, RECEBER, PARCELA, VALOR, VENCIMENTO, DIAS, "
                                "VALOR_RECEBIDO, BANCO) VALUES (GEN_ID(GEN_RECEBER_FATURA, 1), :RECEBER, :PARCELA, 33, "
                                ":VENCIMENTO, 30, 0, 237)");
        for (int p = 1; p <= 3; ++p) {
            parcela->setParam(QStringLiteral("RECEBER"), receber);
            parcela->setParam(QStringLiteral("PARCELA"), p);
            parcela->setParam(QStringLiteral("VENCIMENTO"), hoje.addDays(30 * p));
            parcela->ExecSQL();
        }
        const int lancamento = int(ProximoValorGerador(c, QStringLiteral("GEN_CONTABILIDADE")));
        auto diario = preparar("INSERT INTO CONTABIL (EMPRESA, DATA, LANCAMENTO, CONTABILIZAR, DOCUMENTO, "
                               "CONTA_DEVEDORA, CONTA_CREDORA, HISTORICO, VALOR, LCT_USUARIO, LCT_TERMINAL, LCT_DATA, "
                               "LCT_HORA) VALUES (1, :HOJE, :L, 'S', 'PD', 100, 200, 'REF', 100, 'B', 'C', :HOJE, "
                               "'10:00:00')");
        diario->setParam(QStringLiteral("HOJE"), hoje);
        diario->setParam(QStringLiteral("L"), lancamento);
        diario->ExecSQL();
        auto lote = preparar("UPDATE RECEBER SET LOTE_CONTABILIDADE = :L WHERE RECEBER = :RECEBER");
        lote->setParam(QStringLiteral("L"), lancamento);
        lote->setParam(QStringLiteral("RECEBER"), receber);
        lote->ExecSQL();
        pedido = preparar("UPDATE PEDIDO SET LANCAMENTO_CONTABIL = :L WHERE EMPRESA = 1 AND PEDIDO = :PEDIDO");
        pedido->setParam(QStringLiteral("L"), lancamento);
        pedido->setParam(QStringLiteral("PEDIDO"), numero);
        pedido->ExecSQL();
        auto produto = preparar("UPDATE PRODUTO SET ESTOQUE = ESTOQUE - 2, ULTIMA_VENDA = :PEDIDO, "
                                "ULTIMA_VENDA_QTDD = 2, ULTIMA_VENDA_DATA = :HOJE "
                                "WHERE EMPRESA = 1 AND PRODUTO = :PRODUTO");
        for (int i = 1; i <= itens; ++i) {
            produto->setParam(QStringLiteral("PEDIDO"), numero);
            produto->setParam(QStringLiteral("HOJE"), hoje);
            produto->setParam(QStringLiteral("PRODUTO"), Fixture::produtoDoItem(i, itens));
            produto->ExecSQL();
        }
        tx.commit();
        st.PauseTiming();
        if (!f.conferido(numero, itens))
            st.SkipWithError("the writes are not all there");
        st.ResumeTiming();
    }
}

BENCHMARK(BM_ApproveOrder)->Arg(50)->Arg(500)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SameWritesDirectly)->Arg(50)->Arg(500)->Unit(benchmark::kMillisecond);

// ---- credit checks

// customer 10 with 50,000 instalments: 10,000 receivables of 5, due over
// about three years; `abertas` in a thousand are open, 40 of the first
// receivables received in part
struct Credito {
    BancoDeMedicao banco{QStringLiteral("credito.fdb")};
    Connection c;

    explicit Credito(int abertasPorMil)
    {
        c.params().database = banco.opcoes.address;
        c.Open();
        semente::cadastros(c);
        exec(c, QStringLiteral("UPDATE CLIENTE SET LIMITE = 1000000 WHERE CLIENTE = 10"));
        bloco(c, QStringLiteral(
                    "EXECUTE BLOCK AS DECLARE R INTEGER = 1; DECLARE P INTEGER; BEGIN WHILE (R <= 10000) DO BEGIN "
                    "INSERT INTO RECEBER (RECEBER, EMPRESA, CLIENTE, TITULO, EMISSAO, TOTAL, PLANO, ESPECIE) VALUES "
                    "(:R, 1, 10, 'PD', DATE '2024-01-01', 500, 1, 1); P = 1; WHILE (P <= 5) DO BEGIN "
                    "INSERT INTO RECEBER_PARCELA (FATURA, RECEBER, PARCELA, VALOR, VENCIMENTO, DIAS, VALOR_RECEBIDO, "
                    "BANCO) VALUES (:R * 10 + :P, :R, :P, 100, DATEADD(MOD(:R, 1100) + 30 * :P DAY TO DATE "
                    "'2024-01-01'), 30, IIF(MOD(:R * 5 + :P, 1000) < %1, IIF(:R <= 40, 30, 0), 100), 237); "
                    "P = P + 1; END R = R + 1; END END")
                    .arg(abertasPorMil));
    }
};

Credito &credito(int abertasPorMil)
{
    static Credito umDecimo(100), todas(1000);
    return abertasPorMil == 1000 ? todas : umDecimo;
}

void BM_ValidarCliente(benchmark::State &st)
{
    Credito &k = credito(int(st.range(0)));
    const QDate hoje(2025, 6, 1);
    for (auto _ : st)
        benchmark::DoNotOptimize(ValidarCliente(k.c, 1, 10, Decimal(1000000), hoje));
}

void BM_ValidarLimite(benchmark::State &st)
{
    Credito &k = credito(int(st.range(0)));
    for (auto _ : st)
        benchmark::DoNotOptimize(ValidarLimite(k.c, 1, 10, Decimal(1000000), Decimal(100), false));
}

// the argument: open instalments in a thousand
BENCHMARK(BM_ValidarCliente)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ValidarLimite)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

} // namespace
