// The import's look-up indexes on a database made by the earlier scripts,
// with outbound invoices already there (two typed with the same key, one
// without): the update goes through and the rows stay.
#include "core/data/query.h"
#include "core/data/schema.h"

#include "migration_scripts.h"
#include "testdb.h"

#include <gtest/gtest.h>

namespace
{

// Builds a database from the scripts that come before this one, fills it with rows the new indexes
// must cover, then runs the update and checks that the rows and indexes are there. The same script
// list is asked for twice, first without and then with this script, so the update has exactly one
// step left to apply.
const QString kScript = QStringLiteral("61_importacao_xml.sql");

QList<schema::Script> scripts(bool comEste) { return ScriptsAte(kScript, comEste); }

void exec(Connection &c, const QString &sql)
{
    Query q(&c);
    q.setSQL(sql);
    q.ExecSQL();
}

// Gives the first column of the first row, or an invalid QVariant when the query finds nothing.
QVariant um(Connection &c, const QString &sql)
{
    Query q(&c);
    q.setSQL(sql);
    q.Open();
    return q.rows().empty() ? QVariant() : q.rows().front().front();
}

TEST(XmlImportMigration, IndexesComeOverOldInvoices)
{
    TestDatabase copia;
    auto c = copia.bancoAnterior(scripts(false));
    // Invoices 1 and 2 get the same key and invoice 3 gets NULL, so a unique index on the key
    // would fail here.
    for (int n = 1; n <= 3; ++n)
        exec(*c, QStringLiteral("INSERT INTO NF_SAIDA (EMPRESA, NUMERO, TRANSACAO, NF, SITUACAO_DOCUMENTO, MODELO, EMISSAO, "
                                "ROMANEIO, CLIENTE, FORMAPGTO, TRANSPORTADOR, FRETE_TIPO, LACTO_USUARIO, LACTO_TERMINAL, "
                                "LACTO_DATA, LACTO_HORA, CHAVE) VALUES (1, %1, 1, 10, 0, 1, '2026-01-01', 0, 1, 1, 1, '1', "
                                "'A', 'B', '2026-01-01', '10:00', %2)")
                     .arg(n)
                     .arg(n < 3 ? QStringLiteral("'35261222333444000190550010000010011000010011'") : QStringLiteral("NULL")));
    exec(*c, QStringLiteral("INSERT INTO MUNICIPIO (CODIGO, IBGE, MUNICIPIO, ESTADO) VALUES (1, 3550308, 'SAO PAULO', 35)"));
    const schema::Atualizacao feito = schema::atualizarEsquema(*c, scripts(true), {});
    // Exactly one applied script also means the earlier ones were recognised as done and not run
    // again.
    ASSERT_EQ(feito.aplicados, QStringList{kScript});
    c->clearMetadataCache();
    EXPECT_EQ(dbvalue::toInt(um(*c, QStringLiteral("SELECT COUNT(*) FROM NF_SAIDA"))), 3);
    // Three names are listed and three must be found, so a single missing index fails the test.
    EXPECT_EQ(dbvalue::toInt(um(*c, QStringLiteral("SELECT COUNT(*) FROM RDB$INDICES WHERE RDB$INDEX_NAME IN "
                                                   "('IDX_NF_SAIDA_CHAVE', 'IDX_MUNICIPIO_IBGE', 'IDX_CIDADE_MUNICIPIO')"))),
              3);
    EXPECT_EQ(dbvalue::toInt(um(*c, QStringLiteral("SELECT COUNT(*) FROM NF_SAIDA WHERE EMPRESA = 1 AND CHAVE = "
                                                   "'35261222333444000190550010000010011000010011'"))),
              2);
}

} // namespace
