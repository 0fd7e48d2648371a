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

// An update that must reach its row runs again while it changed nothing and
// the row is there; "no such row" only when the row is not there.
TEST_F(ConflictRetry, UpdateThatMissedARowThatIsThereRunsAgain)
{
    Query q(&db.conn());
    q.setSQL(QStringLiteral("UPDATE CONTADOR_TESTE SET N = N + 1 WHERE ID = :ID AND N >= 11"));

    // missed once (the row did not match yet), reached on the next run
    int perguntas = 0;
    q.setParam(QStringLiteral("ID"), 1);
    EXPECT_EQ(ExecutarAguardandoLinha(q, [&] {
                  ++perguntas;
                  exec(db.conn(), QStringLiteral("UPDATE CONTADOR_TESTE SET N = 11 WHERE ID = 1"));
                  return true;
              }),
              1);
    EXPECT_EQ(perguntas, 1);
    EXPECT_EQ(ler(db.conn()), 12);

    // no such row: answered at once
    perguntas = 0;
    q.setParam(QStringLiteral("ID"), 2);
    EXPECT_EQ(ExecutarAguardandoLinha(q, [&] { return ++perguntas, false; }), 0);
    EXPECT_EQ(perguntas, 1);

    // a row that is there and never reached: told, not taken for a missing one
    exec(db.conn(), QStringLiteral("UPDATE CONTADOR_TESTE SET N = 0 WHERE ID = 1"));
    q.setParam(QStringLiteral("ID"), 1);
    try {
        ExecutarAguardandoLinha(q, [] { return true; }, 3);
        ADD_FAILURE() << "a row that is there was answered as missing";
    } catch (const DbError &e) {
        EXPECT_EQ(e.kind(), DbError::Kind::LockConflict);
        EXPECT_NE(e.message().indexOf(QStringLiteral("outra estação")), -1) << e.message().toStdString();
    }
    EXPECT_EQ(ler(db.conn()), 0);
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

// The check of whether a write's row is there is the write's own table and
// WHERE: subqueries, quoted texts and a RETURNING do not cut it short.
TEST(ConflictRetryCheck, SelectOfTheRowOfAWrite)
{
    const struct {
        const char *escrita, *consulta;
    } casos[] = {
        {"UPDATE PEDIDO SET SITUACAO = SITUACAO WHERE EMPRESA = :EMPRESA AND PEDIDO = :PEDIDO",
         "SELECT FIRST 1 1 FROM PEDIDO WHERE EMPRESA = :EMPRESA AND PEDIDO = :PEDIDO"},
        {"delete from CAIXA where NUMERO = :NUMERO and CONCILIADO = 'N'",
         "SELECT FIRST 1 1 FROM CAIXA WHERE NUMERO = :NUMERO and CONCILIADO = 'N'"},
        {"UPDATE PAGAR_PARCELA P SET OBS = 'WHERE (X' WHERE P.PAGAR IN (SELECT A.PAGAR FROM PAGAR A WHERE "
         "A.EMPRESA = :EMPRESA) AND P.PARCELA = :PARCELA",
         "SELECT FIRST 1 1 FROM PAGAR_PARCELA P WHERE P.PAGAR IN (SELECT A.PAGAR FROM PAGAR A WHERE "
         "A.EMPRESA = :EMPRESA) AND P.PARCELA = :PARCELA"},
        {"UPDATE CONTADOR SET N = (SELECT MAX(N) FROM X WHERE Y = 1) + 1 WHERE ID = :ID RETURNING N",
         "SELECT FIRST 1 1 FROM CONTADOR WHERE ID = :ID"},
        {"UPDATE T SET \"WHERE\" = :WHERE WHERE K = :K", "SELECT FIRST 1 1 FROM T WHERE K = :K"},
        {"UPDATE T SET N = 1", ""},
        {"SELECT N FROM T WHERE K = 1", ""},
        {"INSERT INTO T (K) VALUES (1)", ""},
    };
    for (const auto &c : casos)
        EXPECT_EQ(ConsultaDaLinhaDaEscrita(QString::fromUtf8(c.escrita)).toStdString(), c.consulta) << c.escrita;
}

// Without a check of its own, a write whose WHERE also holds the state read
// answers 0 at once for a row changed since, and its row when it is there.
TEST_F(ConflictRetry, WriteChecksItsOwnWhere)
{
    Query q(&db.conn());
    q.setSQL(QStringLiteral("UPDATE CONTADOR_TESTE SET N = :NOVO WHERE ID = :ID AND N = :LIDO"));
    q.setParam(QStringLiteral("NOVO"), 20);
    q.setParam(QStringLiteral("ID"), 1);
    q.setParam(QStringLiteral("LIDO"), 9);
    const long long antes = TentativasRepetidas();
    EXPECT_EQ(ExecutarAguardandoLinha(q), 0);
    EXPECT_EQ(TentativasRepetidas(), antes);
    q.setParam(QStringLiteral("LIDO"), 10);
    EXPECT_EQ(ExecutarAguardandoLinha(q), 1);
    EXPECT_EQ(ler(db.conn()), 20);

    // every row of a WHERE: a lock's rows still answer it, moved and deleted rows do not
    exec(db.conn(), QStringLiteral("INSERT INTO CONTADOR_TESTE (ID, N) VALUES (2, 20)"));
    exec(db.conn(), QStringLiteral("INSERT INTO CONTADOR_TESTE (ID, N) VALUES (3, 30)"));
    const struct {
        const char *escrita;
        int linhas;
    } todas[] = {
        {"UPDATE CONTADOR_TESTE SET N = N WHERE ID >= :DE", 3},
        {"UPDATE CONTADOR_TESTE SET N = NULL WHERE N >= :DE", 3},
        {"UPDATE CONTADOR_TESTE SET N = 0 WHERE ID > :DE + 10", 0},
        {"DELETE FROM CONTADOR_TESTE WHERE ID >= :DE + 1", 2},
    };
    for (const auto &t : todas) {
        Query w(&db.conn());
        w.setSQL(QString::fromLatin1(t.escrita));
        w.setParam(QStringLiteral("DE"), 1);
        EXPECT_EQ(ExecutarAguardandoTodas(w), t.linhas) << t.escrita;
    }
    EXPECT_EQ(TentativasRepetidas(), antes);

    Query semOnde(&db.conn());
    semOnde.setSQL(QStringLiteral("UPDATE CONTADOR_TESTE SET N = 0"));
    EXPECT_THROW(ExecutarAguardandoLinha(semOnde), std::logic_error);
}

} // namespace

namespace {

// Four stations, each unit a step that adds 1 and logs it, and a step that
// adds 1000 and is then refused, undone while the unit goes on and commits.
// A refused step that had met another station on the row rolls the whole
// unit back and the unit runs again: the row holds one 1 per logged step,
// never a 1000 or a lost 1.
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
                                ExecutarAguardando(soma);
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
                                ExecutarAguardando(mil);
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
    Query q(&db.conn());
    q.setSQL(QStringLiteral("SELECT (SELECT N FROM CONTADOR_TESTE WHERE ID = 1), (SELECT COUNT(*) FROM PASSO_TESTE) "
                            "FROM RDB$DATABASE"));
    q.Open();
    EXPECT_EQ(dbvalue::toInt(q.rows().front()[0]), kEstacoes * kUnidades);
    EXPECT_EQ(dbvalue::toInt(q.rows().front()[1]), kEstacoes * kUnidades);
}

} // namespace
