// Two workstations writing one row: an action that meets the other's
// transaction waits for it and runs again, whole, on what the other
// committed; a row held past the lock timeout is reported at once.
#include "core/data/conflict_retry.h"
#include "core/data/named_statement.h"
#include "core/data/connection.h"
#include "core/data/query.h"

#include "testdb.h"

#include <QThread>

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace {

class ConflictRetry : public ::testing::Test
{
protected:
    void SetUp() override
    {
        db.conn().ExecuteDirect(QStringLiteral("CREATE TABLE CONTADOR_TESTE (ID INTEGER NOT NULL PRIMARY KEY, N INTEGER)"));
        exec(db.conn(), QStringLiteral("INSERT INTO CONTADOR_TESTE (ID, N) VALUES (1, 10)"));
        outra.params() = db.params();
        outra.params().lockTimeout = 5;
        outra.Open();
    }

    static int exec(Connection &c, const QString &sql)
    {
        Query q(&c);
        q.setSQL(sql);
        return q.ExecSQL();
    }
    static int ler(Connection &c)
    {
        Query q(&c);
        q.setSQL(QStringLiteral("SELECT N FROM CONTADOR_TESTE WHERE ID = 1"));
        q.Open();
        return int(dbvalue::toInt(q.value(QStringLiteral("N"))));
    }

    // an action whose write depends on what it read: run again, it must read again
    static int somarUm(Connection &c, int &tentativas)
    {
        return RepetirEmConflito(c, [&] {
            ++tentativas;
            TransactionScope tx(c);
            const int lido = ler(c);
            Query q(&c);
            q.setSQL(QStringLiteral("UPDATE CONTADOR_TESTE SET N = :N WHERE ID = 1"));
            q.setParam(QStringLiteral("N"), lido + 1);
            q.ExecSQL();
            tx.commit();
            return lido + 1;
        });
    }

    TestDatabase db;
    Connection outra;
};

TEST_F(ConflictRetry, ActionMeetingAnotherTransactionRunsAgainOnWhatItCommitted)
{
    // the other workstation holds the row; this one reads 10 and waits
    outra.StartTransaction();
    exec(outra, QStringLiteral("UPDATE CONTADOR_TESTE SET N = N + 5 WHERE ID = 1"));
    int tentativas = 0;
    int escrito = 0;
    std::thread estacao([&] { escrito = somarUm(db.conn(), tentativas); });
    QThread::msleep(300);
    outra.Commit();
    estacao.join();
    // the first attempt's read (10) was stale: the second read 15
    EXPECT_EQ(tentativas, 2);
    EXPECT_EQ(escrito, 16);
    EXPECT_EQ(ler(db.conn()), 16);
}

TEST_F(ConflictRetry, StatementOfTheLockOrderWaitsInPlace)
{
    outra.StartTransaction();
    exec(outra, QStringLiteral("UPDATE CONTADOR_TESTE SET N = N + 5 WHERE ID = 1"));
    int alteradas = 0;
    std::thread estacao([&] {
        TransactionScope tx(db.conn());
        Query q(&db.conn());
        q.setSQL(QStringLiteral("UPDATE CONTADOR_TESTE SET N = N * 2 WHERE ID = 1"));
        alteradas = ExecutarAguardando(q);
        tx.commit();
    });
    QThread::msleep(300);
    outra.Commit();
    estacao.join();
    EXPECT_EQ(alteradas, 1);
    EXPECT_EQ(ler(db.conn()), 30); // (10 + 5) x 2: nothing of either is lost
}

TEST_F(ConflictRetry, LockHeldPastTheTimeoutIsReportedAfterOneAttempt)
{
    Connection curta;
    curta.params() = db.params();
    curta.params().lockTimeout = 2;
    curta.Open();
    outra.StartTransaction();
    exec(outra, QStringLiteral("UPDATE CONTADOR_TESTE SET N = 99 WHERE ID = 1"));
    int tentativas = 0;
    try {
        somarUm(curta, tentativas);
        ADD_FAILURE() << "the held row was written";
    } catch (const DbError &e) {
        EXPECT_EQ(e.kind(), DbError::Kind::LockConflict);
        EXPECT_FALSE(ConflitoRepetivel(e)) << e.message().toStdString();
    }
    EXPECT_EQ(tentativas, 1);
    outra.Rollback();
    EXPECT_EQ(ler(db.conn()), 10);

    // inside a transaction its owner holds, the action runs once and the
    // error goes to that owner
    outra.StartTransaction();
    exec(outra, QStringLiteral("UPDATE CONTADOR_TESTE SET N = 99 WHERE ID = 1"));
    tentativas = 0;
    curta.StartTransaction();
    EXPECT_THROW(somarUm(curta, tentativas), DbError);
    EXPECT_EQ(tentativas, 1);
    EXPECT_TRUE(curta.InTransaction());
    curta.Rollback();
    outra.Rollback();
}

} // namespace

