// The service-order lookups at the size of a busy workshop, on the embedded
// database: 100,000 objects with an order each, half of them of the working
// company, among 1,000 customers:
//  - the pending orders' first rows, by number as the list opens, by the
//    customer's company name and of one customer (aim: under 100 ms);
//  - the identification lookup's first rows, every order and a prefix
//    (aim: under 50 ms).
#include "bench/bench_database.h"
#include "bench/services/service_bench_seed.h"

#include "services/data/service_data_module.h"
#include "services/lookups/order_lookup_values.h"
#include "services/lookups/service_order_lookups.h"

#include "core/kernel/area_data_modules.h"
#include "core/kernel/working_context.h"

#include <QLineEdit>

#include <benchmark/benchmark.h>

namespace
{

using medicao::bloco;
using medicao::exec;

constexpr int kClientes = 1000;
constexpr int kObjetos = 100000;

struct FixtureConsultas : ProgramaDeMedicao {
    FixtureConsultas() : ProgramaDeMedicao(QStringLiteral("consultas_os.fdb"))
    {
        Connection &c = dm.CONEXAO;
        for (const char *sql : {
                 semente_os::kCidade,
                 "UPDATE OR INSERT INTO ATENDIMENTO (ATENDIMENTO, DESCRICAO) VALUES (1, 'BALCAO') MATCHING (ATENDIMENTO)",
             })
            exec(c, QString::fromLatin1(sql));
        bloco(c, QStringLiteral("EXECUTE BLOCK AS DECLARE N INTEGER = 1; BEGIN WHILE (N <= %1) DO BEGIN "
                                "INSERT INTO CLIENTE (EMPRESA, CLIENTE, PESSOA, FANTASIA, RAZAO, CIDADE, ENDERECO, BAIRRO, "
                                "CEP) VALUES (1, :N, 'J', 'CLIENTE ' || :N, 'CLIENTE ' || LPAD(:N, 5, '0') || ' LTDA', 7, "
                                "'RUA A', 'CENTRO', '80.000-000'); N = N + 1; END END")
                     .arg(kClientes));
        // each object has one order: odd ones of the working company, one
        // order in five invoiced
        bloco(c, QStringLiteral("EXECUTE BLOCK AS DECLARE N INTEGER = 1; BEGIN WHILE (N <= %1) DO BEGIN "
                                "INSERT INTO OBJETO (EMPRESA, OBJETO, CLIENTE, CADASTRO, IDENTIFICACAO, DESCRICAO, MARCA, "
                                "MODELO) VALUES (1, :N, MOD(:N, %2) + 1, '2026-01-05', 'ID' || LPAD(:N, 7, '0'), "
                                "'MAQUINA ' || MOD(:N, 97), 'MARCA', 'MODELO'); "
                                "INSERT INTO OS (EMPRESA, NUMERO, TRANSACAO, ATENDIMENTO, OBJETO, ENTRADA, SITUACAO, "
                                "CLIENTE, FORMAPGTO, ESPECIE, TECNICO, ANOTACAO) VALUES (2 - MOD(:N, 2), :N, 1, 1, :N, "
                                "'2026-12-14', IIF(MOD(:N, 5) = 0, 'S', 'N'), MOD(:N, %2) + 1, 1, 1, 1, 'ENTRADA ' || :N); "
                                "N = N + 1; END END")
                     .arg(kObjetos)
                     .arg(kClientes));
        CriarModulosDeArea();
        CriarDMServico();
        EmpresaAtual = 1;
    }
};

FixtureConsultas &fixture()
{
    static FixtureConsultas f;
    return f;
}

// the list as the form opens it on show: the company's pending orders by number
void BM_PendentesAoAbrir(benchmark::State &st)
{
    fixture();
    int linhas = 0;
    for (auto _ : st) {
        TfrmOS_Pendente f;
        f.show(); // FormShow reads the first rows
        linhas = f.CONSULTA.RecordCount();
        f.hide();
    }
    st.counters["linhas"] = linhas;
}
BENCHMARK(BM_PendentesAoAbrir)->Unit(benchmark::kMillisecond);

// the same statement read alone, for the share of the engine
void BM_PendentesSoConsulta(benchmark::State &st)
{
    FixtureConsultas &f = fixture();
    int linhas = 0;
    for (auto _ : st) {
        ::Query q(&f.conexao());
        q.setSQL(QString::fromLatin1(consulta_os::kPendentesPorNumero));
        q.setParam(QStringLiteral("EMPRESA"), 1);
        q.OpenCursor(100);
        linhas = int(q.rows().size());
    }
    st.counters["linhas"] = linhas;
}
BENCHMARK(BM_PendentesSoConsulta)->Unit(benchmark::kMillisecond);

// Enter with the customer empty (by company name) and with one customer
void BM_PendentesPorCliente(benchmark::State &st)
{
    fixture();
    TfrmOS_Pendente f;
    f.txtCliente->setText(st.range(0) == 0 ? QString() : QStringLiteral("78"));
    int linhas = 0;
    for (auto _ : st) {
        f.txtClienteKeyPress();
        linhas = f.CONSULTA.RecordCount();
    }
    st.counters["linhas"] = linhas;
}
BENCHMARK(BM_PendentesPorCliente)->Arg(0)->Arg(78)->Unit(benchmark::kMillisecond);

// the identification statement read alone
void BM_IdentificacaoSoConsulta(benchmark::State &st)
{
    FixtureConsultas &f = fixture();
    int linhas = 0;
    for (auto _ : st) {
        ::Query q(&f.conexao());
        q.setSQL(QString::fromLatin1(consulta_os::kPorIdentificacao));
        q.setParam(QStringLiteral("EMPRESA"), 1);
        q.setParam(QStringLiteral("IDENTIFICACAO"), st.range(0) == 0 ? QStringLiteral("") : QStringLiteral("ID00123"));
        q.OpenCursor(100);
        linhas = int(q.rows().size());
    }
    st.counters["linhas"] = linhas;
}
BENCHMARK(BM_IdentificacaoSoConsulta)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// F5 with nothing typed (every order of the company) and with a prefix
void BM_ConsultaIdentificacao(benchmark::State &st)
{
    fixture();
    TCONSULTA_IDENTIFICACAO f;
    const QString prefixo = st.range(0) == 0 ? QString() : QStringLiteral("ID00123");
    int linhas = 0;
    for (auto _ : st) {
        f.Pesquisar(prefixo);
        linhas = f.PESQUISA.RecordCount();
    }
    st.counters["linhas"] = linhas;
}
BENCHMARK(BM_ConsultaIdentificacao)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace
