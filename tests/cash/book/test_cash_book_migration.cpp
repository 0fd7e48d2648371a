// The cash book's indexes on a database made by the earlier scripts with
// cash rows in it, repeated cheque numbers of old rows included: the update
// goes through, the rows stay and the day and cheque reads use the indexes.
#include "core/data/query.h"
#include "core/data/schema.h"

#include "testdb.h"

#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace {

const QString kScript = QStringLiteral("53_caixa_indices.sql");

QList<schema::Script> scripts(bool comEste)
{
    QList<schema::Script> r;
    for (const schema::Script &s : schema::scriptsEmbutidos())
        if (schema::ScriptAntes(s.nome, kScript) || (comEste && s.nome == kScript))
            r << s;
    return r;
}

TEST(CashBookMigration, IndexesGoOnOverOldRows)
{
    TestDatabase copia;
    Connection::Params p = copia.params();
    p.database.replace(copia.path(), QFileInfo(copia.path()).dir().filePath(QStringLiteral("anterior.fdb")));
    Connection::CreateDatabase(p);
    Connection c;
    c.params() = p;
    c.Open();
    schema::atualizarEsquema(c, scripts(false), {});
    c.clearMetadataCache();
    for (int n = 1; n <= 3; ++n) {
        Query q(&c);
        q.setSQL(QStringLiteral(
            "INSERT INTO CAIXA (NUMERO, EMPRESA, DATA, CONTA_CORRENTE, PLANO_CONTAS, HISTORICO, TIPO, CREDITO, DEBITO, "
            "CONCILIADO, CHEQUE, LACTO_USUARIO, LACTO_TERMINAL, LACTO_DATA, LACTO_HORA) VALUES (:N, 1, '2020-02-03', 7, "
            "0, 'ANTIGO', 'D', 0, 10, 'N', '41', 'U', 'T', '2020-02-03', '10:00:00')"));
        q.setParam(QStringLiteral("N"), n);
        q.ExecSQL();
    }
    const schema::Atualizacao feito = schema::atualizarEsquema(c, scripts(true), {});
    ASSERT_EQ(feito.aplicados, QStringList{kScript});
    c.clearMetadataCache();

    Query q(&c);
    q.setSQL(QStringLiteral("SELECT COUNT(*) FROM RDB$INDICES WHERE RDB$INDEX_NAME IN ('IDX_CAIXA_CONTA_DATA', "
                            "'IDX_CAIXA_CONTA_CHEQUE') AND RDB$RELATION_NAME = 'CAIXA'"));
    q.Open();
    EXPECT_EQ(dbvalue::toInt(q.rows().front().front()), 2);
    Query linhas(&c);
    linhas.setSQL(QStringLiteral("SELECT COUNT(*) FROM CAIXA WHERE CONTA_CORRENTE = 7 AND CHEQUE = '41'"));
    linhas.Open();
    EXPECT_EQ(dbvalue::toInt(linhas.rows().front().front()), 3);
}

} // namespace