namespace {

// A write waits for the station that holds its row and answers the rows its
// WHERE finds once that one has ended, run once: 0 for a row the other
// deleted, and for a row whose state, held in the WHERE, the other changed.
TEST_F(ConflictRetry, WriteAnswersNoRowOnlyForARowGoneOrChangedElsewhere)
{
    const long long antes = TentativasRepetidas();
    Query q(&db.conn());
    q.setSQL(QStringLiteral("UPDATE CONTADOR_TESTE SET N = :NOVO WHERE ID = :ID AND N = :LIDO"));
    q.setParam(QStringLiteral("NOVO"), 20);
    q.setParam(QStringLiteral("ID"), 1);
    q.setParam(QStringLiteral("LIDO"), 9);
    EXPECT_EQ(ExecutarAguardando(q), 0); // read as 9, but it is 10
    q.setParam(QStringLiteral("LIDO"), 10);
    EXPECT_EQ(ExecutarAguardando(q), 1);
    EXPECT_EQ(ler(db.conn()), 20);
    EXPECT_EQ(TentativasRepetidas(), antes);

    // the other station holds the row and commits a change of the state
    // read, or deletes it: this one waits and then finds no row
    const struct {
        const char *outra, *esta;
        int alteradas, n;
    } casos[] = {
        {"UPDATE CONTADOR_TESTE SET N = 21 WHERE ID = 1", "UPDATE CONTADOR_TESTE SET N = 30 WHERE ID = 1 AND N = :LIDO", 0, 21},
        {"UPDATE CONTADOR_TESTE SET N = N WHERE ID = 1", "UPDATE CONTADOR_TESTE SET N = 30 WHERE ID = 1 AND N = :LIDO", 1, 30},
        {"DELETE FROM CONTADOR_TESTE WHERE ID = 1", "UPDATE CONTADOR_TESTE SET N = 30 WHERE ID = 1 AND N = :LIDO", 0, -1},
        {"DELETE FROM CONTADOR_TESTE WHERE ID = 1", "DELETE FROM CONTADOR_TESTE WHERE ID = 1 AND N = :LIDO", 0, -1},
    };
    for (const auto &c : casos) {
        exec(db.conn(), QStringLiteral("UPDATE OR INSERT INTO CONTADOR_TESTE (ID, N) VALUES (1, (SELECT COALESCE(MAX(N), 40) "
                                       "FROM CONTADOR_TESTE WHERE ID = 1)) MATCHING (ID)"));
        const int lido = ler(db.conn());
        outra.StartTransaction();
        exec(outra, QString::fromLatin1(c.outra));
        int alteradas = -1;
        std::thread estacao([&] {
            Query esta(&db.conn());
            esta.setSQL(QString::fromLatin1(c.esta));
            esta.setParam(QStringLiteral("LIDO"), lido);
            try {
                TransactionScope tx(db.conn());
                alteradas = ExecutarAguardando(esta);
                tx.commit();
            } catch (const DbError &e) {
                ADD_FAILURE() << e.message().toStdString();
            }
        });
        QThread::msleep(300);
        outra.Commit();
        estacao.join();
        EXPECT_EQ(alteradas, c.alteradas) << c.outra << " / " << c.esta;
        Query n(&db.conn());
        n.setSQL(QStringLiteral("SELECT COALESCE(MAX(N), -1) AS N FROM CONTADOR_TESTE WHERE ID = 1"));
        n.Open();
        EXPECT_EQ(dbvalue::toInt(n.value(QStringLiteral("N"))), c.n) << c.outra << " / " << c.esta;
    }
}

// A statement on a row other stations write that answers no row is asked
// again a few times before "no row" stands: the engine has been seen to
// answer so while another station writes the row, the row still there. A
// sequence outside the transactions stands in for those moments here: the
// WHERE holds only from its third evaluation on.
TEST_F(ConflictRetry, ANoRowAnswerIsAskedAgainBeforeItStands)
{
    db.conn().ExecuteDirect(QStringLiteral("CREATE SEQUENCE G_VEZES_TESTE"));
    const long long antes = TentativasRepetidas();
    const struct {
        const char *sql;
        int apareceNa; // the evaluation from which the row is found
        int alteradas, n, vezes;
    } casos[] = {
        {"UPDATE CONTADOR_TESTE SET N = N + 1 WHERE ID = 1 AND GEN_ID(G_VEZES_TESTE, 1) >= :VEZ", 3, 1, 11, 3},
        {"UPDATE CONTADOR_TESTE SET N = N + 1 WHERE ID = 1 AND GEN_ID(G_VEZES_TESTE, 1) >= :VEZ", 4, 1, 12, 4},
        // a row that is not there keeps answering no row: four askings, then 0
        {"UPDATE CONTADOR_TESTE SET N = N + 1 WHERE ID = 1 AND GEN_ID(G_VEZES_TESTE, 1) >= :VEZ", 99, 0, 12, 4},
        {"UPDATE CONTADOR_TESTE SET N = N + 1 WHERE ID = 1 AND GEN_ID(G_VEZES_TESTE, 1) >= :VEZ "
         "RETURNING OLD.N", 2, 1, 13, 2},
    };
    for (const auto &c : casos) {
        db.conn().ExecuteDirect(QStringLiteral("ALTER SEQUENCE G_VEZES_TESTE RESTART WITH 0"));
        Query q(&db.conn());
        q.setSQL(QString::fromLatin1(c.sql));
        q.setParam(QStringLiteral("VEZ"), c.apareceNa);
        int alteradas = 0;
        if (QString::fromLatin1(c.sql).contains(QLatin1String("RETURNING"))) {
            AbrirAguardando(q);
            alteradas = q.RecordCount();
        } else {
            alteradas = ExecutarAguardando(q);
        }
        EXPECT_EQ(alteradas, c.alteradas) << c.apareceNa;
        EXPECT_EQ(ler(db.conn()), c.n) << c.apareceNa;
        Query vezes(&db.conn());
        vezes.setSQL(QStringLiteral("SELECT GEN_ID(G_VEZES_TESTE, 0) AS V FROM RDB$DATABASE"));
        vezes.Open();
        EXPECT_EQ(dbvalue::toInt(vezes.value(QStringLiteral("V"))), c.vezes) << c.apareceNa;
    }
    // asking again is not a meeting with another station
    EXPECT_EQ(TentativasRepetidas(), antes);
}

} // namespace

