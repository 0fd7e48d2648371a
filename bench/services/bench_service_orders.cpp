// The service orders' reads at the sizes of a busy workshop, on the
// embedded database:
//  - an order of 300 service and 300 product lines loaded with its
//    calculated fields (aim: under 100 ms);
//  - the customer check over 50,000 instalments of one customer (under 10 ms);
//  - the object search by identification over 100,000 objects, its first
//    rows on show (under 50 ms).
#include "bench/bench_database.h"
#include "bench/services/service_bench_seed.h"

#include "services/data/service_data_module.h"
#include "services/registers/service_searches.h"

#include "sales/order_totals.h"

#include "core/kernel/area_data_modules.h"
#include "core/kernel/working_context.h"

#include <QElapsedTimer>
#include <QLineEdit>
#include "core/kernel/query_helpers.h"

#include <benchmark/benchmark.h>

namespace
{

using medicao::bloco;
using medicao::exec;

constexpr int kLinhas = 300;
constexpr int kParcelas = 50000;
constexpr int kObjetos = 100000;

struct FixtureServicos : ProgramaDeMedicao {
    FixtureServicos() : ProgramaDeMedicao(QStringLiteral("servicos.fdb"))
    {
        Connection &c = dm.CONEXAO;
        for (const char *sql : {
                 semente_os::kCidade,
                 semente_os::kCliente,
                 "UPDATE OR INSERT INTO MARCA (MARCA, DESCRICAO) VALUES (1, 'GERAL') MATCHING (MARCA)",
                 "UPDATE OR INSERT INTO MEDIDA (MEDIDA, DESCRICAO) VALUES (1, 'UN') MATCHING (MEDIDA)",
                 "UPDATE OR INSERT INTO ATENDIMENTO (ATENDIMENTO, DESCRICAO) VALUES (1, 'BALCAO') MATCHING (ATENDIMENTO)",
                 "INSERT INTO TECNICO (EMPRESA, TECNICO, NOME) VALUES (1, 1, 'PEDRO ALVES')",
                 "INSERT INTO GRUPO_SERVICO (GRUPO, DESCRICAO) VALUES (1, 'MECANICA')",
                 "UPDATE OR INSERT INTO FORMAPGTO (FORMAPGTO, EMPRESA, TIPO, DESCRICAO, PARCELAS, INTERVALOS) "
                 "VALUES (1, 1, 'N', 'A VISTA', 1, '0') MATCHING (FORMAPGTO)",
                 "UPDATE OR INSERT INTO ESPECIE (ESPECIE, EMPRESA, DESCRICAO, FINANCEIRO) VALUES (1, 1, 'DINHEIRO', 'S') "
                 "MATCHING (ESPECIE)",
             })
            exec(c, QString::fromLatin1(sql));
        // the objects: one of the order's customer and 100,000 of others
        bloco(c, QStringLiteral("EXECUTE BLOCK AS DECLARE N INTEGER = 1; BEGIN WHILE (N <= %1) DO BEGIN "
                                "INSERT INTO OBJETO (EMPRESA, OBJETO, CLIENTE, CADASTRO, IDENTIFICACAO, DESCRICAO, MARCA, "
                                "MODELO) VALUES (1, :N, 10, '2026-01-05', 'ID' || LPAD(:N, 7, '0'), 'MAQUINA', 'MARCA', "
                                "'MODELO'); N = N + 1; END END")
                     .arg(kObjetos));
        bloco(c, QStringLiteral("EXECUTE BLOCK AS DECLARE N INTEGER = 1; BEGIN WHILE (N <= %1) DO BEGIN "
                                "INSERT INTO SERVICO (SERVICO, DESCRICAO, GRUPO, VALOR, GARANTIA, GRUPO_TRIBUTACAO) "
                                "VALUES (:N, 'SERVICO ' || :N, 1, 10, 30, 1); "
                                "INSERT INTO PRODUTO (EMPRESA, PRODUTO, GENERO, GRUPO_TRIBUTACAO, TIPO_PRODUTO, MARCA, "
                                "DESCRICAO, SETOR, MEDIDA, EMBALAGEM, GRUPO, SUBGRUPO, PRECO_VENDA, ATIVO) VALUES (1, "
                                "1000 + :N, 1, 1, 1, 1, 'PECA ' || :N, 1, 1, 'UN', 1, 1, 10, 'S'); N = N + 1; END END")
                     .arg(kLinhas));
        exec(c, QStringLiteral("INSERT INTO OS (EMPRESA, NUMERO, TRANSACAO, ATENDIMENTO, OBJETO, ENTRADA, SITUACAO, CLIENTE, "
                               "FORMAPGTO, ESPECIE, TECNICO, TOTAL, TOTAL_ENTRADA, TOTAL_DESCONTO) VALUES (1, 1, 1, 1, 1, "
                               "'2026-12-14', 'N', 10, 1, 1, 1, 0, 0, 0)"));
        bloco(c, QStringLiteral("EXECUTE BLOCK AS DECLARE N INTEGER = 1; BEGIN WHILE (N <= %1) DO BEGIN "
                                "INSERT INTO OS_SERVICO (EMPRESA, NUMERO, ITEM, SERVICO, QTD, VALOR, DESCONTO, "
                                "PERCENTUAL_DESCONTO, TECNICO, ISS) VALUES (1, 1, :N, :N, 2.5, 10, 1, 0, 1, 0); "
                                "INSERT INTO OS_PRODUTO (EMPRESA, NUMERO, ITEM, PRODUTO, QTD, VALOR, DESCONTO, "
                                "PERCENTUAL_DESCONTO) VALUES (1, 1, :N, 1000 + :N, 2.5, 10, 1, 0); N = N + 1; END END")
                     .arg(kLinhas));
        // 50,000 instalments of the customer, ten per receivable, half of them paid
        bloco(c, QStringLiteral("EXECUTE BLOCK AS DECLARE N INTEGER = 1; DECLARE P INTEGER; BEGIN WHILE (N <= %1) DO BEGIN "
                                "INSERT INTO RECEBER (RECEBER, EMPRESA, CLIENTE, TITULO, EMISSAO, TOTAL, PLANO, ESPECIE, "
                                "PEDIDO) VALUES (:N, 1, 10, 'T', '2025-01-01', 100, 1, 1, 0); P = 1; WHILE (P <= 10) DO "
                                "BEGIN INSERT INTO RECEBER_PARCELA (FATURA, RECEBER, PARCELA, VALOR, VENCIMENTO, DIAS, "
                                "VALOR_RECEBIDO, BANCO) VALUES (:N * 10 + :P, :N, :P, 10, DATEADD(:N DAY TO DATE "
                                "'2025-01-01'), 30, IIF(MOD(:P, 2) = 0, 10, 0), 0); P = P + 1; END N = N + 1; END END")
                     .arg(kParcelas / 10));
        CriarModulosDeArea();
        CriarDMServico();
    }
};

FixtureServicos &fixture()
{
    static FixtureServicos f;
    return f;
}

void BM_CarregarOrdem(benchmark::State &st)
{
    FixtureServicos &f = fixture();
    int linhas = 0;
    for (auto _ : st) {
        QElapsedTimer t;
        t.start();
        AbrirConsulta(DMServico->SQL_ORDEM, DMServico->ORDEM, {1, 1});
        st.counters["ordem_ms"] = double(t.nsecsElapsed()) / 1e6;
        t.restart();
        AbrirConsulta(DMServico->SQL_OSSERVICO, DMServico->OSSERVICO, {1, 1});
        st.counters["servicos_ms"] = double(t.nsecsElapsed()) / 1e6;
        t.restart();
        AbrirConsulta(DMServico->SQL_OSPRODUTO, DMServico->OSPRODUTO, {1, 1});
        st.counters["produtos_ms"] = double(t.nsecsElapsed()) / 1e6;
        linhas = DMServico->OSSERVICO.RecordCount() + DMServico->OSPRODUTO.RecordCount();
    }
    (void)f;
    st.counters["linhas"] = linhas;
}
BENCHMARK(BM_CarregarOrdem)->Unit(benchmark::kMillisecond);

void BM_ValidarCliente(benchmark::State &st)
{
    FixtureServicos &f = fixture();
    AtrasoCliente a;
    for (auto _ : st)
        benchmark::DoNotOptimize(a = AtrasoDoCliente(f.conexao(), 1, 10, QDate(2026, 12, 17)));
    st.counters["atrasado"] = a.atrasado.toDouble();
}
BENCHMARK(BM_ValidarCliente)->Unit(benchmark::kMillisecond);

void BM_PesquisaObjeto(benchmark::State &st)
{
    fixture();
    TPESQUISA_OBJETO pesquisa;
    pesquisa.txtID->setText(QStringLiteral("ID00500"));
    int linhas = 0;
    for (auto _ : st) {
        pesquisa.ConsultaObjeto_ID();
        linhas = pesquisa.OBJETO.RecordCount();
    }
    st.counters["linhas"] = linhas;
}
BENCHMARK(BM_PesquisaObjeto)->Unit(benchmark::kMillisecond);

} // namespace
