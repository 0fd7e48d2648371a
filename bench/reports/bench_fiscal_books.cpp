// The fiscal books over a year: the outbound book and its sheet over 20,000
// invoices with 60,000 bookkeeping rows, and the tax-group report over
// 200,000 invoice items (aim: each under 5 s on the embedded database).
#include "bench_database.h"

#include "reports/fiscal/invoice_book_reports.h"
#include "reports/fiscal/invoice_sheet.h"
#include "reports/fiscal/tax_group_reports.h"

#include "core/report/database_rows.h"
#include "core/report/report_output.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

// Fills one embedded database with a year of outbound invoices and times three reports over it.
// Ano() builds the rows on its first call and hands the same program object to later callers, so
// the benchmarks share one connection and one set of data. The two printed reports go through
// RodarRelatorio, which sets company, period and source ahead of the timed loop, while the sheet
// calls its generator directly. Ano() is reached before each loop starts, so the seeding stays out
// of the measured time.
constexpr int kNotas = 20000;
// The item loop takes product 1 + MOD(N * 7 + I, 200), so the ten items of an invoice are ten
// different products: invoice 1 gets products 9 to 18. The 200 there has to match the number of
// products Ano() inserts.
constexpr int kItensPorNota = 10;

// a statement or a block as it stands (a block's :N are its own variables)
void ExecutarMedicao(Connection &c, const QString &sql)
{
    Query q(&c);
    q.setParamCheck(false);
    q.setSQL(sql);
    q.ExecSQL();
}

// a year of invoices of company 1 (three bookkeeping rows and ten items
// each) and a tenth as many of company 2, so every query has rows to skip
ProgramaDeMedicao &Ano()
{
    // The lambda runs once, and its object is never deleted, so the connection stays usable until
    // the process ends. Lookup rows go in ahead of the products and invoices that use their codes.
    static ProgramaDeMedicao *p = [] {
        auto *prog = new ProgramaDeMedicao(QStringLiteral("fiscal.fdb"));
        Connection &c = prog->dm.CONEXAO;
        for (const char *sql : {
                 "INSERT INTO MODELO (CODIGO, MODELO, DESCRICAO) VALUES (1, '55', 'NOTA FISCAL ELETRONICA')",
                 "INSERT INTO MODELO (CODIGO, MODELO, DESCRICAO) VALUES (2, '01', 'NOTA FISCAL MODELO 1')",
                 "INSERT INTO CFOP (CFOP, DESCRICAO) VALUES (5102, 'VENDA')",
                 "INSERT INTO CFOP (CFOP, DESCRICAO) VALUES (5405, 'VENDA ST')",
                 "INSERT INTO CFOP (CFOP, DESCRICAO) VALUES (6102, 'VENDA FORA')",
                 "INSERT INTO CIDADE (CIDADE, DESCRICAO, UF, CODIGO_MUNICIPIO) VALUES (7, 'CURITIBA', 'PR', 1)",
                 "INSERT INTO CLIENTE (EMPRESA, CLIENTE, PESSOA, FANTASIA, RAZAO, CIDADE, ENDERECO, BAIRRO, CEP) "
                 "VALUES (1, 10, 'J', 'GAMA', 'GAMA COMERCIO LTDA', 7, 'RUA A', 'CENTRO', '80.000-000')",
                 "INSERT INTO GRUPO_TRIBUTACAO (GRUPO, DESCRICAO) VALUES (1, 'TRIBUTADO')",
                 "INSERT INTO CSTPIS (CODIGO, DESCRICAO) VALUES (1, 'OPERACAO TRIBUTAVEL')",
             })
            ExecutarMedicao(c, QString::fromLatin1(sql));
        // MATCHING makes this an update when company 1 already has a transaction 2, where a plain
        // INSERT could hit a duplicate key. The invoices below all carry TRANSACAO 2.
        ExecutarMedicao(c, QStringLiteral("UPDATE OR INSERT INTO TRANSACAO (EMPRESA, TRANSACAO, DESCRICAO, TIPO, "
                                          "TIPO_OPERACAO) VALUES (1, 2, 'VENDA', 'S', 'V') MATCHING (EMPRESA, TRANSACAO)"));
        // Products 1 to 200 exist under both companies with the same numbers, 400 rows in all, so
        // a join on PRODUTO without EMPRESA would double its rows.
        ExecutarMedicao(c, QStringLiteral(
                               "EXECUTE BLOCK AS DECLARE P INTEGER = 1; DECLARE E INTEGER; BEGIN WHILE (P <= 200) DO "
                               "BEGIN E = 1; WHILE (E <= 2) DO BEGIN INSERT INTO PRODUTO (PRODUTO, EMPRESA, GENERO, "
                               "GRUPO_TRIBUTACAO, TIPO_PRODUTO, MARCA, DESCRICAO, SETOR, MEDIDA, EMBALAGEM, GRUPO, "
                               "SUBGRUPO, TABELA, INVENTARIO, CODIGO_NCM, ATIVO) VALUES (:P, :E, 0, 1, 0, 0, 'PRODUTO ' "
                               "|| :P, 0, 1, 'UN', 0, 0, 'S', 'N', '12345678', 'S'); E = E + 1; END P = P + 1; END END"));
        // N runs to 20000 + 20000 / 10 = 22000, and numbers above 20000 go to company 2. MOD(N,
        // 365) keeps each issue date inside 2026. Invoice 50 is dated 2026-02-20, has model code 1
        // and is cancelled with SITUACAO_DOCUMENTO 2, as is each fiftieth. The header agrees with
        // its three bookkeeping rows: 3 x 100 = 300 as total and base, 3 x 18 = 54 as ICMS. Change
        // one side and the other must follow.
        ExecutarMedicao(c, QStringLiteral(
                               "EXECUTE BLOCK AS DECLARE N INTEGER = 1; DECLARE I INTEGER; DECLARE E INTEGER; BEGIN "
                               "WHILE (N <= %1 + %1 / 10) DO BEGIN E = IIF(N > %1, 2, 1); "
                               "INSERT INTO NF_SAIDA (EMPRESA, NUMERO, TRANSACAO, NF, SITUACAO_DOCUMENTO, MODELO, SERIE, "
                               "EMISSAO, ROMANEIO, CLIENTE, FORMAPGTO, TRANSPORTADOR, FRETE_TIPO, CANCELADA, CUPOM, "
                               "NFESTATUS, TOTAL, BASE_CALCULO_ICMS, ICMS, CHAVE, LACTO_USUARIO, LACTO_TERMINAL, "
                               "LACTO_DATA, LACTO_HORA) VALUES (:E, :N, 2, :N, IIF(MOD(:N, 50) = 0, 2, 0), "
                               "1 + MOD(:N, 2), '1', DATEADD(MOD(:N, 365) DAY TO DATE '2026-01-01'), 0, 10, 1, 1, '9', "
                               "IIF(MOD(:N, 50) = 0, 'S', 'N'), IIF(MOD(:N, 97) = 0, :N, 0), 100, 300, 300, 54, "
                               "'4126' || LPAD(:N, 40, '0'), 'X', 'X', DATE '2026-01-01', TIME '10:00:00'); "
                               "I = 1; WHILE (I <= 3) DO BEGIN INSERT INTO NF_SAIDA_ESCRITURA (EMPRESA, NUMERO, "
                               "SEQUENCIA, CFOP, VALOR_CONTABIL, BASE_CALCULO, ALIQUOTA, VALOR_ICMS, ISENTAS, OUTRAS) "
                               "VALUES (:E, :N, :I, IIF(:I = 1, 5102, IIF(:I = 2, 5405, 6102)), 100, 100, 18, 18, 0, "
                               "0); I = I + 1; END I = 1; WHILE (I <= %2) DO BEGIN INSERT INTO NF_SAIDA_ITEM (EMPRESA, "
                               "NUMERO, ITEM, PRODUTO, QTD, VALOR, DESCONTO, ALIQUOTA, CFOP, CST_ICMS, CST_PIS, "
                               "CST_COFINS, CST_IPI, BASE_CALCULO_PIS, ALIQUOTA_PIS, BASE_CALCULO_COFINS, "
                               "ALIQUOTA_COFINS, GRUPO_RFB) VALUES (:E, :N, :I, 1 + MOD(:N * 7 + :I, 200), 2, 15, 0.5, "
                               "1, 5102, 0, IIF(:I = 1, 4, 1), 1, 0, 29, 1.65, 29, 7.6, 1); I = I + 1; END "
                               "N = N + 1; END END")
                               .arg(kNotas)
                               .arg(kItensPorNota));
        ReportOutput::setModo(ReportOutput::Modo::Suprimido);
        return prog;
    }();
    return *p;
}

