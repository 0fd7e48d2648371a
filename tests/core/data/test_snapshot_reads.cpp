// A run's reads in one read-only snapshot: a cursor read in packets and the
// statements beside it see the database as it stood when the snapshot
// started, whatever another workstation commits meanwhile; outside a
// snapshot a cursor keeps its own read-committed transaction.
#include "core/data/connection.h"
#include "core/data/query.h"
#include "core/data/snapshot_transaction.h"

#include "testdb.h"

#include <gtest/gtest.h>

namespace {

class SnapshotReads : public ::testing::Test
{
protected:
    void SetUp() override
    {
        db.conn().ExecuteDirect(QStringLiteral("CREATE TABLE LEITURA_TESTE (ID INTEGER NOT NULL PRIMARY KEY, V INTEGER)"));
        for (int i = 1; i <= 5; ++i)
            exec(db.conn(), QStringLiteral("INSERT INTO LEITURA_TESTE (ID, V) VALUES (%1, 10)").arg(i));
        outra.params() = db.params();
        outra.Open();
    }
    static void exec(Connection &c, const QString &sql)
    {
        Query q(&c);
        q.setSQL(sql);
        q.ExecSQL();
    }
    static long long soma(Connection &c)
    {
        Query q(&c);
        q.setSQL(QStringLiteral("SELECT COUNT(*) * 1000 + SUM(V) FROM LEITURA_TESTE"));
        q.Open();
        return dbvalue::toInt(q.rows().front().front());
    }
    // the cursor read to its end in packets of two, `entre` run after the first
    static std::vector<Row> ler(Connection &c, const std::function<void()> &entre)
    {
        Query q(&c);
        q.setSQL(QStringLiteral("SELECT ID, V FROM LEITURA_TESTE ORDER BY ID"));
        q.OpenCursor(2);
        std::vector<Row> linhas = q.takeRows();
        entre();
        while (q.HasMore())
            q.FetchMore(2, linhas);
        return linhas;
    }

    TestDatabase db;
    Connection outra;
};

TEST_F(SnapshotReads, CursorAndStatementsInOneSnapshotIgnoreWhatOthersCommit)
{
    Connection &c = db.conn();
    std::vector<Row> linhas;
    {
        TransacaoSomenteLeitura leitura(c);
        EXPECT_TRUE(EmTransacaoSomenteLeitura(c));
        linhas = ler(c, [&] {
            exec(outra, QStringLiteral("INSERT INTO LEITURA_TESTE (ID, V) VALUES (6, 10)"));
            exec(outra, QStringLiteral("UPDATE LEITURA_TESTE SET V = 99 WHERE ID = 5"));
        });
        // the summary beside the cursor agrees with it
        EXPECT_EQ(soma(c), 5050);
        EXPECT_TRUE(c.InTransaction()) << "the cursor leaves the snapshot to its owner";
        // and nothing may be written in it
        EXPECT_THROW(exec(c, QStringLiteral("UPDATE LEITURA_TESTE SET V = 1 WHERE ID = 1")), DbError);
    }
    ASSERT_EQ(linhas.size(), 5u);
    EXPECT_EQ(dbvalue::toInt(linhas[4][1]), 10);
    EXPECT_FALSE(c.InTransaction());
    EXPECT_FALSE(EmTransacaoSomenteLeitura(c));
    EXPECT_EQ(soma(c), 6000 + 40 + 99 + 10);
}

TEST_F(SnapshotReads, CursorOutsideASnapshotReadsWhatIsCommittedAndSurvivesTheCallersCommit)
{
    Connection &c = db.conn();
    std::vector<Row> linhas = ler(c, [&] {
        exec(outra, QStringLiteral("INSERT INTO LEITURA_TESTE (ID, V) VALUES (6, 10)"));
        // a transaction of the caller's beside the cursor ends without closing it
        c.StartTransaction();
        exec(c, QStringLiteral("UPDATE LEITURA_TESTE SET V = 11 WHERE ID = 1"));
        c.Commit();
        EXPECT_FALSE(EmTransacaoSomenteLeitura(c));
    });
    EXPECT_EQ(linhas.size(), 6u);
}

TEST_F(SnapshotReads, EndedSnapshotLeavesNoMarkForTheNextTransaction)
{
    Connection &c = db.conn();
    IniciarTransacaoSomenteLeitura(c);
    EXPECT_THROW(IniciarTransacaoSomenteLeitura(c), DbError);
    c.Commit();
    c.StartTransaction();
    EXPECT_FALSE(EmTransacaoSomenteLeitura(c));
    // a cursor in a transaction that may write keeps a transaction of its own
    std::vector<Row> linhas = ler(c, [] {});
    EXPECT_EQ(linhas.size(), 5u);
    exec(c, QStringLiteral("UPDATE LEITURA_TESTE SET V = 12 WHERE ID = 2"));
    c.Commit();
    EXPECT_EQ(soma(c), 5052);
}

} // namespace
