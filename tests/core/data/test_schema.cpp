#include "expected_schema.h"

#include "core/config/new_database.h"
#include "core/data/query.h"
#include "core/data/schema.h"

#include "testdb.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <cstdlib>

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

// The runner's record of what it applied: an older database brought up to
// date, an interrupted script resumed, a released script that changed, a
// database made before the record existed.
namespace {

using schema::Script;

// An empty database in the folder of a TestDatabase, reached the same way
// (file or server).
struct EmptyDatabase {
    TestDatabase copy;
    Connection conn;
    EmptyDatabase()
    {
        Connection::Params p = copy.params();
        p.database.replace(copy.path(), QFileInfo(copy.path()).dir().filePath(QStringLiteral("vazio.fdb")));
        Connection::CreateDatabase(p);
        conn.params() = p;
        conn.Open();
    }
};

// "name statements S/N" per recorded script, in name order
QStringList record(Connection &c)
{
    Query q(&c);
    q.setSQL(QStringLiteral("SELECT NOME, COMANDOS, CONCLUIDO FROM ESQUEMA_SCRIPT ORDER BY NOME"));
    q.Open();
    QStringList out;
    for (const Row &r : q.rows())
        out << QStringLiteral("%1 %2 %3").arg(r[0].toString()).arg(r[1].toInt()).arg(r[2].toString());
    return out;
}

QString single(Connection &c, const QString &sql)
{
    Query q(&c);
    q.setSQL(sql);
    q.Open();
    return q.IsEmpty() ? QString() : dbvalue::toString(q.rows()[0][0]).trimmed();
}

bool tableExists(Connection &c, const QString &table)
{
    return !c.columnsOf(table).isEmpty();
}

const Script kClientes{QStringLiteral("01_clientes.sql"),
                       QStringLiteral("-- customers\n"
                                      "CREATE TABLE T_CLIENTE (ID INTEGER NOT NULL PRIMARY KEY, NOME VARCHAR(20));\n"
                                      "INSERT INTO T_CLIENTE VALUES (1, 'Ana; Maria');\n")};
const Script kPedidos{QStringLiteral("02_pedidos.sql"),
                      QStringLiteral("CREATE TABLE T_PEDIDO (ID INTEGER NOT NULL PRIMARY KEY, CLIENTE INTEGER REFERENCES T_CLIENTE (ID));\n"
                                     "INSERT INTO T_PEDIDO VALUES (1, 1);\n")};
// a column added and filled in the same script: the DDL must be committed first
const Script kValores{QStringLiteral("03_valores.sql"),
                      QStringLiteral("ALTER TABLE T_PEDIDO ADD VALOR NUMERIC(15,2);\n"
                                     "UPDATE T_PEDIDO SET VALOR = 10;\n"
                                     "SET TERM ^ ;\n"
                                     "CREATE PROCEDURE SP_T_TOTAL RETURNS (TOTAL NUMERIC(15,2)) AS\n"
                                     "BEGIN SELECT SUM(VALOR) FROM T_PEDIDO INTO :TOTAL; SUSPEND; END^\n"
                                     "SET TERM ; ^\n")};

TEST(SchemaRecord, OlderDatabaseGetsOnlyTheNewScripts)
{
    EmptyDatabase db;
    Connection &c = db.conn;
    // given out of order: 02 needs the table of 01
    schema::Atualizacao first = schema::atualizarEsquema(c, {kPedidos, kClientes}, {});
    EXPECT_EQ(first.aplicados, (QStringList{kClientes.nome, kPedidos.nome}));
    EXPECT_TRUE(first.linhaDeBase.isEmpty());

    schema::Atualizacao second = schema::atualizarEsquema(c, {kClientes, kPedidos, kValores}, {});
    EXPECT_EQ(second.aplicados, QStringList{kValores.nome});
    EXPECT_EQ(record(c), (QStringList{QStringLiteral("01_clientes.sql 2 S"), QStringLiteral("02_pedidos.sql 2 S"),
                                      QStringLiteral("03_valores.sql 3 S")}));
    EXPECT_EQ(single(c, QStringLiteral("SELECT COUNT(*) FROM T_CLIENTE")), QStringLiteral("1")); // 01 not run again
    EXPECT_EQ(single(c, QStringLiteral("SELECT TOTAL FROM SP_T_TOTAL")), QStringLiteral("10.00"));
    EXPECT_EQ(single(c, QStringLiteral("SELECT CHECKSUM FROM ESQUEMA_SCRIPT WHERE NOME = '03_valores.sql'")),
              QString::fromLatin1(QCryptographicHash::hash(kValores.texto.toUtf8(), QCryptographicHash::Sha256).toHex()));
    Query at(&c);
    at.setSQL(QStringLiteral("SELECT APLICADO_EM FROM ESQUEMA_SCRIPT WHERE NOME = '03_valores.sql'"));
    at.Open();
    const QDateTime when = dbvalue::toDateTime(at.value(QStringLiteral("APLICADO_EM")));
    EXPECT_LT(std::abs(when.secsTo(QDateTime::currentDateTime())), 600) << when.toString(Qt::ISODate).toStdString();

    EXPECT_TRUE(schema::atualizarEsquema(c, {kClientes, kPedidos, kValores}, {}).aplicados.isEmpty());
}

TEST(SchemaRecord, ScriptsRunByTheNumberTheirNameStartsWith)
{
    // a three-digit number comes after every two-digit one, and a script
    // numbered after the record began is never taken for the baseline
    EXPECT_TRUE(schema::ScriptAntes(QStringLiteral("99_b.sql"), QStringLiteral("100_a.sql")));
    EXPECT_TRUE(schema::ScriptAntes(QStringLiteral("13_edocs.sql"), QStringLiteral("100_a.sql")));
    EXPECT_FALSE(schema::ScriptAntes(QStringLiteral("100_a.sql"), QStringLiteral("15_production.sql")));
    EXPECT_TRUE(schema::ScriptAntes(QStringLiteral("07_a.sql"), QStringLiteral("07_b.sql")));
    const QList<Script> todos = schema::scriptsEmbutidos();
    for (qsizetype i = 1; i < todos.size(); ++i)
        EXPECT_TRUE(schema::ScriptAntes(todos[i - 1].nome, todos[i].nome)) << todos[i].nome.toStdString();
    for (const QString &n : schema::scriptsDaLinhaDeBase())
        EXPECT_FALSE(schema::ScriptAntes(QStringLiteral("15_production.sql"), n)) << n.toStdString();
    EXPECT_TRUE(schema::scriptsDaLinhaDeBase().contains(QStringLiteral("15_production.sql")));
    EXPECT_FALSE(schema::scriptsDaLinhaDeBase().contains(QStringLiteral("110_pedido_consultas.sql")));

    EmptyDatabase db;
    const Script dez{QStringLiteral("10_base.sql"), QStringLiteral("CREATE TABLE T_BASE (A INTEGER);\n")};
    const Script cem{QStringLiteral("100_coluna.sql"), QStringLiteral("ALTER TABLE T_BASE ADD B INTEGER;\n")};
    EXPECT_EQ(schema::atualizarEsquema(db.conn, {cem, dez}, {}).aplicados, (QStringList{dez.nome, cem.nome}));
}

TEST(SchemaRecord, InterruptedScriptResumesFromTheFailedGroup)
{
    // statements: 1 DDL | 2, 3 DML | 4 DDL | 5 DML
    const QString text = QStringLiteral("CREATE TABLE T_NOTA (ID INTEGER NOT NULL PRIMARY KEY, SERIE VARCHAR(3));\n"
                                        "INSERT INTO T_NOTA VALUES (1, '1');\n"
                                        "INSERT INTO T_NOTA VALUES (2, %1);\n"
                                        "CREATE UNIQUE INDEX UQ_T_NOTA ON T_NOTA (%2);\n"
                                        "INSERT INTO T_NOTA VALUES (3, '3');\n");
    const QString goodValue = QStringLiteral("'1'"), goodIndex = QStringLiteral("ID, SERIE");
    struct Case {
        const char *what;
        QString value, index;
        int failedStatement;
        const char *recordAfterFailure;
        int rowsAfterFailure;
    };
    const Case cases[] = {
        // the INSERT before the failure is rolled back with its group
        {"DML after DDL fails", QStringLiteral("'LONGA'"), goodIndex, 3, "01_notas.sql 1 N", 0},
        // the index only fails when committed (duplicate SERIE): the DML group before it stays
        {"DDL fails at commit", goodValue, QStringLiteral("SERIE"), 4, "01_notas.sql 3 N", 2},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.what);
        EmptyDatabase db;
        Connection &c = db.conn;
        const Script broken{QStringLiteral("01_notas.sql"), text.arg(k.value, k.index)};
        const Script fixed{broken.nome, text.arg(goodValue, goodIndex)};
        try {
            schema::atualizarEsquema(c, {broken}, {});
            ADD_FAILURE() << "the broken script ran";
        } catch (const DbError &e) {
            EXPECT_TRUE(e.message().startsWith(QStringLiteral("Script 01_notas.sql, comando %1:").arg(k.failedStatement)))
                << e.message().toStdString();
        }
        EXPECT_FALSE(c.InTransaction());
        EXPECT_EQ(record(c), QStringList{QString::fromLatin1(k.recordAfterFailure)});
        EXPECT_EQ(single(c, QStringLiteral("SELECT COUNT(*) FROM T_NOTA")), QString::number(k.rowsAfterFailure));

        // what was applied must still be what the script says
        Script applyPartChanged = fixed;
        applyPartChanged.texto.replace(QStringLiteral("VARCHAR(3)"), QStringLiteral("VARCHAR(4)"));
        EXPECT_THROW(schema::atualizarEsquema(c, {applyPartChanged}, {}), DbError);

        EXPECT_EQ(schema::atualizarEsquema(c, {fixed}, {}).aplicados, QStringList{fixed.nome});
        EXPECT_EQ(record(c), QStringList{QStringLiteral("01_notas.sql 5 S")});
        EXPECT_EQ(single(c, QStringLiteral("SELECT LIST(ID, ',') FROM (SELECT ID FROM T_NOTA ORDER BY ID)")), QStringLiteral("1,2,3"));
        EXPECT_EQ(single(c, QStringLiteral("SELECT COUNT(*) FROM RDB$INDICES WHERE RDB$INDEX_NAME = 'UQ_T_NOTA'")), QStringLiteral("1"));
    }
}