// The report comes from the caller and is reused by all iterations, so that figures can still be
// read from it after the loop. The data source is local to this call: a caller that prints r again
// afterwards must first give it a new source.
template <class R>
void RodarRelatorio(benchmark::State &state, R &r)
{
    FonteBancoDados fonte(&Ano().dm.CONEXAO);
    r.contexto.EmpresaAtual = 1;
    r.contexto.EmpresaFantasia = QStringLiteral("LOJA");
    r.setFonte(&fonte);
    r.textoInicio = QStringLiteral("01/01/2026");
    r.textoFinal = QStringLiteral("31/12/2026");
    for (auto _ : state) {
        r.Imprimir();
        benchmark::DoNotOptimize(r.RELATORIO.Documento().pageCount());
    }
    state.counters["paginas"] = r.RELATORIO.Documento().pageCount();
}

void BM_LivroSaidaDoAno(benchmark::State &state)
{
    RelatorioNFSaida r;
    RodarRelatorio(state, r);
}
BENCHMARK(BM_LivroSaidaDoAno)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_PlanilhaSaidaDoAno(benchmark::State &state)
{
    FonteBancoDados fonte(&Ano().dm.CONEXAO);
    // Every iteration gets the same folder, which is deleted with its contents when the function
    // returns, so no sheet is left on disk.
    QTemporaryDir pasta;
    for (auto _ : state)
        benchmark::DoNotOptimize(PlanilhaNotas::Gerar(fonte, PlanilhaNotas::Lado::Saida, 1, QDate(2026, 1, 1),
                                                      QDate(2026, 12, 31), pasta.path()));
}
// A fixed count of two keeps the library from repeating so long a run until its minimum time is
// reached.
BENCHMARK(BM_PlanilhaSaidaDoAno)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_GrupoTributacaoDoAno(benchmark::State &state)
{
    RelatorioSaidaGT r;
    RodarRelatorio(state, r);
    // Read after RodarRelatorio has returned, which works because r belongs to this function and
    // not to the template.
    state.counters["linhas_produto"] = r.LinhasProduto;
}
BENCHMARK(BM_GrupoTributacaoDoAno)->Unit(benchmark::kMillisecond)->Iterations(2);

} // namespace
