// A production order of 200 raw-material rows (200 paper reels, each its
// own product, half of them converting by a factor) and 200 rewinding rows
// on the embedded engine: its approval into stock (the product in, every
// reel out, what moved recorded, the order stamped; the order is put back
// to pending outside the timing between runs), and its load into the
// plant's data module with every calculated field of the order and of both
// grids. Aim: each under 100 ms.
#include "bench/bench_database.h"

#include "production/data/grafica_data_module.h"
#include "production/orders/production_order_stock.h"

#include <benchmark/benchmark.h>

namespace
{

using medicao::bloco;
using medicao::exec;

constexpr int kOrdem = 500;
constexpr int kLinhas = 200;

struct Fixture : ProgramaDeMedicao {
    Fixture() : ProgramaDeMedicao(QStringLiteral("ordem.fdb"))
    {
        exec(dm.CONEXAO, QStringLiteral("INSERT INTO MARCA (MARCA, DESCRICAO) VALUES (1, 'PAPEIS SUL')"));
        exec(dm.CONEXAO, QStringLiteral("INSERT INTO MEDIDA (MEDIDA, DESCRICAO) VALUES (1, 'ROLO')"));
        bloco(dm.CONEXAO,
              QStringLiteral(
                  "EXECUTE BLOCK AS DECLARE I INTEGER = 0; BEGIN "
                  "WHILE (I <= %1) DO BEGIN "
                  "  INSERT INTO PRODUTO (PRODUTO, EMPRESA, GENERO, GRUPO_TRIBUTACAO, TIPO_PRODUTO, MARCA, DESCRICAO, "
                  "    SETOR, MEDIDA, EMBALAGEM, GRUPO, SUBGRUPO, ESTOQUE, CONVERTER, CONVERTER_FATOR, PESO_BRUTO) "
                  "  VALUES (:I + 1, 1, 0, 1, 0, 1, 'BOBINA ' || :I, 0, 1, 'UN', 0, 0, 100000, "
                  "    IIF(MOD(:I, 2) = 0, 'SIM', 'NAO'), 12, 1.5); "
                  "  IF (I > 0) THEN BEGIN "
                  "    INSERT INTO REBOBINADOR (EMPRESA, CODIGO, NOME) VALUES (1, :I, 'OPERADOR ' || :I); "
                  "    INSERT INTO ORDEM_PRODUCAO_REBOBINADOR (NUMERO, REBOBINADOR, DATA, QUANTIDADE, METROS_ROLO) "
                  "      VALUES (%2, :I, DATE '2026-12-01', 10, 500); "
                  "    INSERT INTO ORDEM_PRODUCAO_ALMOXARIFADO (EMPRESA, NUMERO, ITEM, PRODUTO, QUANTIDADE, COMPRIMENTO, "
                  "      LARGURA, METRO_RODADO, REGULAGEM, SOBRA, APROVEITAMENTO, CARREIRAS) "
                  "      VALUES (1, %2, :I, :I + 1, 2, 1000, 250, 1900, 100, 100, 1800, 4); "
                  "  END "
                  "  I = I + 1; "
                  "END END")
                  .arg(kLinhas)
                  .arg(kOrdem));
        exec(dm.CONEXAO,
             QStringLiteral("INSERT INTO CLIENTE (EMPRESA, CLIENTE, PESSOA, FANTASIA, RAZAO, CIDADE, ENDERECO, BAIRRO, CEP) "
                            "VALUES (1, 10, 'J', 'MERCADO BOM PRECO', 'MERCADO BOM PRECO LTDA', 1, 'RUA A', 'CENTRO', "
                            "'80000-000')"));
        exec(dm.CONEXAO, QStringLiteral("INSERT INTO ORDEM_PRODUCAO (EMPRESA, NUMERO, SITUACAO, PROCESSO, EMISSAO, PEDIDO, "
                                        "PEDIDO_DATA, CLIENTE, VENDEDOR, PRODUTO, QUANTIDADE, METRO_ROLO) VALUES "
                                        "(1, 500, 'N', '20 - Finalizado', CURRENT_DATE, 0, CURRENT_DATE, 10, 0, 1, "
                                        "2000, 500)"));
        CriarDMGrafica();
    }
    ~Fixture() { LiberarDMGrafica(); }

    void pendente()
    {
        exec(dm.CONEXAO, QStringLiteral("UPDATE ORDEM_PRODUCAO SET SITUACAO = 'N' WHERE NUMERO = 500"));
        exec(dm.CONEXAO, QStringLiteral("DELETE FROM ORDEM_PRODUCAO_ESTOQUE WHERE NUMERO = 500"));
    }
};

Fixture &fixture()
{
    static Fixture f;
    return f;
}

void BM_AprovarOrdem200Linhas(benchmark::State &state)
{
    Fixture &f = fixture();
    for (auto _ : state) {
        state.PauseTiming();
        f.pendente();
        state.ResumeTiming();
        const ResultadoOrdemProducao r = AprovarOrdemProducao(f.conexao(), 1, kOrdem);
        if (!r.ok)
            state.SkipWithError(r.mensagem.toStdString().c_str());
    }
}

void BM_CarregarOrdem200Linhas(benchmark::State &state)
{
    Fixture &f = fixture();
    for (auto _ : state) {
        if (!DMGrafica->AbrirOrdem(1, kOrdem) || DMGrafica->PRODUCAO_ALMOXARIFADO.RecordCount() != kLinhas ||
            DMGrafica->PRODUCAO_REBOBINADOR.RecordCount() != kLinhas)
            state.SkipWithError("ordem incompleta");
        benchmark::DoNotOptimize(DMGrafica->PRODUCAO_ALMOXARIFADO.FieldByName(QStringLiteral("M2")).AsDecimal());
    }
    (void)f;
}

} // namespace

BENCHMARK(BM_AprovarOrdem200Linhas)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CarregarOrdem200Linhas)->Unit(benchmark::kMillisecond);
