// The bulk price and product tools on the embedded engine: a brand
// adjustment over 100,000 products, the sold quantity of a year over
// 500,000 order items (100,000 orders, 1,000 products) and the import of a
// 20,000-line supplier price list (read, checked and written in one
// transaction). Aims: under 2 s, 5 s and 5 s.
#include "bench/bench_database.h"
#include "products/prices/price_adjustment.h"
#include "products/prices/price_list_import.h"
#include "products/tools/bulk_tools.h"

#include <benchmark/benchmark.h>

namespace
{

using medicao::bloco;
using medicao::exec;

struct Fixture : ProgramaDeMedicao {
    Fixture() : ProgramaDeMedicao(QStringLiteral("precos.fdb"))
    {
        exec(dm.CONEXAO, QStringLiteral("INSERT INTO MARCA (MARCA, DESCRICAO) VALUES (1, 'ACME')"));
        exec(dm.CONEXAO, QStringLiteral("INSERT INTO GRUPO (GRUPO, DESCRICAO) VALUES (1, 'FERRAMENTAS')"));
        // 100,000 products of brand 1 and 10,000 of another brand, their sold
        // quantity processed before (0)
        bloco(dm.CONEXAO,
              QStringLiteral("EXECUTE BLOCK AS DECLARE P INTEGER = 1; BEGIN WHILE (P <= 110000) DO BEGIN "
                             "INSERT INTO PRODUTO (EMPRESA, PRODUTO, DESCRICAO, REFERENCIA, CODIGOBARRAS, MARCA, GRUPO, "
                             "SETOR, GRUPO_TRIBUTACAO, ATIVO, GENERO, TIPO_PRODUTO, MEDIDA, EMBALAGEM, SUBGRUPO, "
                             "PRECO_VENDA, PRECO_CONSUMIDOR, PRECO_COMPRA, MEDIA) VALUES (1, :P, 'PRODUTO ' || :P, 'R-' || :P, "
                             "'', IIF(:P <= 100000, 1, 2), 1, 1, 1, 'S', 0, 1, 1, 'UN', 1, 10, 12, 5, 0); P = P + 1; END END"));
        // orders over 2020-2024, a fifth in other situations, five items each
        bloco(dm.CONEXAO,
              QStringLiteral("EXECUTE BLOCK AS DECLARE P INTEGER = 1; DECLARE I INTEGER; BEGIN "
                             "WHILE (P <= 100000) DO BEGIN "
                             "INSERT INTO PEDIDO (EMPRESA, PEDIDO, EMISSAO, SITUACAO, CLIENTE, VENDEDOR) VALUES "
                             "(1, :P, DATEADD(MOD(:P, 1826) DAY TO DATE '2020-01-01'), IIF(MOD(:P, 5) = 0, 'N', 'S'), 1, 1); "
                             "I = 1; WHILE (I <= 5) DO BEGIN "
                             "INSERT INTO PEDIDO_ITEM (EMPRESA, PEDIDO, ITEM, PRODUTO, QTD, VALOR, DESCONTO) VALUES "
                             "(1, :P, :I, 1 + MOD(:P * 5 + :I, 1000), 2, 10, 0); I = I + 1; END "
                             "P = P + 1; END END"));
        exec(dm.CONEXAO, QStringLiteral("SET STATISTICS INDEX IDX_PRODUTO_MARCA"));
        exec(dm.CONEXAO, QStringLiteral("SET STATISTICS INDEX IDX_PEDIDO_SITUACAO_EMISSAO"));
    }
};

Fixture &fixture()
{
    static Fixture f;
    return f;
}

void BM_ReajusteMarca100Mil(benchmark::State &state)
{
    Fixture &f = fixture();
    const Reajuste r{SelecaoReajuste::Marca, 1, Decimal::fromString(QStringLiteral("1")), false};
    for (auto _ : state) {
        if (ReajustarPrecos(f.conexao(), 1, r) != 100000)
            state.SkipWithError("produtos da marca");
    }
}
BENCHMARK(BM_ReajusteMarca100Mil)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_MediasDe500MilItens(benchmark::State &state)
{
    Fixture &f = fixture();
    for (auto _ : state) {
        // a whole year: some 80,000 items of approved orders
        if (ProcessarMedias(f.conexao(), 1, QDate(2023, 1, 1), QDate(2023, 12, 31)) == 0)
            state.SkipWithError("nada vendido");
    }
}
BENCHMARK(BM_MediasDe500MilItens)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_TabelaDe20MilLinhas(benchmark::State &state)
{
    Fixture &f = fixture();
    QByteArray arquivo;
    for (int i = 1; i <= 20000; ++i)
        arquivo += QStringLiteral("FORN-%1|Chave combinada %1 mm|%2,%3\r\n").arg(i).arg(i % 300 + 1).arg(i % 100).toUtf8();
    for (auto _ : state) {
        const std::vector<LinhaTabelaPreco> linhas = LerTabelaPreco(TextoTabelaPreco(arquivo));
        const QStringList lista = ImportarTabelaPreco(
            f.conexao(), {1, QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("140")}, linhas);
        if (lista.size() != 20000)
            state.SkipWithError("linhas importadas");
    }
}
BENCHMARK(BM_TabelaDe20MilLinhas)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
