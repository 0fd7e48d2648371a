// The purchase-interval run over 10,000 customers and 100,000 orders of a
// year (nine in ten approved, a few customers buying far more than the
// rest), each customer written in a transaction of its own. A new database
// with the program's schema and its indexes, on the embedded engine.
#include "bench/bench_database.h"
#include "customers/purchase_interval.h"

#include "core/data/connection.h"
#include "core/data/query.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

namespace {

constexpr int kClientes = 10000;
constexpr int kPedidos = 100000;

struct Fixture {
    BancoDeMedicao banco{QStringLiteral("intervalo.fdb")};
    Connection conn;

    Fixture()
    {
        conn.params().database = banco.opcoes.address;
        conn.Open();
        Query q(&conn);
        q.setParamCheck(false);
        q.setSQL(QStringLiteral(
            "EXECUTE BLOCK AS DECLARE I INTEGER = 1; DECLARE C INTEGER; BEGIN "
            "  INSERT INTO CIDADE (CIDADE, DESCRICAO, UF, CODIGO_MUNICIPIO) VALUES (1, 'CURITIBA', 'PR', 1); "
            "  WHILE (I <= %1) DO BEGIN "
            "    INSERT INTO CLIENTE (EMPRESA, CLIENTE, PESSOA, FANTASIA, RAZAO, CIDADE, ENDERECO, BAIRRO, CEP, ATIVO) "
            "    VALUES (1, :I, 'F', 'CLIENTE ' || :I, 'CLIENTE ' || :I, 1, 'RUA', 'CENTRO', '80.000-000', 'S'); "
            "    I = I + 1; "
            "  END "
            "  I = 1; "
            "  WHILE (I <= %2) DO BEGIN "
            // one order in five goes to the first hundred customers
            "    C = IIF(MOD(:I, 5) = 0, MOD(:I, 100) + 1, MOD(:I * 7919, %1) + 1); "
            "    INSERT INTO PEDIDO (EMPRESA, PEDIDO, CLIENTE, EMISSAO, SITUACAO) "
            "    VALUES (1, :I, :C, DATEADD(MOD(:I * 31, 365) DAY TO DATE '2025-01-01'), IIF(MOD(:I, 10) = 0, 'N', 'S')); "
            "    I = I + 1; "
            "  END "
            "END")
                     .arg(kClientes)
                     .arg(kPedidos));
        q.ExecSQL();
    }
};

Fixture &fx()
{
    static Fixture f;
    return f;
}

void BM_PurchaseIntervalRun(benchmark::State &st)
{
    Connection &c = fx().conn;
    for (auto _ : st) {
        const ResultadoLote r = ProcessarMediaCompra(c, 1, QDate(2025, 1, 1), QDate(2025, 12, 31), {});
        if (r.feitos != r.total || r.total < kClientes / 2)
            st.SkipWithError("customers");
    }
}

BENCHMARK(BM_PurchaseIntervalRun)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
