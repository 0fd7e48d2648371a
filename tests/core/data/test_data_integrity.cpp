// What keeps the data whole when two workstations and two companies share
// one database: whole keys, no lost updates, lock waits with an end, the
// change log kept until the caller's commit, empty and wall-clock dates,
// statement handles that never pile up, rows read as the grid needs them.
#include "core/data/clientdataset.h"
#include "core/data/connection.h"
#include "core/data/query.h"

#include "testdb.h"

#include <QElapsedTimer>
#include <QFile>

#include <gtest/gtest.h>

#include <ctime>

namespace {

struct Chain {
    Chain(Connection &c, const QString &sql, const QStringList &keys = {})
        : query(&c), provider(&query, UpdateMode::WhereKeyOnly), ds(&provider)
    {
        query.setSQL(sql);
        provider.keyFields = keys;
        ds.Name = QStringLiteral("DS");
    }
    Query query;
    DataSetProvider provider;
    ClientDataSet ds;
};

class DataIntegrity : public ::testing::Test
{
protected:
    TestDatabase db;

    QVariant single(const QString &sql, const QVariantList &params = {}, Connection *c = nullptr)
    {
        Query q(c ? c : &db.conn());
        q.setSQL(sql);
        for (int i = 0; i < params.size(); ++i)
            q.setParam(i, params[i]);
        q.Open();
        return q.rows().empty() ? QVariant() : q.rows().at(0).at(0);
    }

    int exec(const QString &sql, Connection *c = nullptr)
    {
        Query q(c ? c : &db.conn());
        q.setSQL(sql);
        return q.ExecSQL();
    }

    // a second workstation on the same database
    std::unique_ptr<Connection> other(int lockTimeout = 10)
    {
        auto c = std::make_unique<Connection>();
        c->params() = db.params();
        c->params().lockTimeout = lockTimeout;
        c->Open();
        return c;
    }

