// The production panel over 20,000 pending orders of the working company
// (with 5,000 approved ones and 2,000 of another company beside them) on
// the embedded engine: a reload of "Atualizar" (oldest first) and of the
// timer (by customer name), each the grid's first 1,000 rows with their
// age and the count of them all. Aim: under 150 ms. (The timer's order by
// the customer's name is a sort of every pending order in the engine; the
// others walk an index.)
#include "bench/bench_database.h"

#include "production/panel/production_panel_form.h"

#include <benchmark/benchmark.h>

#include <QLabel>

namespace
{

using medicao::bloco;
using medicao::exec;

constexpr int kPendentes = 20000;

struct Fixture : ProgramaDeMedicao {
    Fixture() : ProgramaDeMedicao(QStringLiteral("painel.fdb"))
    {
        exec(dm.CONEXAO, QStringLiteral("INSERT INTO MARCA (MARCA, DESCRICAO) VALUES (1, 'PAPEIS SUL')"));
        exec(dm.CONEXAO, QStringLiteral("INSERT INTO MEDIDA (MEDIDA, DESCRICAO) VALUES (1, 'ROLO')"));
        bloco(dm.CONEXAO,
              QStringLiteral(
                  "EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN "
                  "WHILE (I <= 200) DO BEGIN "
                  "  INSERT INTO CLIENTE (EMPRESA, CLIENTE, PESSOA, FANTASIA, RAZAO, CIDADE, ENDERECO, BAIRRO, CEP) "
                  "  VALUES (1, :I, 'J', 'CLIENTE ' || :I, 'CLIENTE ' || :I || ' LTDA', 1, 'RUA A', 'CENTRO', '80000-000'); "
                  "  INSERT INTO PRODUTO (PRODUTO, EMPRESA, GENERO, GRUPO_TRIBUTACAO, TIPO_PRODUTO, MARCA, DESCRICAO, "
                  "    SETOR, MEDIDA, EMBALAGEM, GRUPO, SUBGRUPO, ESTOQUE) "
                  "  VALUES (:I, 1, 0, 1, 0, 1, 'ETIQUETA ' || :I, 0, 1, 'UN', 0, 0, 0); "
                  "  I = I + 1; "
                  "END END"));
        bloco(dm.CONEXAO,
              QStringLiteral(
                  "EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN "
                  "WHILE (I <= %1) DO BEGIN "
                  "  INSERT INTO ORDEM_PRODUCAO (EMPRESA, NUMERO, SITUACAO, PROCESSO, PRIORIDADE, EMISSAO, HORA, PEDIDO, "
                  "    PEDIDO_DATA, CLIENTE, VENDEDOR, PRODUTO, QUANTIDADE, OBSERVACAO) "
                  "  VALUES (IIF(:I > %2, 2, 1), :I, IIF(:I > %3 AND :I <= %2, 'S', 'N'), '10 - Impressão ', 'Normal', "
                  "    CURRENT_DATE - MOD(:I, 30), CURRENT_TIME, 0, CURRENT_DATE, MOD(:I, 200) + 1, 0, "
                  "    MOD(:I, 200) + 1, 1000, 'anotação da ordem ' || :I); "
                  "  I = I + 1; "
                  "END END")
                  .arg(kPendentes + 7000)
                  .arg(kPendentes + 5000)
                  .arg(kPendentes));
    }
};

Fixture &fixture()
{
    static Fixture f;
    return f;
}

// one reload: the grid's first packet read and every pending order counted
template <class Recarga>
void recarregar(benchmark::State &state, Recarga recarga)
{
    Fixture &f = fixture();
    TfrmConsulta_OrdemProducao painel;
    auto *contagem = painel.findChild<QLabel *>(QStringLiteral("SB_Panel0"));
    for (auto _ : state) {
        recarga(painel);
        if (painel.ORDEM.RecordCount() != 1000 || contagem->text() != QStringLiteral("%1 Registro(s)").arg(kPendentes))
            state.SkipWithError("painel incompleto");
        benchmark::DoNotOptimize(painel.ORDEM.FieldByName(QStringLiteral("DIAS")).AsFloat());
    }
    (void)f;
}

// "Atualizar": the pending orders, oldest first
void BM_AtualizarPainel20000Ordens(benchmark::State &state)
{
    recarregar(state, [](TfrmConsulta_OrdemProducao &p) { p.cmdAtualizarClick(); });
}

// the timer's: the pending orders by customer name (sorted by the engine)
void BM_TemporizadorPainel20000Ordens(benchmark::State &state)
{
    recarregar(state, [](TfrmConsulta_OrdemProducao &p) { p.TimerTimer(); });
}

} // namespace

BENCHMARK(BM_AtualizarPainel20000Ordens)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TemporizadorPainel20000Ordens)->Unit(benchmark::kMillisecond);
