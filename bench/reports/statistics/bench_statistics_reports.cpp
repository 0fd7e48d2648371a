// Two reports over a year of a company on the embedded engine: the
// positivado customers by city over 20,000 customers and 100,000 orders (one
// query for the section, not one per customer), and the invoicing per group
// and product over 200,000 order items. Aim: each under 3 s.
#include "bench/bench_database.h"

#include "core/report/database_rows.h"
#include "core/report/report_output.h"
#include "reports/customers/positivado_report.h"
#include "reports/sales/group_sales_reports.h"

#include <benchmark/benchmark.h>

namespace
{

using medicao::bloco;
using medicao::exec;

// Seeds the database so the report results can be worked out by hand. Order P belongs to customer
// 1 + P mod 15000, so customers 15001 to 20000 have none. As 10 divides 15000, the 'N' orders fall
// on the same customers each time: order 10 goes to customer 11, as does order 15010. Dates run
// from 1 January (P = 365) to 31 December (P = 364), all inside the period that rodar asks for.
struct Fixture : ProgramaDeMedicao {
    Fixture() : ProgramaDeMedicao(QStringLiteral("estatisticas.fdb"))
    {
        // The mode is set through a static call, so setting it once here serves both benchmarks;
        // rodar reaches the fixture before it prints.
        ReportOutput::setModo(ReportOutput::Modo::Suprimido);
        // C is set back to 1 before each loop. Customer 200 lands in city 1 and customer 1 in city
        // 2, which gives 100 customers a city; product 20 lands in group 1, which gives 50
        // products a group.
        bloco(dm.CONEXAO,
              QStringLiteral("EXECUTE BLOCK AS DECLARE C INTEGER = 1; BEGIN "
                             "WHILE (C <= 200) DO BEGIN "
                             "INSERT INTO CIDADE (CIDADE, DESCRICAO, UF, CODIGO_MUNICIPIO) VALUES "
                             "(:C, 'CIDADE ' || :C, 'PR', :C); C = C + 1; END "
                             "C = 1; WHILE (C <= 20) DO BEGIN "
                             "INSERT INTO GRUPO (GRUPO, DESCRICAO) VALUES (:C, 'GRUPO ' || :C); C = C + 1; END "
                             "C = 1; WHILE (C <= 1000) DO BEGIN "
                             "INSERT INTO PRODUTO (EMPRESA, PRODUTO, GENERO, GRUPO_TRIBUTACAO, TIPO_PRODUTO, MARCA, "
                             "DESCRICAO, SETOR, MEDIDA, EMBALAGEM, GRUPO, SUBGRUPO) VALUES (1, :C, 1, 1, 1, 1, "
                             "'PRODUTO ' || :C, 1, 1, 'UN', 1 + MOD(:C, 20), 1); C = C + 1; END "
                             "C = 1; WHILE (C <= 20000) DO BEGIN "
                             "INSERT INTO CLIENTE (EMPRESA, CLIENTE, PESSOA, FANTASIA, RAZAO, CIDADE, ENDERECO, BAIRRO, "
                             "CEP, VENDEDOR) VALUES (1, :C, 'J', 'CLIENTE ' || :C, 'CLIENTE ' || :C, 1 + MOD(:C, 200), "
                             "'RUA A', 'CENTRO', '80000-000', 1 + MOD(:C, 10)); C = C + 1; END END"));
        // a year of orders, a tenth of them not approved, two items each;
        // a quarter of the customers buy nothing
        bloco(dm.CONEXAO,
              QStringLiteral("EXECUTE BLOCK AS DECLARE P INTEGER = 1; BEGIN "
                             "WHILE (P <= 100000) DO BEGIN "
                             "INSERT INTO PEDIDO (EMPRESA, PEDIDO, EMISSAO, SITUACAO, CLIENTE, VENDEDOR, ESPECIE, TOTAL) "
                             "VALUES (1, :P, DATEADD(MOD(:P, 365) DAY TO DATE '2026-01-01'), "
                             "IIF(MOD(:P, 10) = 0, 'N', 'S'), 1 + MOD(:P, 15000), 1, 1, 100); "
                             "INSERT INTO PEDIDO_ITEM (EMPRESA, PEDIDO, ITEM, PRODUTO, QTD, VALOR, DESCONTO) VALUES "
                             "(1, :P, 1, 1 + MOD(:P, 1000), 2, 10, 1); "
                             "INSERT INTO PEDIDO_ITEM (EMPRESA, PEDIDO, ITEM, PRODUTO, QTD, VALOR, DESCONTO) VALUES "
                             "(1, :P, 2, 1 + MOD(:P * 7, 1000), 1, 30, 0); "
                             "P = P + 1; END END"));
        // Firebird does not refresh an index's stored selectivity as rows are inserted, so this
        // has to come after the bulk inserts for the optimizer to plan with the seeded data.
        exec(dm.CONEXAO, QStringLiteral("SET STATISTICS INDEX IDX_PEDIDO_CLIENTE_EMISSAO"));
        exec(dm.CONEXAO, QStringLiteral("SET STATISTICS INDEX IDX_PEDIDO_SITUACAO_EMISSAO"));
    }
};

// Built on the first call and shared by both benchmarks, so the seeding is done once.
Fixture &fixture()
{
    static Fixture f;
    return f;
}

// The caller owns the report, so that it can read more results from it after the runs.
template <class R>
void rodar(benchmark::State &state, R &r, const QVariantMap &parametros)
{
    // Fetched before the loop, which keeps the seeding out of the timing.
    Fixture &f = fixture();
    // The source ends with this call while r lives on: a caller may still read results from r, but
    // must set another source before printing again.
    FonteBancoDados fonte(&f.conexao());
    r.contexto.EmpresaAtual = 1;
    r.contexto.EmpresaFantasia = QStringLiteral("EMPRESA");
    r.textoInicio = QStringLiteral("01/01/2026");
    r.textoFinal = QStringLiteral("31/12/2026");
    r.Parametros = parametros;
    r.setFonte(&fonte);
    for (auto _ : state) {
        r.Imprimir();
        benchmark::DoNotOptimize(r.RELATORIO.Documento().pageCount());
    }
    // Read after the loop, so both counters describe the last run.
    state.counters["paginas"] = r.RELATORIO.Documento().pageCount();
    state.counters["linhas"] = r.Registros;
}

// Seller 1 has the customers whose number is a multiple of 10: 2,000 of them, in 20 of the 200
// cities. The seeded orders all carry seller 1 as well.
void BM_PositivadoPorCidade(benchmark::State &state)
{
    RelatorioClientePositivado r;
    r.setTodosClientes(true);
    rodar(state, r, {{QStringLiteral("VENDEDOR"), QStringLiteral("1")}});
    state.counters["positivados"] = r.positivados();
}
BENCHMARK(BM_PositivadoPorCidade)->Unit(benchmark::kMillisecond)->Iterations(3);

// With no parameters, only the company and the period are set for this report.
void BM_FaturamentoGrupo(benchmark::State &state)
{
    RelatorioFaturamentoGrupo r;
    rodar(state, r, {});
}
BENCHMARK(BM_FaturamentoGrupo)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