    void insertCity(int code, const QString &name) { db.insertCity(code, name); }
};

TEST_F(DataIntegrity, AKeyShortOfThePrimaryKeyIsRefusedBeforeAnythingIsWritten)
{
    exec(QStringLiteral("INSERT INTO PEDIDO (EMPRESA, PEDIDO, MARCA) VALUES (1, 7, 'UM')"));
    exec(QStringLiteral("INSERT INTO PEDIDO (EMPRESA, PEDIDO, MARCA) VALUES (2, 7, 'DOIS')"));

    // the key names PEDIDO alone: an update by it would reach company 2's order 7
    Chain c(db.conn(), QStringLiteral("select * from PEDIDO Where EMPRESA = :EMPRESA AND PEDIDO = :PEDIDO"), {QStringLiteral("PEDIDO")});
    c.query.setParam(0, 1);
    c.query.setParam(1, 7);
    c.ds.Open();
    c.ds.Edit();
    c.ds.FieldByName(QStringLiteral("MARCA")).setAsString(QStringLiteral("ALTERADO"));
    c.ds.Post();
    try {
        c.ds.ApplyUpdates(-1);
        FAIL() << "partial key accepted";
    } catch (const DbError &e) {
        EXPECT_EQ(e.kind(), DbError::Kind::Usage);
        EXPECT_TRUE(e.message().contains(QStringLiteral("EMPRESA"))) << e.message().toStdString();
    }
    EXPECT_EQ(single(QStringLiteral("SELECT COUNT(*) FROM PEDIDO WHERE MARCA = 'ALTERADO'")).toInt(), 0);

    // a dataset that does not read a key column cannot find its row either
    Chain noKey(db.conn(), QStringLiteral("select MARCA from PEDIDO Where EMPRESA = 1 AND PEDIDO = 7"));
    noKey.ds.Open();
    noKey.ds.Edit();
    noKey.ds.FieldByName(QStringLiteral("MARCA")).setAsString(QStringLiteral("ALTERADO"));
    noKey.ds.Post();
    EXPECT_THROW(noKey.ds.ApplyUpdates(-1), DbError);
    EXPECT_EQ(single(QStringLiteral("SELECT COUNT(*) FROM PEDIDO WHERE MARCA = 'ALTERADO'")).toInt(), 0);

    // the whole key writes the one row
    Chain whole(db.conn(), QStringLiteral("select * from PEDIDO Where EMPRESA = :EMPRESA AND PEDIDO = :PEDIDO"));
    whole.query.setParam(0, 1);
    whole.query.setParam(1, 7);
    whole.ds.Open();
    whole.ds.Edit();
    whole.ds.FieldByName(QStringLiteral("MARCA")).setAsString(QStringLiteral("ALTERADO"));
    whole.ds.Post();
    EXPECT_EQ(whole.ds.ApplyUpdates(-1), 0);
    EXPECT_EQ(single(QStringLiteral("SELECT MARCA FROM PEDIDO WHERE EMPRESA = 2 AND PEDIDO = 7")).toString(), QStringLiteral("DOIS"));
    EXPECT_EQ(single(QStringLiteral("SELECT MARCA FROM PEDIDO WHERE EMPRESA = 1 AND PEDIDO = 7")).toString(), QStringLiteral("ALTERADO"));
}

TEST_F(DataIntegrity, TheSecondOfTwoWorkstationsSavingOneRowIsRefused)
{
    insertCity(1, QStringLiteral("CURITIBA"));
    auto b = other();
    Chain first(db.conn(), QStringLiteral("select * from CIDADE Where CIDADE = :CIDADE"));
    Chain second(*b, QStringLiteral("select * from CIDADE Where CIDADE = :CIDADE"));
    for (Chain *c : {&first, &second}) {
        c->query.setParam(0, 1);
        c->ds.Open();
        c->ds.Edit();
    }
    first.ds.FieldByName(QStringLiteral("DESCRICAO")).setAsString(QStringLiteral("CURITIBA - A"));
    first.ds.Post();
    EXPECT_EQ(first.ds.ApplyUpdates(-1), 0);

    second.ds.FieldByName(QStringLiteral("DESCRICAO")).setAsString(QStringLiteral("CURITIBA - B"));
    second.ds.Post();
    QList<DbError> seen;
    second.ds.OnReconcileError = [&](ClientDataSet &, const DbError &e, UpdateKind, ReconcileAction &) { seen << e; };
    EXPECT_EQ(second.ds.ApplyUpdates(-1), 1);
    ASSERT_EQ(seen.size(), 1);
    EXPECT_EQ(seen[0].kind(), DbError::Kind::RecordChanged);
    EXPECT_TRUE(seen[0].message().contains(QStringLiteral("outro usuário"))) << seen[0].message().toStdString();
    EXPECT_EQ(second.ds.ChangeCount(), 1);
    EXPECT_EQ(single(QStringLiteral("SELECT DESCRICAO FROM CIDADE WHERE CIDADE = 1")).toString(), QStringLiteral("CURITIBA - A"));

    // a column the first did not touch is still the second's to change,
    // also from NULL (compared null-safe)
    second.ds.CancelUpdates();
    second.ds.Edit();
    second.ds.FieldByName(QStringLiteral("ANOTACAO")).setAsString(QStringLiteral("NOTA"));
    second.ds.Post();
    EXPECT_EQ(second.ds.ApplyUpdates(-1), 0);
    EXPECT_EQ(single(QStringLiteral("SELECT DESCRICAO || '/' || ANOTACAO FROM CIDADE WHERE CIDADE = 1")).toString(),
              QStringLiteral("CURITIBA - A/NOTA"));
}

TEST_F(DataIntegrity, ALockHeldByAnotherWorkstationEndsInALockConflictWithinTheWait)
{
    insertCity(1, QStringLiteral("CURITIBA"));
    auto b = other(3);
    db.conn().StartTransaction();
    exec(QStringLiteral("UPDATE CIDADE SET DESCRICAO = 'A' WHERE CIDADE = 1"));

    QElapsedTimer t;
    t.start();
    try {
        exec(QStringLiteral("UPDATE CIDADE SET DESCRICAO = 'B' WHERE CIDADE = 1"), b.get());
        FAIL() << "the second write did not wait for the lock";
    } catch (const DbError &e) {
        EXPECT_EQ(e.kind(), DbError::Kind::LockConflict) << e.message().toStdString();
    }
    // it waited (not "no wait") and gave up (not forever)
    EXPECT_GE(t.elapsed(), 1000);
    EXPECT_LT(t.elapsed(), 30000);
    db.conn().Commit();
    EXPECT_EQ(single(QStringLiteral("SELECT DESCRICAO FROM CIDADE WHERE CIDADE = 1"), {}, b.get()).toString(), QStringLiteral("A"));
}

TEST_F(DataIntegrity, TheCallersRollbackLeavesTheRowsPendingAndItsCommitKeepsThemSaved)
{
    insertCity(1, QStringLiteral("CURITIBA"));
    Chain c(db.conn(), QStringLiteral("select * from CIDADE order by CIDADE"));
    c.ds.Open();
    c.ds.Edit();
    c.ds.FieldByName(QStringLiteral("DESCRICAO")).setAsString(QStringLiteral("ALTERADA"));
    c.ds.Post();
    c.ds.Append();
    c.ds.FieldByName(QStringLiteral("CIDADE")).setAsInteger(2);
    c.ds.FieldByName(QStringLiteral("DESCRICAO")).setAsString(QStringLiteral("NOVA"));
    c.ds.FieldByName(QStringLiteral("UF")).setAsString(QStringLiteral("PR"));
    c.ds.FieldByName(QStringLiteral("CODIGO_MUNICIPIO")).setAsInteger(0);
    c.ds.Post();
    ASSERT_EQ(c.ds.ChangeCount(), 2);

    db.conn().StartTransaction();
    EXPECT_EQ(c.ds.ApplyUpdates(0), 0);
    db.conn().Rollback();
    EXPECT_EQ(single(QStringLiteral("SELECT COUNT(*) FROM CIDADE WHERE CIDADE = 2 OR DESCRICAO = 'ALTERADA'")).toInt(), 0);
    EXPECT_EQ(c.ds.ChangeCount(), 2);
    EXPECT_EQ(c.ds.RecordCount(), 2);
    ASSERT_TRUE(c.ds.Locate(QStringLiteral("CIDADE"), {1}));
    EXPECT_EQ(c.ds.FieldByName(QStringLiteral("DESCRICAO")).AsString(), QStringLiteral("ALTERADA"));

    // sent again, now committed: saved and no longer pending
    db.conn().StartTransaction();
    EXPECT_EQ(c.ds.ApplyUpdates(0), 0);
    db.conn().Commit();
    EXPECT_EQ(c.ds.ChangeCount(), 0);
    EXPECT_EQ(single(QStringLiteral("SELECT COUNT(*) FROM CIDADE WHERE CIDADE = 2 OR DESCRICAO = 'ALTERADA'")).toInt(), 2);
    // a later rollback of another transaction gives nothing back
    db.conn().StartTransaction();
    db.conn().Rollback();
    EXPECT_EQ(c.ds.ChangeCount(), 0);
}

TEST_F(DataIntegrity, EmptyDatesTimesAndTimestampsAreNull)
{
    insertCity(1, QStringLiteral("CURITIBA"));
    Query q(&db.conn());
    q.setSQL(QStringLiteral("UPDATE CIDADE SET DATA = :D, HORA = :H WHERE CIDADE = 1"));
    q.setParam(0, QDate());
    q.setParam(1, QTime());
    EXPECT_EQ(q.ExecSQL(), 1);
    EXPECT_EQ(single(QStringLiteral("SELECT COUNT(*) FROM CIDADE WHERE DATA IS NULL AND HORA IS NULL")).toInt(), 1);
    EXPECT_TRUE(single(QStringLiteral("SELECT CAST(:T AS TIMESTAMP) FROM RDB$DATABASE"), {QDateTime()}).isNull());

    // through a dataset: a cleared date is written as NULL, not as day 0
    exec(QStringLiteral("UPDATE CIDADE SET DATA = '2026-01-02' WHERE CIDADE = 1"));
    Chain c(db.conn(), QStringLiteral("select * from CIDADE Where CIDADE = :CIDADE"));
    c.query.setParam(0, 1);
    c.ds.Open();
    c.ds.Edit();
    c.ds.FieldByName(QStringLiteral("DATA")).setAsDate(QDate());
    c.ds.Post();
    EXPECT_EQ(c.ds.ApplyUpdates(-1), 0);
    EXPECT_EQ(single(QStringLiteral("SELECT COUNT(*) FROM CIDADE WHERE DATA IS NULL")).toInt(), 1);
}

TEST_F(DataIntegrity, TimestampsAreWallClockEvenInADaylightSavingGap)
{
    if (!QFile::exists(QStringLiteral("/usr/share/zoneinfo/America/Sao_Paulo")))
        GTEST_SKIP() << "no time zone data";
    const QByteArray saved = qgetenv("TZ");
    qputenv("TZ", "America/Sao_Paulo");
    tzset();
    struct Back {
        QByteArray tz;
        ~Back()
        {
            if (tz.isEmpty())
                qunsetenv("TZ");
            else
                qputenv("TZ", tz);
            tzset();
        }
    } back{saved};

    // 04/11/2018 00:30 did not exist on São Paulo's clocks (00:00 became 01:00)
    const QVariant read = single(QStringLiteral("SELECT CAST('2018-11-04 00:30:00' AS TIMESTAMP) FROM RDB$DATABASE"));
    const QDateTime t = read.toDateTime();
    ASSERT_TRUE(t.isValid());
    EXPECT_EQ(t.date(), QDate(2018, 11, 4));
    EXPECT_EQ(t.time(), QTime(0, 30));

    // written back as read, and as a local value of an ordinary day
    auto same = [&](const QVariant &v, const char *literal) {
        return single(QStringLiteral("SELECT COUNT(*) FROM RDB$DATABASE WHERE CAST(:T AS TIMESTAMP) = CAST(:L AS TIMESTAMP)"),
                      {v, QString::fromLatin1(literal)})
                   .toInt() == 1;
    };
    EXPECT_TRUE(same(read, "2018-11-04 00:30:00"));
    EXPECT_TRUE(same(QDateTime(QDate(2026, 7, 1), QTime(8, 15), Qt::LocalTime), "2026-07-01 08:15:00"));
}

TEST_F(DataIntegrity, UpdateReturningAnswersTheRowsItTouched)
{
    insertCity(1, QStringLiteral("CURITIBA"));
    Query q(&db.conn());
    q.setSQL(QStringLiteral("UPDATE CIDADE SET CODIGO_MUNICIPIO = CODIGO_MUNICIPIO + 1 WHERE CIDADE = :C RETURNING CODIGO_MUNICIPIO"));
    q.setParam(0, 1);
    EXPECT_EQ(q.ExecSQL(), 1);
    ASSERT_EQ(q.RecordCount(), 1);
    EXPECT_EQ(dbvalue::toInt(q.rows()[0][0]), 1);
    q.setParam(0, 99);
    EXPECT_EQ(q.ExecSQL(), 0);
    EXPECT_EQ(q.RecordCount(), 0);
    // a procedure keeps its output row
    q.setSQL(QStringLiteral("EXECUTE PROCEDURE SP_DATAHORA"));
    q.ExecSQL();
    EXPECT_EQ(q.RecordCount(), 1);
}

TEST_F(DataIntegrity, FailedPreparesAndBrokenFetchesLeaveNoHandleBehind)
{
    auto statements = [&] {
        return single(QStringLiteral("SELECT COUNT(*) FROM MON$STATEMENTS WHERE MON$ATTACHMENT_ID = CURRENT_CONNECTION")).toInt();
    };
    const int before = statements();
    Query bad(&db.conn());
    bad.setSQL(QStringLiteral("SELECT * FROM TABELA_QUE_NAO_EXISTE"));
    for (int i = 0; i < 10000; ++i)
        EXPECT_THROW(bad.Open(), DbError) << i;
    // a leak would leave 10,000 statements allocated on the attachment
    EXPECT_LE(statements(), before + 2);

    // an error on the third row: the cursor is closed, the query runs again
    for (int i = 1; i <= 5; ++i)
        insertCity(i, QStringLiteral("C%1").arg(i));
    Query q(&db.conn());
    q.setSQL(QStringLiteral("SELECT 10 / (CIDADE - CAST(:X AS INTEGER)) FROM CIDADE ORDER BY CIDADE"));
    q.setParam(0, 3);
    EXPECT_THROW(q.Open(), DbError);
    q.setParam(0, 100);
    EXPECT_NO_THROW(q.Open());
    EXPECT_EQ(q.RecordCount(), 5);
}

TEST_F(DataIntegrity, PacketsBringTheRowsAsTheyAreAskedFor)
{
    for (int i = 1; i <= 25; ++i)
        insertCity(i, QStringLiteral("CIDADE %1").arg(i, 2, 10, QLatin1Char('0')));
    Chain c(db.conn(), QStringLiteral("select * from CIDADE order by DESCRICAO"));
    c.ds.PacketRecords = 10;
    c.ds.Open();
    EXPECT_EQ(c.ds.RecordCount(), 10);
    EXPECT_TRUE(c.ds.HasMoreRecords());
    EXPECT_EQ(c.ds.GetNextPacket(), 10);
    EXPECT_EQ(c.ds.RecordCount(), 20);

    // the cursor reads committed rows in a transaction of its own: the
    // caller's commit does not end it
    db.conn().StartTransaction();
    exec(QStringLiteral("UPDATE CIDADE SET ANOTACAO = 'X' WHERE CIDADE = 1"));
    db.conn().Commit();
    EXPECT_EQ(c.ds.GetNextPacket(), 5);
    EXPECT_FALSE(c.ds.HasMoreRecords());
    EXPECT_EQ(c.ds.GetNextPacket(), 0);
    c.ds.Last();
    EXPECT_EQ(c.ds.FieldByName(QStringLiteral("DESCRICAO")).AsString(), QStringLiteral("CIDADE 25"));

    // Locate reaches rows not fetched yet; closing ends the cursor so the
    // connection can close
    c.ds.Close();
    c.ds.Open();
    EXPECT_EQ(c.ds.RecordCount(), 10);
    EXPECT_TRUE(c.ds.Locate(QStringLiteral("CIDADE"), {23}));
    EXPECT_EQ(c.ds.RecordCount(), 25);
    c.ds.Close();
    c.ds.Open();
    EXPECT_TRUE(c.ds.HasMoreRecords());
    db.conn().Close();
    EXPECT_FALSE(c.ds.HasMoreRecords());
}

} // namespace
