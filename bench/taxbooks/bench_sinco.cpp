// The SINCO files of a month of 20,000 outbound invoices of 3 items on the
// embedded engine (aim: under 10 s): every selection read, the sixteen
// files written under temporary names and renamed together.
#include "bench/bench_database.h"
#include "taxbooks/sinco/sinco_run.h"

#include <QDir>

#include <benchmark/benchmark.h>

namespace
{

using medicao::bloco;
using medicao::exec;

constexpr int kNotas = 20000;
constexpr int kItens = 3;

// Holds the seeded database and the folder the files go to. Being static in the benchmark, it
// keeps both until the program ends.
struct FixtureSinco : ProgramaDeMedicao {
    // The X's are replaced to make a unique folder name, and the folder is deleted with its
    // contents when the fixture is destroyed.
    QTemporaryDir pasta{QStringLiteral("/tmp/erp-bench-sinco-XXXXXX")};

    FixtureSinco() : ProgramaDeMedicao(QStringLiteral("sinco.fdb"))
    {
        // Model 101, city 9001, CFOP 5102 and carrier 901 are named by the rows below, so they are
        // written first.
        Connection &c = dm.CONEXAO;
        exec(c, QStringLiteral("INSERT INTO MODELO (CODIGO, MODELO, DESCRICAO) VALUES (101, '55', 'NF-E')"));
        exec(c, QStringLiteral("UPDATE OR INSERT INTO CIDADE (CIDADE, DESCRICAO, UF, CODIGO_MUNICIPIO) "
                               "VALUES (9001, 'CURITIBA', 'PR', 0)"));
        exec(c, QStringLiteral("UPDATE OR INSERT INTO CFOP (CFOP, DESCRICAO) VALUES (5102, 'VENDA DE MERCADORIA')"));
        exec(c, QStringLiteral("UPDATE OR INSERT INTO TRANSPORTADOR (TRANSPORTADOR, PESSOA, NOME, ENDERECO, BAIRRO, "
                               "CEP, CIDADE) VALUES (901, 'J', 'TRANSPORTADORA', 'RUA B', 'CENTRO', '80000-000', 9001)"));
        // Customers and products share the codes 900001 to 900500. The invoice block picks from
        // them with MOD 500, so the limit here and that divisor have to change together.
        bloco(c, QStringLiteral(
                     "EXECUTE BLOCK AS DECLARE N INTEGER = 1; BEGIN WHILE (N <= 500) DO BEGIN "
                     "INSERT INTO CLIENTE (EMPRESA, CLIENTE, PESSOA, FANTASIA, RAZAO, CIDADE, ENDERECO, BAIRRO, CEP, "
                     "CNPJ) VALUES (1, 900000 + :N, 'J', 'CLIENTE', 'CLIENTE ' || :N, 9001, 'RUA A', 'CENTRO', "
                     "'80000-000', '12.345.678/0001-95'); "
                     "INSERT INTO PRODUTO (PRODUTO, EMPRESA, GENERO, GRUPO_TRIBUTACAO, TIPO_PRODUTO, MARCA, DESCRICAO, "
                     "SETOR, MEDIDA, EMBALAGEM, GRUPO, SUBGRUPO, CODIGO_NCM) VALUES (900000 + :N, 1, 0, 0, 0, 0, "
                     "'PRODUTO ' || :N, 0, 1, 'CX', 0, 0, '73181500'); N = N + 1; END END"));
        // The first arg fills %1 with the invoices and the second fills %2 with the items, so
        // their order matters. Customers come from 900001 + MOD(N, 500): invoice 499 takes 900500
        // and invoice 500 goes back to 900001. Products move on by three for each invoice, so
        // invoice 1 takes 900005, 900006 and 900007.
        bloco(c, QStringLiteral(
                     "EXECUTE BLOCK AS DECLARE N INTEGER = 1; DECLARE I INTEGER; BEGIN WHILE (N <= %1) DO BEGIN "
                     "INSERT INTO NF_SAIDA (EMPRESA, NUMERO, TRANSACAO, NF, SITUACAO_DOCUMENTO, MODELO, SERIE, EMISSAO, "
                     "ROMANEIO, CLIENTE, FORMAPGTO, TRANSPORTADOR, FRETE_TIPO, CANCELADA, TOTAL_PRODUTO, FRETE, "
                     "DESCONTO, LACTO_USUARIO, LACTO_TERMINAL, LACTO_DATA, LACTO_HORA) VALUES (1, 900000 + :N, 2, :N, "
                     "0, 101, '1', DATEADD(MOD(:N, 30) DAY TO DATE '2026-11-01'), 0, 900001 + MOD(:N, 500), 1, 901, "
                     "'9', 'N', 99, 5, 1, 'X', 'X', DATE '2026-11-01', TIME '10:00:00'); I = 1; "
                     "WHILE (I <= %2) DO BEGIN "
                     "INSERT INTO NF_SAIDA_ITEM (EMPRESA, NUMERO, ITEM, PRODUTO, ALIQUOTA, VALOR, DESCONTO, QTD, CFOP, "
                     "CST_ICMS, ALIQUOTA_ICMS, BC_ICMS, CST_PIS, ALIQUOTA_PIS, BC_PIS, CST_COFINS, ALIQUOTA_COFINS, "
                     "BC_COFINS, CST_IPI) VALUES (1, 900000 + :N, :I, 900001 + MOD(:N * 3 + :I, 500), 1, 10 + :I, 0, "
                     "3, 5102, 0, 18, 33, 1, 1.65, 33, 1, 7.6, 33, 50); I = I + 1; END N = N + 1; END END")
                     .arg(kNotas)
                     .arg(kItens));
    }
};

// Times the whole run for the outbound side, then checks its summary off the clock.
void BM_SincoDoMes(benchmark::State &st)
{
    static FixtureSinco f;
    Sinco::Opcoes o;
    o.empresa = 1;
    o.inicio = QDate(2026, 11, 1);
    o.fim = QDate(2026, 11, 30);
    // Only the outbound switch is set; whatever else Opcoes holds keeps its default.
    o.saida = true;
    o.pasta = f.pasta.path();
    for (auto _ : st) {
        const Sinco::Resultado r = Sinco::GerarArquivos(f.dm.CONEXAO, o);
        st.PauseTiming();
        // All 60,000 items share CFOP 5102 and the same CSTs and rates, so the outbound summary is
        // expected to close in one line. Seeding a second CFOP or rate would call for another
        // count here.
        if (r.saida.linhas.size() != 1)
            st.SkipWithError("the month's outbound items were not summed");
        st.ResumeTiming();
    }
    st.counters["notas"] = kNotas;
}
// Fixed at one pass, as a month takes seconds and the library would otherwise choose the count
// itself.
BENCHMARK(BM_SincoDoMes)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
