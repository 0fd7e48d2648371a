// Parameter parsing, table detection and script splitting: the places where a
// quote or a colon inside a literal could change what reaches the server.
#include "core/data/firebird_api.h"
#include "core/data/query.h"
#include "core/data/schema.h"

#include <gtest/gtest.h>

TEST(SqlText, NamedParametersBecomeMarkersOutsideLiterals)
{
    QStringList names;
    QList<int> slotMap;
    const QString out = Query::positionalText(
        QStringLiteral("select * from T where A = :A and B = ':NOT' and C = :b -- :X\n and D = :a /* :Y */"), &names, &slotMap);
    EXPECT_EQ(out, QStringLiteral("select * from T where A = ? and B = ':NOT' and C = ? -- :X\n and D = ? /* :Y */"));
    EXPECT_EQ(names, (QStringList{QStringLiteral("A"), QStringLiteral("b")}));
    EXPECT_EQ(slotMap, (QList<int>{0, 1, 0})); // :a is :A again, same value
}

TEST(SqlText, AnExecuteBlockBindsItsParameterListAndLeavesItsBodysVariables)
{
    QStringList names;
    QList<int> slotMap;
    const QString out = Query::positionalText(
        QStringLiteral("execute block (V INTEGER = :V, \"AS\" VARCHAR(5) = :T) returns (N INTEGER) as "
                       "begin insert into T (A, B) values (:V, ':X') returning A into :N; suspend; end"),
        &names, &slotMap);
    EXPECT_EQ(out, QStringLiteral("execute block (V INTEGER = ?, \"AS\" VARCHAR(5) = ?) returns (N INTEGER) as "
                                  "begin insert into T (A, B) values (:V, ':X') returning A into :N; suspend; end"));
    EXPECT_EQ(names, (QStringList{QStringLiteral("V"), QStringLiteral("T")}));
    // any other statement's "as" changes nothing
    names.clear();
    slotMap.clear();
    EXPECT_EQ(Query::positionalText(QStringLiteral("select cast(:A as integer) as X, :B from RDB$DATABASE"), &names,
                                    &slotMap),
              QStringLiteral("select cast(? as integer) as X, ? from RDB$DATABASE"));
}

TEST(SqlText, TableOfSelect)
{
    EXPECT_EQ(Query::tableOfSelect(QStringLiteral("select * from CLIENTE Where CLIENTE = :CLIENTE")), QStringLiteral("CLIENTE"));
    EXPECT_EQ(Query::tableOfSelect(QStringLiteral("SELECT A, (SELECT MAX(X) FROM B) FROM pedido_item P")), QStringLiteral("PEDIDO_ITEM"));
    EXPECT_EQ(Query::tableOfSelect(QStringLiteral("select 'from X' from Y")), QStringLiteral("Y"));
}

TEST(SqlText, ScriptSplitHonoursSetTermAndLiterals)
{
    const QString script = QStringLiteral(
        "-- comment; with a semicolon\n"
        "CREATE TABLE A (X VARCHAR(10) DEFAULT ';');\n"
        "SET TERM ^ ;\n"
        "CREATE PROCEDURE P AS DECLARE V INTEGER; BEGIN V = 1; END^\n"
        "SET TERM ; ^\n"
        "CREATE GENERATOR G;");
    const QStringList s = schema::splitStatements(script);
    ASSERT_EQ(s.size(), 3);
    EXPECT_EQ(s[0], QStringLiteral("CREATE TABLE A (X VARCHAR(10) DEFAULT ';')"));
    EXPECT_EQ(s[1], QStringLiteral("CREATE PROCEDURE P AS DECLARE V INTEGER; BEGIN V = 1; END"));
    EXPECT_EQ(s[2], QStringLiteral("CREATE GENERATOR G"));
}

TEST(SqlText, ErrorKindsFromTheStatusVector)
{
    struct Case {
        ISC_STATUS code;
        DbError::Kind kind;
    };
    const Case cases[] = {{isc_network_error, DbError::Kind::ConnectionLost},
                          {isc_lost_db_connection, DbError::Kind::ConnectionLost},
                          {isc_att_shutdown, DbError::Kind::ConnectionLost},
                          {isc_unique_key_violation, DbError::Kind::UniqueKey},
                          {isc_foreign_key, DbError::Kind::ForeignKey},
                          {isc_deadlock, DbError::Kind::LockConflict},
                          {isc_login, DbError::Kind::Login}};
    for (const Case &c : cases) {
        const ISC_STATUS status[] = {isc_arg_gds, c.code, isc_arg_end};
        DbError e = fbapi::makeError(status);
        EXPECT_EQ(e.kind(), c.kind) << c.code;
        EXPECT_EQ(e.isConnectionLost(), c.kind == DbError::Kind::ConnectionLost);
        EXPECT_FALSE(e.message().isEmpty());
    }
}
