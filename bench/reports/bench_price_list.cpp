// The general price list under a price table over 20,000 products of the
// working company (and as many of a second company, which it must not read)
// on the embedded engine, with and without the stock column (aim: under 2 s).
#include "bench/bench_database.h"

#include "reports/stock/price_lists.h"

#include "core/report/database_rows.h"
#include "core/report/report_output.h"

#include <benchmark/benchmark.h>

namespace
{

using medicao::bloco;
using medicao::exec;

// Seeds a database with one price table and the products of two companies, then times the general
// price list for company 1. The fixture is built on the first call of fixture(), ahead of the
// timed loop, and both variants of the benchmark read the same rows. Each iteration makes,
// configures and prints a new report, so its setup is part of the time.
constexpr int kProdutos = 20000;

struct FixturePrecos : ProgramaDeMedicao {
    FixturePrecos() : ProgramaDeMedicao(QStringLiteral("precos.fdb"))
    {
        ReportOutput::setModo(ReportOutput::Modo::Suprimido);
        exec(dm.CONEXAO, QStringLiteral("INSERT INTO MEDIDA (MEDIDA, DESCRICAO) VALUES (1, 'UN')"));
        exec(dm.CONEXAO, QStringLiteral("INSERT INTO TABELA_PRECO (EMPRESA, TABELA, DESCRICAO, INDEXADOR) "
                                        "VALUES (1, 1, 'VAREJO', 10)"));
        // Codes 1 to 50 are the range that the MOD(..., 50) expressions of the product block can
        // yield. GRUPO is written with MATCHING so that a group already present is updated instead
        // of colliding.
        bloco(dm.CONEXAO, QStringLiteral(
                              "EXECUTE BLOCK AS DECLARE M INTEGER = 1; BEGIN WHILE (M <= 50) DO BEGIN "
                              "INSERT INTO MARCA (MARCA, DESCRICAO) VALUES (:M, 'MARCA ' || :M); "
                              "UPDATE OR INSERT INTO GRUPO (GRUPO, DESCRICAO) VALUES (:M, 'GRUPO ' || :M) MATCHING (GRUPO); "
                              "M = M + 1; END END"));
        // Both companies get the same product numbers, so EMPRESA alone tells them apart. Stock
        // runs from -3 to 9, which gives the stock column negative and zero values: product 13 has
        // -3, product 3 has 0.
        bloco(dm.CONEXAO,
              QStringLiteral("EXECUTE BLOCK AS DECLARE P INTEGER = 1; DECLARE E INTEGER; BEGIN WHILE (P <= %1) DO BEGIN "
                             "E = 1; WHILE (E <= 2) DO BEGIN "
                             "INSERT INTO PRODUTO (PRODUTO, EMPRESA, GENERO, GRUPO_TRIBUTACAO, TIPO_PRODUTO, MARCA, "
                             "DESCRICAO, SETOR, MEDIDA, EMBALAGEM, GRUPO, SUBGRUPO, ATIVO, TABELA, ESTOQUE, "
                             "PRECO_VENDA) VALUES (:P, :E, 0, 1, 0, 1 + MOD(:P, 50), 'PRODUTO ' || :P, 0, 1, 'UN', "
                             "1 + MOD(:P * 7, 50), 0, 'S', 'S', MOD(:P, 13) - 3, 10 + MOD(:P, 90)); E = E + 1; END "
                             "P = P + 1; END END")
                  .arg(kProdutos));
    }
};

FixturePrecos &fixture()
{
    static FixturePrecos f;
    return f;
}

void BM_ListaPrecoGeral(benchmark::State &st)
{
    FixturePrecos &f = fixture();
    FonteBancoDados fonte(&f.dm.CONEXAO);
    int paginas = 0, registros = 0;
    for (auto _ : st) {
        RelListaPreco r;
        r.contextoDeTrabalho = false;
        r.contexto.EmpresaAtual = 1;
        r.contexto.EmpresaFantasia = QStringLiteral("LOJA");
        r.setFonte(&fonte);
        r.Parametros = {{QStringLiteral("TABELA"), QStringLiteral("1")},
                        {QStringLiteral("COM_ESTOQUE"), st.range(0) != 0}};
        r.Imprimir();
        paginas = r.RELATORIO.Documento().pageCount();
        registros = r.Registros;
    }
    st.counters["paginas"] = paginas;
    st.counters["produtos"] = registros;
}

BENCHMARK(BM_ListaPrecoGeral)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