// a failure to write the progress undoes the statement it would have counted,
// so the next run does not meet a table that is already there
TEST(SchemaRecord, ProgressCommitsWithTheStatementsItCounts)
{
    EmptyDatabase db;
    Connection &c = db.conn;
    const Script trap{QStringLiteral("00_falha.sql"),
                      QStringLiteral("CREATE TABLE T_FALHA (ATIVA CHAR(1));\n"
                                     "INSERT INTO T_FALHA VALUES ('S');\n"
                                     "CREATE EXCEPTION E_FALHA 'progresso recusado';\n"
                                     "SET TERM ^ ;\n"
                                     "CREATE TRIGGER TG_FALHA FOR ESQUEMA_SCRIPT BEFORE INSERT OR UPDATE AS BEGIN\n"
                                     "  IF (NEW.NOME = '01_y.sql' AND EXISTS (SELECT 1 FROM T_FALHA WHERE ATIVA = 'S')) THEN EXCEPTION E_FALHA;\n"
                                     "END^\n"
                                     "SET TERM ; ^\n")};
    const Script script{QStringLiteral("01_y.sql"), QStringLiteral("CREATE TABLE T_Y (ID INTEGER);\nINSERT INTO T_Y VALUES (1);\n")};
    EXPECT_THROW(schema::atualizarEsquema(c, {trap, script}, {}), DbError);
    EXPECT_FALSE(tableExists(c, QStringLiteral("T_Y")));
    EXPECT_EQ(record(c), QStringList{QStringLiteral("00_falha.sql 4 S")});

    c.ExecuteDirect(QStringLiteral("UPDATE T_FALHA SET ATIVA = 'N'"));
    EXPECT_EQ(schema::atualizarEsquema(c, {trap, script}, {}).aplicados, QStringList{script.nome});
    EXPECT_EQ(single(c, QStringLiteral("SELECT COUNT(*) FROM T_Y")), QStringLiteral("1"));
}

