// The SPED Fiscal file of a month on the embedded engine (aim: under 10 s):
// 20,000 outbound invoices of 3 items (a third of model 01, the others
// NF-e) and 2,000 inbound ones of 5, each with its book rows; blocks 0 and
// C read in one read-only snapshot and written with block 9.
#include "bench/bench_database.h"
#include "taxbooks/sped/sped_fiscal_generation.h"

#include "core/data/snapshot_transaction.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace
{

using medicao::bloco;
using medicao::exec;

constexpr int kSaidas = 20000;
// Well below the outbound count, yet with five items each these still add 10,000 item rows to the
// 60,000 outbound ones.
constexpr int kEntradas = 2000;

// Seeds registers, products, outbound and inbound invoices in that order. Header totals and book
// rows are written as ready figures, not worked out from the items, so a change to an item's
// quantity, price or rate must be carried into both by hand.
struct FixtureSped : ProgramaDeMedicao {
    FixtureSped() : ProgramaDeMedicao(QStringLiteral("sped.fdb"))
    {
        // Municipality 1 comes before city 7, which the accountant, company, customer and supplier
        // then name. The accountant precedes the company that points at it. UPDATE OR INSERT
        // serves the rows that may already be in the database; the plain INSERTs expect theirs to
        // be absent.
        for (const char *sql : {
                 "UPDATE OR INSERT INTO MUNICIPIO (CODIGO, IBGE, MUNICIPIO) VALUES (1, 4106902, 'CURITIBA') "
                 "MATCHING (CODIGO)",
                 "UPDATE OR INSERT INTO CIDADE (CIDADE, DESCRICAO, UF, CODIGO_MUNICIPIO) VALUES "
                 "(7, 'CURITIBA', 'PR', 1) MATCHING (CIDADE)",
                 "INSERT INTO CONTADOR (EMPRESA, CONTADOR, NOME, CRC, ENDERECO, BAIRRO, CEP, MUNICIPIO, DDD_FONE) "
                 "VALUES (1, 1, 'CONTADOR', 'PR-1', 'RUA', 'CENTRO', '80000000', 7, 41)",
                 "UPDATE OR INSERT INTO EMPRESA (EMPRESA, CONTADOR, RESPONSAVEL, CNAE, CIDADE, FANTASIA, RAZAO, CNPJ, "
                 "ENDERECO, BAIRRO, CEP, NATUREZA_JURIDICA, UF) VALUES (1, 1, 0, 0, 7, 'ALFA', 'ALFA LTDA', "
                 "'11.222.333/0001-81', 'RUA A', 'CENTRO', '80.000-000', 0, 'PR') MATCHING (EMPRESA)",
                 "UPDATE OR INSERT INTO MEDIDA (MEDIDA, DESCRICAO, QTDD_EMBALAGEM) VALUES (1, 'UNIDADE', 1) "
                 "MATCHING (MEDIDA)",
                 "UPDATE OR INSERT INTO MODELO (CODIGO, MODELO, DESCRICAO) VALUES (1, '01', 'NF') MATCHING (CODIGO)",
                 "UPDATE OR INSERT INTO MODELO (CODIGO, MODELO, DESCRICAO) VALUES (36, '55', 'NFE') MATCHING (CODIGO)",
                 "UPDATE OR INSERT INTO ALIQUOTA (ALIQUOTA, DESCRICAO, ICMS, BASE_CALCULO, SUBSTITUICAO) VALUES (1, 'ICMS 18', 18, 'N', 'N') "
                 "MATCHING (ALIQUOTA)",
                 "INSERT INTO CLIENTE (EMPRESA, CLIENTE, PESSOA, FANTASIA, RAZAO, CIDADE, ENDERECO, BAIRRO, CEP, "
                 "CNPJ) VALUES (1, 10, 'J', 'GAMA', 'GAMA LTDA', 7, 'RUA C', 'CENTRO', '80000000', "
                 "'33.444.555/0001-81')",
                 "INSERT INTO FORNECEDOR (EMPRESA, FORNECEDOR, RAZAO, FANTASIA, CADASTRO, ENDERECO, BAIRRO, CEP, "
                 "CIDADE, PESSOA, CNPJ) VALUES (1, 20, 'DELTA SA', 'DELTA', '2026-01-01', 'AV E', 'CIC', "
                 "'81000000', 7, 'J', '44.555.666/0001-81')",
             })
            exec(dm.CONEXAO, QString::fromLatin1(sql));
        // Fifty products, the same number as the MOD 50 in both invoice blocks. With fewer here,
        // some items would name a product that does not exist.
        bloco(dm.CONEXAO,
              QStringLiteral("EXECUTE BLOCK AS DECLARE P INTEGER = 1; BEGIN WHILE (P <= 50) DO BEGIN "
                             "INSERT INTO PRODUTO (PRODUTO, EMPRESA, GENERO, GRUPO_TRIBUTACAO, TIPO_PRODUTO, MARCA, "
                             "DESCRICAO, SETOR, MEDIDA, EMBALAGEM, GRUPO, SUBGRUPO, TABELA, INVENTARIO, CODIGO_NCM) "
                             "VALUES (:P, 1, 0, 1, 0, 0, 'PRODUTO ' || :P, 0, 1, 'UN', 0, 0, 'N', 'S', '73181500'); "
                             "P = P + 1; END END"));
        // Every third invoice is of model code 1 and the others of code 36, which gives 6,666 and
        // 13,334. Three items of 2 x 10 make the 60 of the header and of its one book row, and 18%
        // of it the 10.8 of ICMS. Products follow 1 + MOD(N + I, 50), so N = 48 takes 50, 1 and 2.
        // The key is the number padded on the left with 4s to the 44 characters of an NF-e key.
        bloco(dm.CONEXAO,
              QStringLiteral(
                  "EXECUTE BLOCK AS DECLARE N INTEGER = 1; DECLARE I INTEGER; BEGIN WHILE (N <= %1) DO BEGIN "
                  "INSERT INTO NF_SAIDA (EMPRESA, NUMERO, TRANSACAO, NF, SITUACAO_DOCUMENTO, CANCELADA, MODELO, SERIE, "
                  "EMISSAO, ROMANEIO, CLIENTE, FORMAPGTO, TRANSPORTADOR, FRETE_TIPO, LACTO_USUARIO, LACTO_TERMINAL, "
                  "LACTO_DATA, LACTO_HORA, CHAVE, CUPOM, FRETE, SEGURO, TOTAL_PRODUTO, TOTAL, BASE_CALCULO_ICMS, ICMS, "
                  "IPI, PIS, COFINS) VALUES (1, :N, 1, :N, 0, 'N', IIF(MOD(:N, 3) = 0, 1, 36), '1', "
                  "DATEADD(MOD(:N, 30) DAY TO DATE '2026-11-01'), 0, 10, 1, 0, '9', 'X', 'X', DATE '2026-11-01', "
                  "TIME '10:00:00', LPAD(:N, 44, '4'), 0, 0, 0, 60, 60, 60, 10.8, 0, 0, 0); I = 1; "
                  "WHILE (I <= 3) DO BEGIN INSERT INTO NF_SAIDA_ITEM (EMPRESA, NUMERO, ITEM, PRODUTO, QTD, VALOR, "
                  "DESCONTO, ALIQUOTA, CFOP, CST_ICMS, CST_PIS, CST_COFINS, CST_IPI, ALIQUOTA_ICMS, ALIQUOTA_PIS, "
                  "ALIQUOTA_COFINS, BASE_CALCULO_ICMS, BASE_CALCULO_PIS, BASE_CALCULO_COFINS, IPI, SUBSTITUICAO) "
                  "VALUES (1, :N, :I, 1 + MOD(:N + :I, 50), 2, 10, 0, 1, 5102, 0, 1, 1, 50, 18, 1.65, 7.6, 20, 20, "
                  "20, 0, 0); I = I + 1; END INSERT INTO NF_SAIDA_ESCRITURA (EMPRESA, NUMERO, SEQUENCIA, CST_ICMS, "
                  "CFOP, ALIQUOTA, VALOR_CONTABIL, BASE_CALCULO, VALOR_ICMS, ISENTAS, OUTRAS) VALUES (1, :N, 1, 0, "
                  "5102, 18, 60, 60, 10.8, 0, 0); N = N + 1; END END")
                  .arg(kSaidas));
        // Five items of 2 x 10 make a total of 100 with 18 of ICMS, repeated in the single book
        // row under CFOP 1102. Issue and entry fall on the same day, so each invoice is inside
        // November by either date.
        bloco(dm.CONEXAO,
              QStringLiteral(
                  "EXECUTE BLOCK AS DECLARE N INTEGER = 1; DECLARE I INTEGER; BEGIN WHILE (N <= %1) DO BEGIN "
                  "INSERT INTO NF_ENTRADA (EMPRESA, NUMERO, FORNECEDOR, NF, SITUACAO_DOCUMENTO, MODELO, SERIE, "
                  "EMISSAO, ENTRADA, PROPRIA, CHAVE, FRETE, SEGURO, DESCONTO, TOTAL_PRODUTOS, TOTAL, "
                  "BASE_CALCULO_ICMS, ICMS, IPI, PIS, COFINS) VALUES (1, :N, 20, :N, 0, 36, '1', "
                  "DATEADD(MOD(:N, 30) DAY TO DATE '2026-11-01'), DATEADD(MOD(:N, 30) DAY TO DATE '2026-11-01'), "
                  "'N', LPAD(:N, 44, '3'), 0, 0, 0, 100, 100, 100, 18, 0, 0, 0); I = 1; WHILE (I <= 5) DO BEGIN "
                  "INSERT INTO NF_ENTRADA_ITEM (EMPRESA, NUMERO, ITEM, PRODUTO, QTD, VALOR, DESCONTO, TOTAL, CFOP, "
                  "ALIQUOTA, CST_ICMS, CST_PIS, CST_COFINS, CST_IPI, ALIQUOTA_ICMS, ALIQUOTA_PIS, ALIQUOTA_COFINS, "
                  "BASE_CALCULO_ICMS, BASE_CALCULO_PIS, BASE_CALCULO_COFINS, BASE_CALCULO_ST, SUBSTITUICAO, IPI) "
                  "VALUES (1, :N, :I, 1 + MOD(:N + :I, 50), 2, 10, 0, 20, 1102, 1, 0, 50, 50, 49, 18, 1.65, 7.6, 20, "
                  "20, 20, 0, 0, 0); I = I + 1; END INSERT INTO NF_ENTRADA_ESCRITURA (EMPRESA, NUMERO, SEQUENCIA, "
                  "CST_ICMS, CFOP, ALIQUOTA, VALOR_CONTABIL, BASE_CALCULO, VALOR_ICMS, ISENTAS, OUTRAS) VALUES "
                  "(1, :N, 1, 0, 1102, 18, 100, 100, 18, 0, 0); N = N + 1; END END")
                  .arg(kEntradas));
    }
};

// Each pass opens a new file, reads the month and writes it. The line count is checked after the
// loop, so it needs no pause in the timing.
void BM_SpedFiscalDoMes(benchmark::State &st)
{
    static FixtureSped f;
    // Local to the benchmark, so the written file is deleted with the folder on return.
    QTemporaryDir pasta;
    // Read once, outside the timing. The loop dereferences it without a test and so relies on
    // company 1 from the fixture.
    const auto empresa = CarregarEmpresaSpedFiscal(f.dm.CONEXAO, 1);
    // Declared out here because the file object that knows the count ends with each pass.
    int linhas = 0;
    for (auto _ : st) {
        TSpedFiscal arquivo;
        arquivo.Pasta = pasta.path();
        // The year and month given for the name must agree with the period set on the run below.
        arquivo.Arquivo = NomeArquivoSpedFiscal(empresa->razao, 2026, 11);
        // Lives until the end of the pass, so it covers the whole generation. Locals go in reverse
        // order: the run first, then this transaction, then the file.
        TransacaoSomenteLeitura leitura(f.dm.CONEXAO);
        // The file is opened before the run is built on it, and both stay inside the timed part.
        arquivo.Abertura();
        ExecucaoSpedFiscal run{f.dm.CONEXAO, arquivo};
        run.empresa = 1;
        run.inicio = QDate(2026, 11, 1);
        run.fim = QDate(2026, 11, 30);
        run.perfil = QStringLiteral("B");
        // The last day of the year before, outside the month being generated.
        run.dataInventario = QDate(2025, 12, 31);
        GerarSpedFiscal(run, *empresa);
        // Read only after the generation has returned, when the total covers the whole file.
        linhas = arquivo.totalArquivo();
    }
    st.counters["linhas"] = linhas;
    // A floor, not the expected count: 20,000 x 2 = 40,000 lines, while the outbound items alone
    // are 60,000. It tells a file cut short from a full one without tying the benchmark to the
    // exact layout.
    if (linhas < kSaidas * 2)
        st.SkipWithError("the month was not written whole");
}
BENCHMARK(BM_SpedFiscalDoMes)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
