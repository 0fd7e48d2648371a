// The purchase orders' update on a database made by the earlier scripts,
// with an order, its payable and a quotation already there: the rows stay
// and are found by the order number through the new indexes.
#include "core/data/query.h"
#include "core/data/schema.h"

#include "purchase_seed.h"
#include "migration_scripts.h"
#include "testdb.h"

#include <gtest/gtest.h>

namespace
{

const QString kScript = QStringLiteral("58_pedidos_compra.sql");

// With false the list stops short of kScript, with true it includes it, so the same helper builds
// the old database and then the update that adds just one script.
QList<schema::Script> scripts(bool comEste) { return ScriptsAte(kScript, comEste); }

TEST(PurchaseOrdersMigration, OldOrdersPayablesAndQuotationsStayAndAreIndexedByTheOrder)
{
    TestDatabase copia;
    const auto anterior = copia.bancoAnterior(scripts(false));
    // c only refers to the connection held by anterior, which must therefore stay in scope until
    // the last query.
    Connection &c = *anterior;

    using namespace compra_semente;
    // The rows go in before the update, so the script has to run over tables that already hold
    // data.
    cadastros(c);
    compra(c, 700);
    // The payable is number 5 and its order 700, so getting 5 back below shows the match came from
    // COMPRA.
    exec(c, QStringLiteral("INSERT INTO PAGAR (EMPRESA, PAGAR, FORNECEDOR, TITULO, PARCELAS, EMISSAO, TOTAL, PLANO, "
                           "ESPECIE, COMPRA, CENTROCUSTO, PLANO_CONTAS) VALUES (1, 5, 20, 'PD0000700', 0, '2026-12-01', "
                           "100, 1, 1, 700, 1, 300)"));
    exec(c, QStringLiteral("INSERT INTO COTACAO (EMPRESA, NUMERO, COMPRA, FORNECEDOR, PRAZO_ENTREGA, PRAZO_PAGAMENTO, "
                           "ESPECIE_PAGAMENTO, TRANSPORTADOR, USUARIO, TERMINAL, DATA) VALUES (1, 3, 700, 20, 10, 1, 1, "
                           "1, 'JOAO', 'CAIXA01', '2026-12-01')"));

    const schema::Atualizacao feito = schema::atualizarEsquema(c, scripts(true), {});
    // Exactly one script may be pending; otherwise the test stops, since the later checks would
    // prove nothing about this update.
    ASSERT_EQ(feito.aplicados, QStringList{kScript});
    c.clearMetadataCache();

    EXPECT_EQ(scalar(c, QStringLiteral("SELECT PAGAR FROM PAGAR WHERE EMPRESA = 1 AND COMPRA = 700")).toInt(), 5);
    EXPECT_EQ(scalar(c, QStringLiteral("SELECT NUMERO FROM COTACAO WHERE EMPRESA = 1 AND COMPRA = 700")).toInt(), 3);
    // Firebird lists each index once in RDB$INDICES, so a missing one counts 0 and its name is
    // printed.
    for (const char *indice : {"IDX_PAGAR_DA_COMPRA", "IDX_COTACAO_DA_COMPRA", "IDX_NF_ENTRADA_DA_COMPRA",
                               "IDX_TAREFA_DA_COMPRA"})
        EXPECT_EQ(scalar(c, QStringLiteral("SELECT COUNT(*) FROM RDB$INDICES WHERE RDB$INDEX_NAME = '%1'")
                                .arg(QString::fromLatin1(indice)))
                      .toInt(),
                  1)
            << indice;
}

} // namespace