TEST(SchemaRecord, ReleasedScriptThatChangedIsRefused)
{
    EmptyDatabase db;
    Connection &c = db.conn;
    schema::atualizarEsquema(c, {kClientes}, {});
    struct Case {
        const char *what;
        QString text;
        bool refused;
    };
    QString crlf = kClientes.texto;
    crlf.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
    const Case cases[] = {
        {"a value changed", QString(kClientes.texto).replace(QStringLiteral("'Ana; Maria'"), QStringLiteral("'Ana'")), true},
        {"only a comment added", kClientes.texto + QStringLiteral("-- revisado\n"), true},
        {"only the line endings differ", crlf, false},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.what);
        const Script changed{kClientes.nome, k.text};
        if (k.refused) {
            try {
                schema::atualizarEsquema(c, {changed, kPedidos}, {});
                ADD_FAILURE() << "a changed script was accepted";
            } catch (const DbError &e) {
                EXPECT_TRUE(e.message().contains(QStringLiteral("O script 01_clientes.sql já foi aplicado"))) << e.message().toStdString();
            }
            EXPECT_FALSE(tableExists(c, QStringLiteral("T_PEDIDO"))) << "a later script ran before the refusal";
        } else {
            EXPECT_EQ(schema::atualizarEsquema(c, {changed, kPedidos}, {}).aplicados, QStringList{kPedidos.nome});
        }
    }
    EXPECT_EQ(single(c, QStringLiteral("SELECT COUNT(*) FROM T_CLIENTE")), QStringLiteral("1"));
}

