// The accountant exports of a month on the embedded engine (aim: under 5 s
// each; the DOMINIO outbound file under 10 s): 20,000 outbound invoices of
// 3 items at two rates with their two bookkeeping rows, 50 products and 500
// customers, read in one read-only snapshot.
#include "bench/bench_database.h"

#include "accounting/exports/astersoft_export.h"
#include "accounting/exports/cerprosoft_export.h"
#include "accounting/exports/dominio_invoices.h"
#include "accounting/exports/mastermaq_export.h"
#include "accounting/exports/nasajon_export.h"

#include "core/data/snapshot_transaction.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace
{

using medicao::bloco;
using medicao::exec;

constexpr int kNotas = 20000;

struct FixtureExportacoes : ProgramaDeMedicao {
    FixtureExportacoes() : ProgramaDeMedicao(QStringLiteral("exportacoes.fdb"))
    {
        for (const char *sql : {
                 "UPDATE OR INSERT INTO CIDADE (CIDADE, DESCRICAO, UF, CODIGO_MUNICIPIO) VALUES "
                 "(7, 'MARINGA', 'PR', 0) MATCHING (CIDADE)",
                 "UPDATE OR INSERT INTO MEDIDA (MEDIDA, DESCRICAO, QTDD_EMBALAGEM) VALUES (1, 'UN', 1) "
                 "MATCHING (MEDIDA)",
                 "UPDATE OR INSERT INTO MODELO (CODIGO, MODELO, DESCRICAO) VALUES (1, '01', 'NF') MATCHING (CODIGO)",
                 "UPDATE OR INSERT INTO SERIE (SERIE, DESCRICAO) VALUES ('1', 'SERIE 1') MATCHING (SERIE)",
                 "UPDATE OR INSERT INTO ALIQUOTA (ALIQUOTA, DESCRICAO, ICMS, BASE_CALCULO, SUBSTITUICAO, ISENTO) "
                 "VALUES (1, 'ICMS 18', 18, 'S', 'N', 'N') MATCHING (ALIQUOTA)",
                 "UPDATE OR INSERT INTO ALIQUOTA (ALIQUOTA, DESCRICAO, ICMS, BASE_CALCULO, SUBSTITUICAO, ISENTO) "
                 "VALUES (2, 'ICMS 7', 7, 'S', 'N', 'N') MATCHING (ALIQUOTA)",
             })
            exec(dm.CONEXAO, QString::fromLatin1(sql));
        bloco(dm.CONEXAO,
              QStringLiteral("EXECUTE BLOCK AS DECLARE P INTEGER = 1; BEGIN WHILE (P <= 50) DO BEGIN "
                             "INSERT INTO PRODUTO (PRODUTO, EMPRESA, GENERO, GRUPO_TRIBUTACAO, TIPO_PRODUTO, MARCA, "
                             "DESCRICAO, SETOR, MEDIDA, EMBALAGEM, GRUPO, SUBGRUPO, TABELA, INVENTARIO, ALIQUOTA, "
                             "ESTOQUE, PRECO_COMPRA, ATIVO) VALUES (:P, 1, 0, 1, 0, 0, 'PRODUTO ' || :P, 0, 1, 'UN', "
                             "0, 0, 'N', 'S', 1 + MOD(:P, 2), :P, 2.5, 'S'); P = P + 1; END END"));
        bloco(dm.CONEXAO,
              QStringLiteral("EXECUTE BLOCK AS DECLARE C INTEGER = 1; BEGIN WHILE (C <= 500) DO BEGIN "
                             "INSERT INTO CLIENTE (EMPRESA, CLIENTE, PESSOA, FANTASIA, RAZAO, CIDADE, ENDERECO, "
                             "BAIRRO, CEP, CNPJ, CPF, INSCRICAO) VALUES (1, :C, IIF(MOD(:C, 2) = 0, 'J', 'F'), "
                             "'CLIENTE', 'CLIENTE ' || :C, 7, 'RUA ' || :C, 'CENTRO', '87010-000', "
                             "'33.444.555/0001-81', '529.982.247-25', '9012345678'); C = C + 1; END END"));
        bloco(dm.CONEXAO,
              QStringLiteral(
                  "EXECUTE BLOCK AS DECLARE N INTEGER = 1; DECLARE I INTEGER; BEGIN WHILE (N <= %1) DO BEGIN "
                  "INSERT INTO NF_SAIDA (EMPRESA, NUMERO, TRANSACAO, NF, SITUACAO_DOCUMENTO, CANCELADA, MODELO, SERIE, "
                  "CFOP, EMISSAO, ROMANEIO, CLIENTE, FORMAPGTO, TRANSPORTADOR, FRETE_TIPO, LACTO_USUARIO, "
                  "LACTO_TERMINAL, LACTO_DATA, LACTO_HORA, TOTAL, DESCONTO) VALUES (1, :N, 1, :N, 0, "
                  "IIF(MOD(:N, 50) = 0, 'S', 'N'), 1, '1', IIF(MOD(:N, 7) = 0, 6405, 5102), "
                  "DATEADD(MOD(:N, 30) DAY TO DATE '2026-11-01'), 0, 1 + MOD(:N, 500), 1, 0, '9', 'X', 'X', "
                  "DATE '2026-11-01', TIME '10:00:00', 60, 0); I = 1; "
                  "WHILE (I <= 3) DO BEGIN INSERT INTO NF_SAIDA_ITEM (EMPRESA, NUMERO, ITEM, PRODUTO, QTD, VALOR, "
                  "DESCONTO, ALIQUOTA, CFOP, CST_ICMS, CST_PIS, CST_COFINS, CST_IPI, NF) VALUES (1, :N, :I, "
                  "1 + MOD(:N + :I, 50), 2, 10, 0, IIF(:I = 3, 2, 1), 5102, 0, 1, 1, 50, :N); I = I + 1; END "
                  "N = N + 1; END END")
                  .arg(kNotas));
        // the customers' city in its municipality and each invoice's rows by rate
        exec(dm.CONEXAO, QStringLiteral("UPDATE CIDADE SET CODIGO_MUNICIPIO = 4115200 WHERE CIDADE = 7"));
        exec(dm.CONEXAO, QStringLiteral("UPDATE OR INSERT INTO MUNICIPIO (CODIGO, MUNICIPIO) VALUES (4115200, "
                                        "'MARINGA') MATCHING (CODIGO)"));
        bloco(dm.CONEXAO,
              QStringLiteral(
                  "EXECUTE BLOCK AS DECLARE N INTEGER = 1; BEGIN WHILE (N <= %1) DO BEGIN "
                  "INSERT INTO NF_SAIDA_ESCRITURA (EMPRESA, NUMERO, SEQUENCIA, CFOP, VALOR_CONTABIL, BASE_CALCULO, "
                  "ALIQUOTA, VALOR_ICMS, ISENTAS, OUTRAS, ACUMULADOR, NF) VALUES (1, :N, 1, 5102, 40, 40, 18, 7.2, 0, "
                  "0, 1, :N); "
                  "INSERT INTO NF_SAIDA_ESCRITURA (EMPRESA, NUMERO, SEQUENCIA, CFOP, VALOR_CONTABIL, BASE_CALCULO, "
                  "ALIQUOTA, VALOR_ICMS, ISENTAS, OUTRAS, ACUMULADOR, NF) VALUES (1, :N, 2, 5102, 20, 20, 7, 1.4, 0, "
                  "0, 1, :N); N = N + 1; END END")
                  .arg(kNotas));
    }
};

FixtureExportacoes &fixture()
{
    static FixtureExportacoes f;
    return f;
}

const ExportacaoContador::Periodo kNovembro{QDate(2026, 11, 1), QDate(2026, 11, 30)};

template <class Gerar>
void medir(benchmark::State &st, Gerar gerar)
{
    FixtureExportacoes &f = fixture();
    QTemporaryDir pasta;
    for (auto _ : st) {
        TransacaoSomenteLeitura leitura(f.dm.CONEXAO);
        gerar(f.dm.CONEXAO, pasta.path());
    }
}

void BM_Cerprosoft(benchmark::State &st)
{
    medir(st, [](Connection &c, const QString &pasta) {
        Cerprosoft::Parametros p;
        p.empresa = 1;
        p.codigo = QStringLiteral("7");
        p.pasta = pasta;
        p.periodo = kNovembro;
        Cerprosoft::Gerar(c, p);
    });
}
void BM_Astersoft(benchmark::State &st)
{
    medir(st, [](Connection &c, const QString &pasta) { Astersoft::Gerar(c, 1, kNovembro, pasta); });
}
void BM_Nasajon(benchmark::State &st)
{
    medir(st, [](Connection &c, const QString &pasta) {
        Nasajon::Gerar(c, 1, kNovembro, pasta, QDateTime(QDate(2026, 12, 14), QTime(9, 5, 30)));
    });
}
void BM_Mastermaq(benchmark::State &st)
{
    medir(st, [](Connection &c, const QString &pasta) { Mastermaq::Gerar(c, 1, kNovembro, pasta); });
}

void BM_DominioSaida(benchmark::State &st)
{
    medir(st, [](Connection &c, const QString &pasta) {
        Dominio::Parametros p;
        p.empresa = 1;
        p.codigo = QStringLiteral("1");
        p.inicio = QStringLiteral("01/11/2026");
        p.fim = QStringLiteral("30/11/2026");
        p.periodo = kNovembro;
        Dominio::GerarNotas(c, true, p, pasta, {}, {});
    });
}

} // namespace

BENCHMARK(BM_Cerprosoft)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_Astersoft)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_Nasajon)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_Mastermaq)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_DominioSaida)->Unit(benchmark::kMillisecond)->Iterations(1);
