// The inbound invoices' update on a database made by the earlier scripts,
// with an invoice already there: its accounting value keeps its cents from
// now on, its stock counts as not moved, and every company gets its
// transfer parameters.
#include "core/data/query.h"
#include "core/data/schema.h"

#include "inbound_seed.h"
#include "migration_scripts.h"
#include "testdb.h"

#include <gtest/gtest.h>

namespace
{

const QString kScript = QStringLiteral("60_notas_entrada.sql");

QList<schema::Script> scripts(bool comEste) { return ScriptsAte(kScript, comEste); }

TEST(InboundInvoicesMigration, OldInvoicesStayAndTakeTheNewColumns)
{
    TestDatabase copia;
    const auto anterior = copia.bancoAnterior(scripts(false));
    Connection &c = *anterior;
    using compra_semente::exec;
    using compra_semente::scalar;
    compra_semente::cadastros(c);
    exec(c, QStringLiteral("INSERT INTO NF_ENTRADA (EMPRESA, NUMERO, FORNECEDOR, NF, SITUACAO, VALOR_CONTABIL, TOTAL) "
                           "VALUES (1, 7, 20, 55, 'S', 123, 123.45)"));

    const schema::Atualizacao feito = schema::atualizarEsquema(c, scripts(true), {});
    ASSERT_EQ(feito.aplicados, QStringList{kScript});
    c.clearMetadataCache();

    EXPECT_EQ(scalar(c, QStringLiteral("SELECT VALOR_CONTABIL || '|' || ESTOQUE_LANCADO || '|' || "
                                       "COALESCE(NF_SAIDA_DEVOLUCAO, 0) FROM NF_ENTRADA WHERE NUMERO = 7"))
                  .toString(),
              QStringLiteral("123.00|N|0"));
    exec(c, QStringLiteral("UPDATE NF_ENTRADA SET VALOR_CONTABIL = 99.99 WHERE NUMERO = 7"));
    EXPECT_EQ(dbvalue::toDecimal(scalar(c, QStringLiteral("SELECT VALOR_CONTABIL FROM NF_ENTRADA WHERE NUMERO = 7"))),
              Decimal::fromString(QStringLiteral("99.99")));
    EXPECT_EQ(scalar(c, QStringLiteral("SELECT TRANSACAO || '|' || CFOP || '|' || ALIQUOTA_ICMS FROM "
                                       "PARAMETRO_TRANSFERENCIA WHERE EMPRESA = 1"))
                  .toString(),
              QStringLiteral("4|5152|17.5000"));
}

} // namespace