TEST(SchemaRecord, DatabaseMadeBeforeTheRecordIsRecordedNotRunAgain)
{
    const QStringList baseline = schema::scriptsDaLinhaDeBase();
    ASSERT_EQ(baseline.size(), 15);
    EXPECT_EQ(baseline.front(), QStringLiteral("01_core.sql"));
    EXPECT_EQ(baseline.back(), QStringLiteral("15_production.sql"));

    // the scripts such a database was made with, and one newer
    QList<Script> withNewScript;
    for (const Script &s : schema::scriptsEmbutidos())
        if (baseline.contains(s.nome))
            withNewScript.push_back(s);
    withNewScript.push_back({QStringLiteral("99_teste.sql"), QStringLiteral("CREATE TABLE T_NOVA (ID INTEGER);")});

    // the record lost or never there; or made but empty (stopped right after creating it)
    for (const char *forget : {"DROP TABLE ESQUEMA_SCRIPT", "DELETE FROM ESQUEMA_SCRIPT"}) {
        SCOPED_TRACE(forget);
        TestDatabase db;
        Connection &c = db.conn();
        // the template was made by the runner: nothing to do
        schema::Atualizacao none = schema::atualizarEsquema(c);
        EXPECT_TRUE(none.aplicados.isEmpty());
        EXPECT_TRUE(none.linhaDeBase.isEmpty());
        EXPECT_EQ(record(c).size(), schema::scriptsEmbutidos().size());

        c.ExecuteDirect(QString::fromLatin1(forget));
        c.clearMetadataCache();
        schema::Atualizacao feito = schema::atualizarEsquema(c, withNewScript, baseline);
        EXPECT_EQ(feito.linhaDeBase, baseline);
        EXPECT_EQ(feito.aplicados, QStringList{QStringLiteral("99_teste.sql")});
        EXPECT_EQ(record(c).size(), baseline.size() + 1);
        EXPECT_EQ(single(c, QStringLiteral("SELECT COUNT(*) FROM ESQUEMA_SCRIPT WHERE CONCLUIDO = 'S'")), QString::number(baseline.size() + 1));
        EXPECT_EQ(single(c, QStringLiteral("SELECT COUNT(*) FROM USUARIO")), QStringLiteral("1")); // the data is still there
        // and the recorded texts are the program's
        EXPECT_TRUE(schema::atualizarEsquema(c, withNewScript, baseline).aplicados.isEmpty());
    }
}

} // namespace

namespace {

TEST(Schema, NewDatabaseHasTheSearchIndexes)
{
    TestDatabase db;
    Query q(&db.conn());
    q.setSQL(QStringLiteral("SELECT TRIM(I.RDB$INDEX_NAME), TRIM(I.RDB$RELATION_NAME), TRIM(S.RDB$FIELD_NAME) "
                            "FROM RDB$INDICES I JOIN RDB$INDEX_SEGMENTS S ON S.RDB$INDEX_NAME = I.RDB$INDEX_NAME "
                            "WHERE I.RDB$SYSTEM_FLAG = 0 ORDER BY I.RDB$INDEX_NAME, S.RDB$FIELD_POSITION"));
    q.Open();
    QHash<QString, QString> found; // index -> "TABLE:COL1,COL2"
    for (const Row &r : q.rows()) {
        QString &v = found[r[0].toString()];
        v += v.isEmpty() ? r[1].toString() + QLatin1Char(':') + r[2].toString() : QLatin1Char(',') + r[2].toString();
    }
    for (const ExpectedIndex &e : kExpectedIndexes)
        EXPECT_EQ(found.value(QString::fromLatin1(e.name)).toStdString(), std::string(e.table) + ':' + e.columns) << e.name;
}

} // namespace
