// Two sales reports over a year on the embedded engine (aim: each under 5 s,
// the run's peak memory under 300 MB): the commission by order and brand
// over 200,000 order items of one salesperson, and the orders of the period
// by species over 50,000 orders. The main query comes in packets, so the
// memory of a run does not grow with its rows.
#include "bench/bench_database.h"

#include "reports/sales/commission_reports.h"
#include "reports/sales/order_reports.h"

#include "core/report/database_rows.h"
#include "core/report/report_output.h"

#include <QFile>

#include <benchmark/benchmark.h>

namespace
{

using medicao::bloco;
using medicao::exec;

constexpr int kPedidos = 50000;
constexpr int kItens = 4; // per order: 200,000 items

struct FixtureVendas : ProgramaDeMedicao {
    FixtureVendas() : ProgramaDeMedicao(QStringLiteral("vendas.fdb"))
    {
        ReportOutput::setModo(ReportOutput::Modo::Suprimido);
        for (const char *sql : {
                 "UPDATE OR INSERT INTO CIDADE (CIDADE, DESCRICAO, UF, CODIGO_MUNICIPIO) VALUES (7, 'MARINGA', 'PR', 0) "
                 "MATCHING (CIDADE)",
                 "INSERT INTO ESPECIE (ESPECIE, EMPRESA, DESCRICAO, OPERACAO) VALUES (1, 1, 'BOLETO', '+')",
                 "INSERT INTO ESPECIE (ESPECIE, EMPRESA, DESCRICAO, OPERACAO) VALUES (2, 1, 'DEVOLUCAO', '-')",
                 "INSERT INTO FORMAPGTO (FORMAPGTO, EMPRESA, TIPO, DESCRICAO, PARCELAS, INTERVALOS) "
                 "VALUES (1, 1, 'N', '30 DIAS', 1, '30')",
                 "INSERT INTO VENDEDOR (EMPRESA, VENDEDOR, NOME) VALUES (1, 1, 'ANA')",
             })
            exec(dm.CONEXAO, QString::fromLatin1(sql));
        bloco(dm.CONEXAO, QStringLiteral(
                              "EXECUTE BLOCK AS DECLARE M INTEGER = 1; BEGIN WHILE (M <= 10) DO BEGIN "
                              "INSERT INTO MARCA (MARCA, DESCRICAO) VALUES (:M, 'MARCA ' || :M); M = M + 1; END END"));
        bloco(dm.CONEXAO,
              QStringLiteral("EXECUTE BLOCK AS DECLARE P INTEGER = 1; BEGIN WHILE (P <= 200) DO BEGIN "
                             "INSERT INTO PRODUTO (PRODUTO, EMPRESA, GENERO, GRUPO_TRIBUTACAO, TIPO_PRODUTO, MARCA, "
                             "DESCRICAO, SETOR, MEDIDA, EMBALAGEM, GRUPO, SUBGRUPO, COMISSAO) VALUES (:P, 1, 0, 1, 0, "
                             "1 + MOD(:P, 10), 'PRODUTO ' || :P, 0, 1, 'UN', 0, 0, 1 + MOD(:P, 3)); P = P + 1; END END"));
        bloco(dm.CONEXAO,
              QStringLiteral("EXECUTE BLOCK AS DECLARE C INTEGER = 1; BEGIN WHILE (C <= 500) DO BEGIN "
                             "INSERT INTO CLIENTE (EMPRESA, CLIENTE, PESSOA, FANTASIA, RAZAO, CIDADE, ENDERECO, BAIRRO, "
                             "CEP) VALUES (1, :C, 'J', 'CLIENTE', 'CLIENTE ' || :C, 7, 'RUA', 'CENTRO', '87010-000'); "
                             "C = C + 1; END END"));
        bloco(dm.CONEXAO,
              QStringLiteral("EXECUTE BLOCK AS DECLARE N INTEGER = 1; DECLARE I INTEGER; BEGIN WHILE (N <= %1) DO BEGIN "
                             "INSERT INTO PEDIDO (EMPRESA, PEDIDO, EMISSAO, SITUACAO, CLIENTE, VENDEDOR, ESPECIE, "
                             "FORMAPGTO, SUBTOTAL, DESCONTO, DESCONTO_TABELA, TOTAL, CUSTO, COMISSAO) VALUES (1, :N, "
                             "DATEADD(MOD(:N, 365) DAY TO DATE '2026-01-01'), 'S', 1 + MOD(:N, 500), 1, "
                             "1 + MOD(:N, 2), 1, 40, 0, 0, 40, 25, 2.5); I = 1; "
                             "WHILE (I <= %2) DO BEGIN INSERT INTO PEDIDO_ITEM (EMPRESA, PEDIDO, ITEM, PRODUTO, QTD, "
                             "VALOR, DESCONTO, TOTAL, COMISSAO) VALUES (1, :N, :I, 1 + MOD(:N * 7 + :I, 200), 2, 5, 0, "
                             "10, 1 + MOD(:I, 3)); I = I + 1; END N = N + 1; END END")
                  .arg(kPedidos)
                  .arg(kItens));
    }
};

FixtureVendas &fixture()
{
    static FixtureVendas f;
    return f;
}

// the peak resident memory from here on: the kernel's mark set back to now
void zerarPicoMemoria()
{
    QFile f(QStringLiteral("/proc/self/clear_refs"));
    if (f.open(QIODevice::WriteOnly))
        f.write("5");
}

// a line of /proc/self/status in megabytes: VmHWM (the peak since the
// last zerarPicoMemoria) or VmRSS (now)
double memoriaMb(const char *campo)
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &l : f.readAll().split('\n'))
        if (l.startsWith(campo))
            return l.mid(int(qstrlen(campo))).trimmed().split(' ').front().toDouble() / 1024.0;
    return 0;
}

template <class R>
void medir(benchmark::State &st, const QVariantMap &parametros)
{
    FixtureVendas &f = fixture();
    FonteBancoDados fonte(&f.dm.CONEXAO);
    int paginas = 0;
    // the process holds the engine's cache and the fixture's work before
    // the run: the run's own memory is its peak over that
    const double antes = memoriaMb("VmRSS:");
    zerarPicoMemoria();
    for (auto _ : st) {
        R r;
        r.setFonte(&fonte);
        r.textoInicio = QStringLiteral("01/01/2026");
        r.textoFinal = QStringLiteral("31/12/2026");
        r.Parametros = parametros;
        r.Imprimir();
        paginas = r.RELATORIO.Documento().pageCount();
    }
    st.counters["paginas"] = paginas;
    st.counters["pico_mb"] = memoriaMb("VmHWM:");
    st.counters["execucao_mb"] = memoriaMb("VmHWM:") - antes;
}

void BM_ImprimirMarca(benchmark::State &st)
{
    medir<RelComissaoVendedor>(st, {{QStringLiteral("VENDEDOR"), QStringLiteral("1")}, {QStringLiteral("MARCA"), true}});
}
void BM_VendasPeriodo(benchmark::State &st) { medir<RelVendasPeriodo>(st, {}); }

BENCHMARK(BM_ImprimirMarca)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_VendasPeriodo)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
