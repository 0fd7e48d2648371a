// The EFD Contribuições file of a month of 20,000 outbound invoices of 3
// items each on the embedded engine (aim: under 10 s): the company row, the
// month's units, products and chart, every item summed into blocks F, M and
// 1, the whole file written and put in place.
#include "bench/bench_database.h"
#include "taxbooks/contribuicoes/generation_contribuicoes.h"

#include <QFileInfo>

#include <benchmark/benchmark.h>

namespace
{

using medicao::bloco;

constexpr int kNotasContribuicoes = 20000;

// Writes the month the generator reads: the registers first, then 300 products and the invoices
// with their items.
struct FixtureContribuicoes : ProgramaDeMedicao {
    FixtureContribuicoes() : ProgramaDeMedicao(QStringLiteral("contribuicoes.fdb"))
    {
        // Each row follows those it names: municipality 10, then city 1, then the accountant, and
        // only then the company, which points at both city 1 and accountant 5.
        for (const char *sql : {
                 "INSERT INTO MUNICIPIO (CODIGO, IBGE, MUNICIPIO) VALUES (10, 3550308, 'SAO PAULO')",
                 "INSERT INTO CIDADE (CIDADE, DESCRICAO, UF, CODIGO_MUNICIPIO) VALUES (1, 'SAO PAULO', 'SP', 10)",
                 "INSERT INTO CONTADOR (EMPRESA, CONTADOR, NOME, CRC, ENDERECO, BAIRRO, CEP, MUNICIPIO, DDD_FONE) "
                 "VALUES (1, 5, 'CONTADOR', '1SP1', 'RUA A', 'CENTRO', '01001-000', 1, 11)",
                 "UPDATE EMPRESA SET CNPJ = '12.345.678/0001-95', CIDADE = 1, CONTADOR = 5 WHERE EMPRESA = 1",
                 "INSERT INTO MODELO (CODIGO, MODELO, DESCRICAO) VALUES (36, '55', 'NF-e')",
                 "INSERT INTO MEDIDA (MEDIDA, DESCRICAO) VALUES (1, 'UNIDADE')",
                 "INSERT INTO CLIENTE (EMPRESA, CLIENTE, PESSOA, FANTASIA, RAZAO, CIDADE, ENDERECO, BAIRRO, CEP, CNPJ) "
                 "VALUES (1, 10, 'J', 'LOJA', 'LOJA LTDA', 1, 'R', 'B', '0', '98.765.432/0001-10')",
             })
            bloco(dm.CONEXAO, QString::fromLatin1(sql));
        // N goes back to 1 between the loops, or the invoices would start at 301. Dates add 0 to
        // 29 days to 1 November, so N = 29 falls on the 30th and N = 30 on the 1st again. Products
        // come from 1 + MOD(N * 3 + I, 300): invoice 1 takes 5, 6 and 7, and each product is used
        // 200 times in the month. The 300 must match the product loop.
        bloco(dm.CONEXAO,
              QStringLiteral(
                  "EXECUTE BLOCK AS DECLARE N INTEGER = 1; DECLARE I INTEGER; BEGIN "
                  "WHILE (N <= 300) DO BEGIN INSERT INTO PRODUTO (EMPRESA, PRODUTO, GENERO, GRUPO_TRIBUTACAO, "
                  "TIPO_PRODUTO, MARCA, DESCRICAO, SETOR, MEDIDA, EMBALAGEM, GRUPO, SUBGRUPO, CODIGO_NCM) VALUES (1, "
                  ":N, 73, 1, 0, 1, 'PRODUTO ' || :N, 1, 1, 'UN', 1, 1, '73181500'); N = N + 1; END N = 1; "
                  "WHILE (N <= %1) DO BEGIN "
                  "INSERT INTO NF_SAIDA (EMPRESA, NUMERO, TRANSACAO, NF, SERIE, SITUACAO_DOCUMENTO, MODELO, EMISSAO, "
                  "ROMANEIO, CLIENTE, FORMAPGTO, TRANSPORTADOR, FRETE_TIPO, CANCELADA, CUPOM, LACTO_USUARIO, "
                  "LACTO_TERMINAL, LACTO_DATA, LACTO_HORA) VALUES (1, :N, 2, :N, '1', 0, 36, "
                  "DATEADD(MOD(:N, 30) DAY TO DATE '2026-11-01'), 0, 10, 1, 1, '9', 'N', 0, 'X', 'X', "
                  "DATE '2026-11-01', TIME '10:00:00'); I = 1; WHILE (I <= 3) DO BEGIN "
                  "INSERT INTO NF_SAIDA_ITEM (EMPRESA, NUMERO, ITEM, PRODUTO, ALIQUOTA, VALOR, DESCONTO, QTD, CFOP, "
                  "CST_ICMS, CST_PIS, ALIQUOTA_PIS, BASE_CALCULO_PIS, CST_COFINS, ALIQUOTA_COFINS, "
                  "BASE_CALCULO_COFINS, CST_IPI, GRUPO_RFB) VALUES (1, :N, :I, 1 + MOD(:N * 3 + :I, 300), 1, "
                  "10 + :I, 0, 2, IIF(:I = 3, 5405, 5102), 0, IIF(:I = 3, 6, 1), IIF(:I = 3, 0, 0.65), "
                  "IIF(:I = 3, 0, 20 + 2 * :I), IIF(:I = 3, 6, 1), IIF(:I = 3, 0, 3), IIF(:I = 3, 0, 20 + 2 * :I), "
                  "50, IIF(:I = 3, 918, NULL)); I = I + 1; END N = N + 1; END END")
                  .arg(kNotasContribuicoes));
    }
};

// Times one whole generation, from the new generator object to the finished file, and fails the
// run when nothing came out.
void BM_EfdContribuicoesDoMes(benchmark::State &st)
{
    // The static fixture is seeded before the loop starts the clock.
    static FixtureContribuicoes f;
    EFDContribuicoes::OpcoesContribuicoes o;
    o.empresa = 1;
    // Both ends must cover the dates the seed deals out, 1 to 30 November.
    o.inicio = QDate(2026, 11, 1);
    o.fim = QDate(2026, 11, 30);
    const QString caminho = f.banco.pasta.filePath(QStringLiteral("EFD.txt"));
    for (auto _ : st) {
        // A new generator for each pass, so the sums checked below belong to that pass alone.
        EFDContribuicoes::GeracaoContribuicoes g(f.dm.CONEXAO, o);
        g.AbrirTabelaEFD();
        g.Gerar(caminho);
        // The check is kept off the clock. Items 1 and 2 of each invoice have PIS and COFINS bases
        // of 22 and 24, which makes 920,000 over the month, so an empty consolidation means the
        // items were not summed.
        st.PauseTiming();
        if (g.somas().consolidacao.empty() || !QFileInfo::exists(caminho))
            st.SkipWithError("the file was not written");
        st.ResumeTiming();
    }
    st.counters["notas"] = kNotasContribuicoes;
}
// A single pass, so the figure shown is one measurement and not a mean.
BENCHMARK(BM_EfdContribuicoesDoMes)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
