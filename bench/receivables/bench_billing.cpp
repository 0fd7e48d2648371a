// The monthly billing run over 5,000 customers on the embedded engine
// (forced writes on): each customer's title and instalment with the month's
// mark, a commit per chunk of customers, as the billing form runs it; then
// the month's service invoices, numbered from the company's row (aim: each
// under 15 s). The customers are made outside the timing, and the rows
// written are checked afterwards.
#include "bench/bench_database.h"
#include "core/data/connection.h"
#include "receivables/billing/billing_run.h"
#include "tests/receivables/billing/billing_seed.h"

#include <benchmark/benchmark.h>

namespace
{

using medicao::bloco;
using medicao::scalar;

struct Clientes : ProgramaDeMedicao {
    Clientes() : ProgramaDeMedicao(QStringLiteral("cobranca.fdb"))
    {
        semente_cobranca::cadastros(dm.CONEXAO, 0);
        bloco(dm.CONEXAO,
              QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 0; BEGIN WHILE (I < 5000) DO BEGIN "
                             "INSERT INTO CLIENTE (EMPRESA, CLIENTE, PESSOA, FANTASIA, RAZAO, CIDADE, ENDERECO, BAIRRO, "
                             "CEP, PLANO_CONTAS, LIMITE, COBRANCA, COBRANCA_VALOR, COBRANCA_DIA, COBRANCA_BANCO, "
                             "COBRANCA_DESCONTO) VALUES (1, 1000 + :I, 'J', 'CLIENTE ' || :I, 'CLIENTE ' || :I || "
                             "' LTDA', 7, 'RUA C', 'CENTRO', '80.000-000', 100, 0, 'S', 100 + MOD(:I, 50), "
                             "1 + MOD(:I, 28), 756, 5); I = I + 1; END END"));
    }
};

Clientes &fixture()
{
    static Clientes f;
    return f;
}

void BM_BillingRunTitles(benchmark::State &st)
{
    Clientes &f = fixture();
    Connection &c = f.dm.CONEXAO;
    const auto clientes = ListarClientesCobranca(c, 1);
    int mes = 0;
    for (auto _ : st) {
        const QDate emissao = QDate(2027, 1, 15).addMonths(mes++);
        const ResultadoCobranca r = GerarFinanceiroCobranca(c, 1, emissao, clientes);
        st.PauseTiming();
        if (r.gerados != int(clientes.size()) ||
            scalar(c, QStringLiteral("SELECT COUNT(*) FROM RECEBER WHERE EMISSAO = '%1'")
                          .arg(emissao.toString(Qt::ISODate)))
                    .toInt() != r.gerados)
            st.SkipWithError("not every customer was billed");
        st.ResumeTiming();
    }
    st.counters["customers"] = double(clientes.size());
}

void BM_BillingRunInvoices(benchmark::State &st)
{
    Clientes &f = fixture();
    Connection &c = f.dm.CONEXAO;
    const auto clientes = ListarClientesCobranca(c, 1);
    int mes = 0;
    for (auto _ : st) {
        const ResultadoCobranca r = GerarNotasCobranca(c, 1, QDate(2027, 1, 15).addMonths(mes++), clientes);
        st.PauseTiming();
        if (r.gerados != int(clientes.size()))
            st.SkipWithError("not every customer was invoiced");
        st.ResumeTiming();
    }
    st.counters["customers"] = double(clientes.size());
}

} // namespace

BENCHMARK(BM_BillingRunTitles)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BillingRunInvoices)->Iterations(1)->Unit(benchmark::kMillisecond);
