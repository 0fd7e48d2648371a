// The raw-material movement of a group over a year: 500 raw materials, 100
// finished products of five materials each, 5,000 approved lots and 5,000
// purchases, and a tenth as many of company 2 so that every query has rows
// to skip (aim: under 2 s on the embedded database).
#include "bench_database.h"

#include "reports/production/production_reports.h"

#include "core/report/database_rows.h"
#include "core/report/report_output.h"

#include <benchmark/benchmark.h>

namespace {

// Builds a small factory in an embedded database and times the raw-material report of group 5 over
// the second half of 2026. Fabrica() inserts items, compositions, production lots and purchases
// once and keeps them for the life of the process. The benchmark calls it before its timed loop,
// then prints the same report object three times. Lots reach the materials through the composition
// rows, whereas purchases name them directly.
constexpr int kMaterias = 500;
// Finished products are numbered from 1001, clear of materials 1 to 500: P = 501 becomes 1001 and
// P = 600 becomes 1100. Product 1000 + P takes the five materials from 1 + MOD(P * 5, 500) on, so
// 1001 uses 6 to 10 and 1100 wraps round to 1 to 5. With 100 x 5 = 500, each material belongs to
// exactly one product; other counts would break that.
constexpr int kProdutos = 100;
// Lots above this number, up to 5500, belong to company 2. One lot in twenty has SITUACAO 'N',
// which is 250 of the 5,000 of company 1, though all carry a date in APROVADA. Lot 1 makes 10 of
// product 1002 and 4 of 1008; at 0.125 per unit the first uses 1.25 of each of its materials. In
// each fiftieth lot both items fall on the same product: lot 50 has 1051 twice.
constexpr int kLotes = 5000;
constexpr int kCompras = 5000;

void ExecutarMedicao(Connection &c, const QString &sql)
{
    Query q(&c);
    // The names after a colon in the blocks are block variables; parameter checking would look for
    // bound values that are never supplied.
    q.setParamCheck(false);
    q.setSQL(sql);
    q.ExecSQL();
}

ProgramaDeMedicao &Fabrica()
{
    // The initializer runs on the first call alone, and the object is left allocated so that its
    // connection outlasts every benchmark.
    static ProgramaDeMedicao *p = [] {
        auto *prog = new ProgramaDeMedicao(QStringLiteral("producao.fdb"));
        Connection &c = prog->dm.CONEXAO;
        ExecutarMedicao(c, QStringLiteral("INSERT INTO GRUPO (GRUPO, DESCRICAO) VALUES (5, 'MATERIA PRIMA')"));
        // materials 1..500 in group 5 and products 1001..1100 in group 1, both companies
        ExecutarMedicao(c, QStringLiteral(
                               "EXECUTE BLOCK AS DECLARE P INTEGER = 1; DECLARE E INTEGER; BEGIN "
                               "WHILE (P <= %1 + %2) DO BEGIN E = 1; WHILE (E <= 2) DO BEGIN "
                               "INSERT INTO PRODUTO (PRODUTO, EMPRESA, GENERO, GRUPO_TRIBUTACAO, TIPO_PRODUTO, MARCA, "
                               "DESCRICAO, SETOR, MEDIDA, EMBALAGEM, GRUPO, SUBGRUPO, PRECO_CUSTO) VALUES "
                               "(IIF(:P <= %1, :P, 1000 + :P - %1), :E, 0, 1, 0, 0, 'ITEM ' || :P, 0, 1, 'UN', "
                               "IIF(:P <= %1, 5, 1), 0, 1.25); E = E + 1; END P = P + 1; END END")
                               .arg(kMaterias)
                               .arg(kProdutos));
        // each product takes five materials
        ExecutarMedicao(c, QStringLiteral(
                               "EXECUTE BLOCK AS DECLARE P INTEGER = 1; DECLARE M INTEGER; BEGIN "
                               "WHILE (P <= %1) DO BEGIN M = 0; WHILE (M < 5) DO BEGIN "
                               "INSERT INTO PRODUTO_COMPOSTO (EMPRESA, PRODUTO, COMPOSTO, QTD) VALUES "
                               "(1, 1000 + :P, 1 + MOD(:P * 5 + :M, %2), 0.125); "
                               "INSERT INTO PRODUTO_COMPOSTO (EMPRESA, PRODUTO, COMPOSTO, QTD) VALUES "
                               "(2, 1000 + :P, 1 + MOD(:P * 5 + :M, %2), 0.5); M = M + 1; END P = P + 1; END END")
                               .arg(kProdutos)
                               .arg(kMaterias));
        // a year of lots of two products each, and of purchases of two materials each
        ExecutarMedicao(c, QStringLiteral(
                               "EXECUTE BLOCK AS DECLARE N INTEGER = 1; DECLARE E INTEGER; DECLARE D DATE; BEGIN "
                               "WHILE (N <= %1 + %1 / 10) DO BEGIN E = IIF(N > %1, 2, 1); "
                               "D = DATEADD(MOD(:N, 365) DAY TO DATE '2026-01-01'); "
                               "INSERT INTO PRODUCAO (EMPRESA, PRODUCAO, DATA, SITUACAO, APROVADA) VALUES "
                               "(:E, :N, :D, IIF(MOD(:N, 20) = 0, 'N', 'S'), :D); "
                               "INSERT INTO PRODUCAO_ITEM (EMPRESA, PRODUCAO, ITEM, PRODUTO, QTD) VALUES "
                               "(:E, :N, 1, 1001 + MOD(:N, %2), 10); "
                               "INSERT INTO PRODUCAO_ITEM (EMPRESA, PRODUCAO, ITEM, PRODUTO, QTD) VALUES "
                               "(:E, :N, 2, 1001 + MOD(:N * 7, %2), 4); N = N + 1; END END")
                               .arg(kLotes)
                               .arg(kProdutos));
        // Purchase 1 brings 50 of material 2 and 20 of material 4. The two items meet on one
        // material when N is a multiple of 250, so a purchase may list a material twice. Numbers
        // 5001 to 5500 go to company 2.
        ExecutarMedicao(c, QStringLiteral(
                               "EXECUTE BLOCK AS DECLARE N INTEGER = 1; DECLARE E INTEGER; DECLARE D DATE; BEGIN "
                               "WHILE (N <= %1 + %1 / 10) DO BEGIN E = IIF(N > %1, 2, 1); "
                               "D = DATEADD(MOD(:N, 365) DAY TO DATE '2026-01-01'); "
                               "INSERT INTO COMPRA (EMPRESA, COMPRA, TRANSACAO, SITUACAO, EMISSAO, FORNECEDOR, PLANO, "
                               "TRANSPORTADOR, COMPRADOR, LANCTO_USUARIO, LANCTO_TERMINAL, LANCTO_DATA, LANCTO_HORA) "
                               "VALUES (:E, :N, 1, 'S', :D, 1, 1, 0, 0, 'X', 'X', :D, TIME '10:00:00'); "
                               "INSERT INTO COMPRA_ITEM (EMPRESA, COMPRA, ITEM, PRODUTO, QUANT) VALUES "
                               "(:E, :N, 1, 1 + MOD(:N, %2), 50); "
                               "INSERT INTO COMPRA_ITEM (EMPRESA, COMPRA, ITEM, PRODUTO, QUANT) VALUES "
                               "(:E, :N, 2, 1 + MOD(:N * 3, %2), 20); N = N + 1; END END")
                               .arg(kCompras)
                               .arg(kMaterias));
        ReportOutput::setModo(ReportOutput::Modo::Suprimido);
        return prog;
    }();
    return *p;
}

void BM_EstoqueMateriaPrimaDoSemestre(benchmark::State &state)
{
    FonteBancoDados fonte(&Fabrica().dm.CONEXAO);
    RelEstoqueMP r;
    r.setFonte(&fonte);
    // The data covers the whole year but the period starts in July, so about half of the lots and
    // purchases are dated before it. Row 181 is the first to fall on 1 July.
    r.textoInicio = QStringLiteral("01/07/2026");
    r.textoFinal = QStringLiteral("31/12/2026");
    // Group 5 is the one given to materials 1 to 500; the finished products are in group 1.
    r.Parametros.insert(QStringLiteral("GRUPO"), QStringLiteral("5"));
    for (auto _ : state) {
        r.Imprimir();
        benchmark::DoNotOptimize(r.RELATORIO.Documento().pageCount());
    }
    state.counters["paginas"] = r.RELATORIO.Documento().pageCount();
}
BENCHMARK(BM_EstoqueMateriaPrimaDoSemestre)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
