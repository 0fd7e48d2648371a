#include "expected_schema.h"

#include "core/config/new_database.h"
#include "core/data/query.h"

#include "testdb.h"

#include <gtest/gtest.h>

namespace {

QStringList names(Connection &c, const QString &sql)
{
    Query q(&c);
    q.setSQL(sql);
    q.Open();
    QStringList out;
    for (const Row &r : q.rows())
        out << r[0].toString().trimmed();
    return out;
}

TEST(Schema, NewDatabaseHasEveryTableAndGenerator)
{
    TestDatabase db;
    const QStringList tables = names(db.conn(), QStringLiteral("SELECT RDB$RELATION_NAME FROM RDB$RELATIONS WHERE RDB$SYSTEM_FLAG = 0"));
    for (const char *t : kExpectedTables)
        EXPECT_TRUE(tables.contains(QString::fromLatin1(t))) << t;
    const QStringList gens = names(db.conn(), QStringLiteral("SELECT RDB$GENERATOR_NAME FROM RDB$GENERATORS WHERE RDB$SYSTEM_FLAG = 0"));
    for (const char *g : kExpectedGenerators)
        EXPECT_TRUE(gens.contains(QString::fromLatin1(g))) << g;
}

TEST(Schema, NewDatabaseCanBeSignedInto)
{
    TestDatabase db;
    Query q(&db.conn());
    q.setSQL(QStringLiteral("SELECT RELEASE_DB, RELEASE_SYS FROM CONFIG WHERE CODIGO = 1"));
    q.Open();
    ASSERT_EQ(q.RecordCount(), 1);
    EXPECT_EQ(q.value(QStringLiteral("RELEASE_DB")).toString().trimmed(), QString::fromLatin1(NewDatabase::Release));
    EXPECT_EQ(q.value(QStringLiteral("RELEASE_SYS")).toString().trimmed(), QString::fromLatin1(NewDatabase::Release));

    q.setSQL(QStringLiteral("SELECT E.EMPRESA, U.USUARIO, U.SENHA FROM EMPRESA E JOIN USUARIO U ON U.EMPRESA = E.EMPRESA"));
    q.Open();
    ASSERT_EQ(q.RecordCount(), 1);
    const QString stored = q.value(QStringLiteral("SENHA")).toString();
    EXPECT_TRUE(stored.startsWith(QStringLiteral("pbkdf2-sha256$"))) << "password stored in the clear";
    EXPECT_FALSE(stored.contains(QStringLiteral("TESTE")));
}

TEST(Schema, ServerDateAndTimeProcedure)
{
    TestDatabase db;
    Query q(&db.conn());
    q.setSQL(QStringLiteral("SELECT DATA_ATUAL, HORA_ATUAL FROM SP_DATAHORA"));
    q.Open();
    ASSERT_EQ(q.RecordCount(), 1);
    EXPECT_EQ(q.value(QStringLiteral("DATA_ATUAL")).toDateTime().date(), QDate::currentDate());
    EXPECT_TRUE(q.value(QStringLiteral("HORA_ATUAL")).toTime().isValid());
}

} // namespace

namespace {

// the server stage must really go through the server, and the default run must not
TEST(Schema, EmbeddedOrServerAsConfigured)
{
    TestDatabase db;
    Query q(&db.conn());
    q.setSQL(QStringLiteral("SELECT MON$REMOTE_PROTOCOL FROM MON$ATTACHMENTS WHERE MON$ATTACHMENT_ID = CURRENT_CONNECTION"));
    q.Open();
    ASSERT_EQ(q.RecordCount(), 1);
    const QString protocol = q.value(QStringLiteral("MON$REMOTE_PROTOCOL")).toString().trimmed();
    if (TestDatabase::viaServer())
        EXPECT_TRUE(protocol.startsWith(QStringLiteral("TCP"))) << protocol.toStdString();
    else
        EXPECT_TRUE(protocol.isEmpty()) << protocol.toStdString();
}

} // namespace