namespace {

// the lock of a row by its key: false for no such row; a row taken stays
// held until the transaction ends
TEST_F(ConflictRetry, RowLockTakesTheRowAndAnswersAMissingOne)
{
    using sql_nomeado::TravarLinha;
    TransactionScope tx(db.conn());
    EXPECT_FALSE(TravarLinha(db.conn(), "CONTADOR_TESTE", "N", "ID = :ID", {{"ID", 7}}));
    EXPECT_TRUE(TravarLinha(db.conn(), "CONTADOR_TESTE", "N", "ID = :ID", {{"ID", 1}}));
    Connection curta;
    curta.params() = db.params();
    curta.params().lockTimeout = 1;
    curta.Open();
    curta.StartTransaction();
    EXPECT_THROW(exec(curta, QStringLiteral("UPDATE CONTADOR_TESTE SET N = 99 WHERE ID = 1")), DbError);
    curta.Rollback();
    tx.commit();
    EXPECT_EQ(ler(db.conn()), 10);
}

} // namespace

namespace {

// Four stations, each unit a step that adds 1 and logs it, and a step that
// adds 1000 and is then refused, undone while the unit goes on and commits.
// A refused step that had met another station on the row rolls the whole
// unit back and the unit runs again: the row holds one 1 per logged step,
// never a 1000 or a lost 1. Every increment answers its row: with the
// stations waiting on each other no write ever answers "no row changed".
TEST(ConflictRetryStations, FourStationsWithSavepointsOnOneRowCountExactly)
{
    TestDatabase db;
    db.conn().ExecuteDirect(QStringLiteral("CREATE TABLE CONTADOR_TESTE (ID INTEGER NOT NULL PRIMARY KEY, N INTEGER)"));
    db.conn().ExecuteDirect(QStringLiteral("CREATE TABLE PASSO_TESTE (ESTACAO INTEGER NOT NULL, UNIDADE INTEGER NOT NULL, "
                                           "PRIMARY KEY (ESTACAO, UNIDADE))"));
    {
        Query q(&db.conn());
        q.setSQL(QStringLiteral("INSERT INTO CONTADOR_TESTE (ID, N) VALUES (1, 0)"));
        q.ExecSQL();
    }
    constexpr int kEstacoes = 4, kUnidades = 100;
    std::vector<QString> erros(kEstacoes);
    std::atomic<int> semLinha{0};
    std::vector<std::thread> estacoes;
    for (int e = 0; e < kEstacoes; ++e)
        estacoes.emplace_back([&, e] {
            Connection c;
            c.params() = db.params();
            c.Open();
            Repeticao r;
            r.tentativas = 200;
            try {
                for (int u = 0; u < kUnidades; ++u)
                    RepetirEmConflito(
                        c,
                        [&] {
                            TransactionScope tx(c);
                            {
                                SavepointScope passo(c);
                                Query soma(&c);
                                soma.setSQL(QStringLiteral("UPDATE CONTADOR_TESTE SET N = N + 1 WHERE ID = 1"));
                                if (ExecutarAguardando(soma) != 1)
                                    ++semLinha;
                                Query log(&c);
                                log.setSQL(QStringLiteral("INSERT INTO PASSO_TESTE (ESTACAO, UNIDADE) VALUES (:E, :U)"));
                                log.setParam(QStringLiteral("E"), e);
                                log.setParam(QStringLiteral("U"), u);
                                log.ExecSQL();
                                passo.release();
                            }
                            try {
                                SavepointScope recusado(c);
                                Query mil(&c);
                                mil.setSQL(QStringLiteral("UPDATE CONTADOR_TESTE SET N = N + 1000 WHERE ID = 1"));
                                if (ExecutarAguardando(mil) != 1)
                                    ++semLinha;
                                throw std::runtime_error("recusado");
                            } catch (const std::runtime_error &x) {
                                if (dynamic_cast<const DbError *>(&x))
                                    throw;
                            }
                            tx.commit();
                            return 0;
                        },
                        r);
            } catch (const std::exception &x) {
                erros[size_t(e)] = QString::fromUtf8(x.what());
            }
        });
    for (auto &t : estacoes)
        t.join();
    for (const QString &erro : erros)
        EXPECT_TRUE(erro.isEmpty()) << erro.toStdString();
    EXPECT_EQ(semLinha.load(), 0);
    Query q(&db.conn());
    q.setSQL(QStringLiteral("SELECT (SELECT N FROM CONTADOR_TESTE WHERE ID = 1), (SELECT COUNT(*) FROM PASSO_TESTE) "
                            "FROM RDB$DATABASE"));
    q.Open();
    EXPECT_EQ(dbvalue::toInt(q.rows().front()[0]), kEstacoes * kUnidades);
    EXPECT_EQ(dbvalue::toInt(q.rows().front()[1]), kEstacoes * kUnidades);
}

} // namespace
