// The update that makes GEN_PRODUCAO the only source of production-order
// and batch numbers, on a database made by the earlier scripts whose
// generator was never raised: it starts above the highest order and batch
// already there, so the next order by either path is 121, then 122.
#include "core/data/query.h"
#include "core/data/schema.h"

#include "migration_scripts.h"
#include "testdb.h"

#include <gtest/gtest.h>

namespace {

const QString kScript = QStringLiteral("132_ordem_producao_estoque.sql");

void exec(Connection &c, const QString &sql)
{
    ::Query q(&c);
    q.setSQL(sql);
    q.ExecSQL();
}

int proximo(Connection &c)
{
    ::Query q(&c);
    q.setSQL(QStringLiteral("SELECT CAST(GEN_ID(GEN_PRODUCAO, 1) AS INTEGER) FROM RDB$DATABASE"));
    q.Open();
    return q.rows().front().front().toInt();
}

TEST(ProductionNumbersMigration, TheGeneratorStartsAboveEveryOrderAndBatch)
{
    TestDatabase copia;
    const auto anterior = copia.bancoAnterior(ScriptsAte(kScript, false));
    Connection &c = *anterior;
    exec(c, QStringLiteral("INSERT INTO ORDEM_PRODUCAO (EMPRESA, NUMERO, EMISSAO, PEDIDO, PEDIDO_DATA, CLIENTE, "
                           "VENDEDOR, PRODUTO) VALUES (2, 120, '2026-12-01', 0, '2026-12-01', 1, 1, 1)"));
    exec(c, QStringLiteral("INSERT INTO PRODUCAO (EMPRESA, PRODUCAO, DATA, SITUACAO) VALUES (1, 90, '2026-12-01', 'N')"));

    const schema::Atualizacao feito = schema::atualizarEsquema(c, ScriptsAte(kScript, true), {});
    ASSERT_EQ(feito.aplicados, QStringList{kScript});
    c.clearMetadataCache();
    EXPECT_EQ(proximo(c), 121);
    EXPECT_EQ(proximo(c), 122);
}

} // namespace
