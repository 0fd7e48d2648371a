// Settling 10,000 instalments through TDMReceber on the embedded engine, as
// a bank return settles them: each instalment locked (its customer's row
// first), its open amount checked, raised, posted to the journal and the
// cash book (the amount and, for every other bill, interest) and its
// settlement row written, all in one transaction (a return file is one user
// action); the same without postings, to tell the routine's own cost from
// the writers'; and 1,000 settlements as actions of their own (the
// settlement form, one bill at a time, each with its commit). The
// instalments are made outside the timing and checked afterwards.
#include "bench/bench_database.h"
#include "core/data/conflict_retry.h"
#include "core/data/connection.h"
#include "receivables/settlement_module.h"
#include "receivables/settlement_rules.h"
#include "tests/sales/orders_logic/order_seed.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

namespace
{

using medicao::exec;
using medicao::bloco;
using medicao::scalar;

struct Fixture : ProgramaDeMedicao {
    int primeira = 0; // the first bill of the current batch

    Fixture() : ProgramaDeMedicao(QStringLiteral("receber.fdb"))
    {
        semente::cadastros(dm.CONEXAO);
        exec(dm.CONEXAO, QStringLiteral("INSERT INTO PLANO_CONTAS (EMPRESA, CODIGO, CONTA, ABERTURA, ATIVA, TIPO, "
                                        "LANCTO, DESCRICAO) VALUES (1, 300, '1.1.1.01', '2026-01-01', 'S', 'A', 'S', "
                                        "'CAIXA')"));
        exec(dm.CONEXAO, QStringLiteral("INSERT INTO CONTA_CORRENTE (CODIGO, EMPRESA, CONTA_CORRENTE, DESCRICAO, "
                                        "ENCERRADA, PLANO_CONTAS, ABERTURA) VALUES (1, 1, '1', 'CAIXA', 'N', 300, "
                                        "'2026-01-01')"));
    }

    int parcelas = 0;

    // a title of n instalments of 100.00 due 10 days ago
    void lote(int n)
    {
        parcelas = n;
        const int kParcelas = n;
        const int receber = int(scalar(dm.CONEXAO, QStringLiteral("SELECT GEN_ID(GEN_RECEBER, 1) FROM RDB$DATABASE")).toLongLong());
        exec(dm.CONEXAO, QStringLiteral("INSERT INTO RECEBER (RECEBER, EMPRESA, CLIENTE, TITULO, EMISSAO, TOTAL, PLANO, "
                                        "ESPECIE, PLANO_CONTAS, PEDIDO) VALUES (%1, 1, 10, 'LOTE', CURRENT_DATE - 40, "
                                        "%2, 1, 1, 100, 0)")
                             .arg(receber)
                             .arg(kParcelas * 100));
        primeira = int(scalar(dm.CONEXAO, QStringLiteral("SELECT GEN_ID(GEN_RECEBER_FATURA, %1) FROM RDB$DATABASE")
                                              .arg(kParcelas))
                           .toLongLong()) -
                   kParcelas + 1;
        bloco(dm.CONEXAO,
             QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 0; BEGIN WHILE (I < %1) DO BEGIN "
                            "INSERT INTO RECEBER_PARCELA (FATURA, RECEBER, PARCELA, VALOR, VENCIMENTO, DIAS, "
                            "VALOR_RECEBIDO, BANCO) VALUES (%2 + :I, %3, :I + 1, 100, CURRENT_DATE - 10, 30, 0, 0); "
                            "I = I + 1; END END")
                 .arg(kParcelas)
                 .arg(primeira)
                 .arg(receber));
    }

    DadosBaixa baixa(TDMReceber &dmr, int k, bool lancar = true)
    {
        DadosBaixa b;
        b.numero = dmr.NumeroBaixa();
        b.fatura = primeira + k;
        b.valorRecebido = Decimal(100);
        b.juros = k % 2 ? Decimal(2) : Decimal();
        b.dataRecebimento = QDate::currentDate();
        b.atraso = 10;
        b.especie = 1;
        b.contaCorrente = 1;
        b.planoContas = 100;
        b.historico = QStringLiteral("RETORNO");
        ContasBaixa c;
        c.empresa = 1;
        c.numero = b.numero;
        c.dataRecebimento = b.dataRecebimento;
        c.titulo = QStringLiteral("LOTE");
        c.razao = QStringLiteral("MERCADO BOM LTDA");
        c.contaCorrente = 1;
        c.planoMovimento = 300;
        c.planoTitulo = 100;
        c.planoBaixa = 100;
        c.planoJuro = 200;
        c.valorRecebido = b.valorRecebido;
        c.juros = b.juros;
        if (lancar)
            b.lancamentos = LancamentosDaBaixa(c);
        return b;
    }

    bool conferido()
    {
        return scalar(dm.CONEXAO, QStringLiteral("SELECT COUNT(*) FROM RECEBER_PARCELA WHERE FATURA >= %1 AND "
                                                 "VALOR_RECEBIDO = VALOR")
                                      .arg(primeira))
                   .toInt() == parcelas;
    }
};

Fixture &fixture()
{
    static Fixture f;
    return f;
}

// Settles a fresh batch of instalments, all in one transaction or each in
// its own, and checks them afterwards (outside the timing).
void Liquidar(benchmark::State &st, int parcelas, bool umaTransacao, bool lancar)
{
    Fixture &f = fixture();
    for (auto _ : st) {
        st.PauseTiming();
        f.lote(parcelas);
        st.ResumeTiming();
        const ContagemComandos antes = ComandosDoPrograma();
        TDMReceber dmr;
        auto liquidar = [&](int de, int ate) {
            RepetirEmConflito(f.dm.CONEXAO, [&] {
                TransactionScope ts(f.dm.CONEXAO);
                for (int k = de; k < ate; ++k)
                    dmr.InserirBaixa(f.baixa(dmr, k, lancar));
                ts.commit();
            });
        };
        if (umaTransacao)
            liquidar(0, parcelas);
        else
            for (int k = 0; k < parcelas; ++k)
                liquidar(k, k + 1);
        st.PauseTiming();
        medicao::ContarComandos(st, antes, parcelas);
        if (!f.conferido())
            st.SkipWithError("the instalments were not settled");
        st.ResumeTiming();
    }
    st.counters["settlements"] = parcelas;
}

void BM_SettleInOneTransaction(benchmark::State &st) { Liquidar(st, int(st.range(0)), true, st.range(1) != 0); }

void BM_SettleEachInItsOwnTransaction(benchmark::State &st) { Liquidar(st, int(st.range(0)), false, true); }

} // namespace

// arguments: instalments, postings (1) or none (0)
BENCHMARK(BM_SettleInOneTransaction)->Args({10000, 1})->Args({10000, 0})->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SettleEachInItsOwnTransaction)->Arg(1000)->Iterations(1)->Unit(benchmark::kMillisecond);
