// The Sintegra file of a month of 20,000 own invoices of 3 items and 2 book
// rows each, with 2,000 inbound invoices (aim: under 10 s, embedded): the
// selections read and every record written through the temporary file.
#include "bench/bench_database.h"
#include "taxbooks/sintegra/sintegra_records.h"
#include "taxbooks/sintegra/sintegra_run.h"

#include "core/utils/fixed_record.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace
{

using medicao::bloco;
using medicao::exec;

constexpr int kNotas = 20000;
// Must not exceed kNotas: the inbound invoices are made inside the outbound loop, which would end
// before reaching a larger number.
constexpr int kEntradas = 2000;

// Seeds the company and its registers, then 500 customers, suppliers and products, then the
// invoices of both sides.
struct FixtureSintegra : ProgramaDeMedicao {
    FixtureSintegra() : ProgramaDeMedicao(QStringLiteral("sintegra.fdb"))
    {
        Connection &c = dm.CONEXAO;
        // The city precedes the company that names it. The list is decoded as UTF-8 because the
        // city's name has an accent, which a Latin-1 reading would turn into two wrong characters.
        for (const char *sql : {
                 "UPDATE OR INSERT INTO CIDADE (CIDADE, DESCRICAO, UF, CODIGO_MUNICIPIO) VALUES (1, 'Maringá', 'PR', 1)",
                 "UPDATE OR INSERT INTO EMPRESA (EMPRESA, CONTADOR, RESPONSAVEL, CNAE, CIDADE, FANTASIA, RAZAO, CNPJ, "
                 "INSCRICAO, ENDERECO, NUMERO, BAIRRO, CEP, NATUREZA_JURIDICA, FONE) VALUES (1, 0, 0, 0, 1, 'LOJA', "
                 "'LOJA LTDA', '12.345.678/0001-95', '123.456.789', 'RUA', 1, 'CENTRO', '87.000-000', 0, '32251234') "
                 "MATCHING (EMPRESA)",
                 "UPDATE OR INSERT INTO MODELO (CODIGO, MODELO, DESCRICAO) VALUES (1, '01', 'NOTA FISCAL') MATCHING (CODIGO)",
                 "UPDATE OR INSERT INTO ALIQUOTA (ALIQUOTA, DESCRICAO, ICMS, BASE_CALCULO, SUBSTITUICAO) VALUES (1, "
                 "'DEZOITO', 18, 'S', 'N') MATCHING (ALIQUOTA)",
                 "UPDATE OR INSERT INTO MEDIDA (MEDIDA, DESCRICAO) VALUES (1, 'UN') MATCHING (MEDIDA)",
             })
            exec(c, QString::fromUtf8(sql));
        // Customers and suppliers take the codes 1001 to 1500 and products 1 to 500. The invoice
        // block reaches them with MOD 500, so this limit cannot be lowered alone.
        bloco(c, QStringLiteral(
                     "EXECUTE BLOCK AS DECLARE N INTEGER = 1; BEGIN WHILE (N <= 500) DO BEGIN "
                     "INSERT INTO CLIENTE (EMPRESA, CLIENTE, PESSOA, FANTASIA, RAZAO, CIDADE, ENDERECO, BAIRRO, CEP, "
                     "CNPJ, INSCRICAO) VALUES (1, 1000 + :N, 'J', 'C', 'CLIENTE', 1, 'R', 'B', '87000000', "
                     "'11.222.333/0001-81', '9087654321'); "
                     "INSERT INTO FORNECEDOR (EMPRESA, FORNECEDOR, RAZAO, FANTASIA, CADASTRO, ENDERECO, BAIRRO, CEP, "
                     "CIDADE, PESSOA, CNPJ, INSCRICAO) VALUES (1, 1000 + :N, 'F', 'F', DATE '2026-01-01', 'R', 'B', "
                     "'87000000', 1, 'J', '33.444.555/0001-72', '111'); "
                     "INSERT INTO PRODUTO (EMPRESA, PRODUTO, GENERO, GRUPO_TRIBUTACAO, TIPO_PRODUTO, MARCA, DESCRICAO, "
                     "SETOR, MEDIDA, EMBALAGEM, GRUPO, SUBGRUPO, CODIGO_NCM) VALUES (1, :N, 1, 1, 1, 1, 'PRODUTO', 1, "
                     "1, 'UN', 1, 1, '73181500'); N = N + 1; END END"));
        bloco(c, QStringLiteral(
                     "EXECUTE BLOCK AS DECLARE N INTEGER = 1; DECLARE I INTEGER; BEGIN WHILE (N <= %1) DO BEGIN "
                     "INSERT INTO NF_SAIDA (EMPRESA, NUMERO, TRANSACAO, NF, SITUACAO_DOCUMENTO, MODELO, SERIE, EMISSAO, "
                     "ROMANEIO, CLIENTE, FORMAPGTO, TRANSPORTADOR, FRETE_TIPO, CANCELADA, LACTO_USUARIO, "
                     "LACTO_TERMINAL, LACTO_DATA, LACTO_HORA) VALUES (1, :N, 1, :N, 0, 1, '1', "
                     "DATEADD(MOD(:N, 30) DAY TO DATE '2026-11-01'), 0, 1001 + MOD(:N, 500), 1, 0, '9', 'N', 'X', 'X', "
                     "DATE '2026-11-01', '10:00'); I = 1; WHILE (I <= 3) DO BEGIN "
                     "INSERT INTO NF_SAIDA_ITEM (EMPRESA, NUMERO, ITEM, PRODUTO, QTD, VALOR, DESCONTO, "
                     "BASE_CALCULO_ICMS, IPI, ALIQUOTA, CFOP, CST_ICMS, CST_PIS, CST_COFINS, CST_IPI) VALUES (1, :N, "
                     ":I, 1 + MOD(:N * 3 + :I, 500), 2, 10.5 + :I, 0.1, 10, 0, 1, IIF(:I = 3, 6102, 5102), 0, 1, 1, "
                     "50); I = I + 1; END "
                     "INSERT INTO NF_SAIDA_ESCRITURA (EMPRESA, NUMERO, SEQUENCIA, CST_ICMS, CFOP, VALOR_CONTABIL, "
                     "BASE_CALCULO, ALIQUOTA, VALOR_ICMS, ISENTAS, OUTRAS) VALUES (1, :N, 1, 0, 5102, 48, 48, 18, "
                     "8.64, 0, 0); "
                     "INSERT INTO NF_SAIDA_ESCRITURA (EMPRESA, NUMERO, SEQUENCIA, CST_ICMS, CFOP, VALOR_CONTABIL, "
                     "BASE_CALCULO, ALIQUOTA, VALOR_ICMS, ISENTAS, OUTRAS) VALUES (1, :N, 2, 0, 6102, 27, 27, 12, "
                     "3.24, 0, 0); "
                     "IF (N <= %2) THEN BEGIN "
                     "INSERT INTO NF_ENTRADA (EMPRESA, NUMERO, FORNECEDOR, NF, SITUACAO, EMISSAO, ENTRADA, MODELO, "
                     "SERIE) VALUES (1, :N, 1001 + MOD(:N, 500), :N, '0', DATE '2026-11-02', DATE '2026-11-02', 1, "
                     "'1'); "
                     "INSERT INTO NF_ENTRADA_ESCRITURA (EMPRESA, NUMERO, SEQUENCIA, CST_ICMS, CFOP, VALOR_CONTABIL, "
                     "BASE_CALCULO, ALIQUOTA, VALOR_ICMS, ISENTAS, OUTRAS) VALUES (1, :N, 1, 0, 1102, 100, 100, 18, "
                     "18, 0, 0); END "
                     "N = N + 1; END END")
                     .arg(kNotas)
                     .arg(kEntradas));
    }
};

// Each pass opens the output file, runs all the selections into it and closes it, all on the
// clock.
void BM_SintegraDoMes(benchmark::State &st)
{
    static FixtureSintegra f;
    // Read once before the loop. It is empty when the company is not found, and the loop
    // dereferences it untested, relying on the row from the fixture.
    const std::optional<EmpresaSintegra> empresa = LerEmpresaSintegra(f.conexao(), 1);
    // Removed with the file inside it when the function returns.
    QTemporaryDir pasta;
    // Kept outside the loop because the file object, which holds the count, is destroyed at the
    // end of each pass.
    int linhas = 0;
    for (auto _ : st) {
        // The name takes the month first and then the year, and both must agree with the dates
        // given to the run below. The second argument sets the record length used for the file.
        RegistroFixo::ArquivoSaida arquivo(pasta.filePath(NomeArquivoSintegra(11, 2026)), Sintegra::kComprimento);
        // Built after the file it writes to and so destroyed before it. The dates take in all the
        // seeded invoices: the outbound ones spread over 1 to 30 November, the inbound ones all on
        // the 2nd.
        ExecucaoSintegra run(f.conexao(), *empresa, QDate(2026, 11, 1), QDate(2026, 11, 30), {}, arquivo);
        run.Gerar(true, true, true);
        // Closed explicitly inside the loop, so finishing the file is part of the time and the
        // count is read from a completed file.
        arquivo.fechar();
        linhas = arquivo.linhas();
    }
    st.counters["linhas"] = linhas;
}
// One pass over the month, so the time shown also carries any cost of a first read from the newly
// seeded database.
BENCHMARK(BM_SintegraDoMes)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
