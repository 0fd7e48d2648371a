// The fiscal sequence's update on a database made by the earlier scripts:
// the certificate password's column takes a sealed text, a clear password
// stored before is removed (the register asks for it again) and a sealed
// one stays, the rest of each row as it was.
#include "core/data/query.h"
#include "core/data/schema.h"

#include "testdb.h"

#include <gtest/gtest.h>

namespace {

const QString kScript = QStringLiteral("50_sequencia_nf.sql");

QList<schema::Script> scripts(bool comEste)
{
    QList<schema::Script> r;
    for (const schema::Script &s : schema::scriptsEmbutidos())
        if (schema::ScriptAntes(s.nome, kScript) || (comEste && s.nome == kScript))
            r << s;
    return r;
}

TEST(SequenceMigration, ClearPasswordsGoSealedOnesStayAndTheColumnTakesASeal)
{
    TestDatabase copia;
    std::unique_ptr<Connection> anterior = copia.bancoAnterior(scripts(false));
    Connection &c = *anterior;
    auto exec = [&](const QString &sql) {
        Query q(&c);
        q.setSQL(sql);
        q.ExecSQL();
    };
    exec(QStringLiteral("INSERT INTO NF (EMPRESA, MODELO, SERIE, NUMERO, SENHA) VALUES (1, 36, '1', 120, 'clara123')"));
    exec(QStringLiteral("INSERT INTO NF (EMPRESA, MODELO, SERIE, NUMERO, SENHA) VALUES (2, 36, '2', 70, 'aesgcm$abc')"));
    exec(QStringLiteral("INSERT INTO NF (EMPRESA, MODELO, SERIE, NUMERO) VALUES (3, 36, '1', 5)"));

    const schema::Atualizacao feito = schema::atualizarEsquema(c, scripts(true), {});
    ASSERT_EQ(feito.aplicados, QStringList{kScript});
    c.clearMetadataCache();

    Query q(&c);
    q.setSQL(QStringLiteral("SELECT EMPRESA, NUMERO, SENHA FROM NF ORDER BY EMPRESA"));
    q.Open();
    ASSERT_EQ(q.rows().size(), 3u);
    EXPECT_TRUE(dbvalue::isNull(q.rows()[0][2]));
    EXPECT_EQ(dbvalue::toString(q.rows()[1][2]), QStringLiteral("aesgcm$abc"));
    EXPECT_TRUE(dbvalue::isNull(q.rows()[2][2]));
    EXPECT_EQ(dbvalue::toInt(q.rows()[0][1]), 120);
    exec(QStringLiteral("UPDATE NF SET SENHA = '%1' WHERE EMPRESA = 3").arg(QString(200, QLatin1Char('x'))));
}

} // namespace
