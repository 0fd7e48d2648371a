// The data layer against a real database: what the register forms rely on
// when they load a row, change it and write it back.
#include "core/data/clientdataset.h"
#include "core/data/connection.h"
#include "core/data/datasource.h"
#include "core/data/query.h"

#include "testdb.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <thread>

namespace {

class DataLayer : public ::testing::Test
{
protected:
    TestDatabase db;

    int count(const QString &sql, const QVariantList &params = {})
    {
        Query q(&db.conn());
        q.setSQL(sql);
        for (int i = 0; i < params.size(); ++i)
            q.setParam(i, params[i]);
        q.Open();
        return int(dbvalue::toInt(q.rows().at(0).at(0)));
    }

    void insertCity(int code, const QString &name) { db.insertCity(code, name); }
};

struct Chain {
    explicit Chain(Connection &c, const QString &sql, UpdateMode mode = UpdateMode::WhereKeyOnly)
        : query(&c), provider(&query, mode), ds(&provider)
    {
        query.setSQL(sql);
        ds.Name = QStringLiteral("DS");
    }
    Query query;
    DataSetProvider provider;
    ClientDataSet ds;
};

TEST_F(DataLayer, InsertAlterDeleteByKey)
{
    Chain c(db.conn(), QStringLiteral("select * from CIDADE Where CIDADE = :CIDADE"));
    c.query.setParam(0, 10);
    c.ds.Open();
    EXPECT_TRUE(c.ds.IsEmpty());
    EXPECT_TRUE(c.ds.FieldByName(QStringLiteral("DESCRICAO")).IsNull());

    c.ds.Append();
    EXPECT_EQ(c.ds.State(), DataSetState::Insert);
    c.ds.FieldByName(QStringLiteral("CIDADE")).setAsInteger(10);
    c.ds.FieldByName(QStringLiteral("DESCRICAO")).setAsString(QStringLiteral("CURITIBA"));
    c.ds.FieldByName(QStringLiteral("UF")).setAsString(QStringLiteral("PR"));
    c.ds.FieldByName(QStringLiteral("CODIGO_MUNICIPIO")).setAsInteger(4106902);
    c.ds.FieldByName(QStringLiteral("VLR_PROTESTO")).setAsString(QStringLiteral("12,34"));
    c.ds.Post();
    EXPECT_EQ(c.ds.ChangeCount(), 1);
    EXPECT_EQ(c.ds.ApplyUpdates(-1), 0);
    EXPECT_EQ(c.ds.ChangeCount(), 0);
    EXPECT_EQ(count(QStringLiteral("select count(*) from CIDADE where CIDADE = 10 and VLR_PROTESTO = 12.34")), 1);

    c.ds.Edit();
    c.ds.FieldByName(QStringLiteral("DESCRICAO")).setAsString(QStringLiteral("CURITIBA - PR"));
    EXPECT_EQ(c.ds.FieldByName(QStringLiteral("DESCRICAO")).OldValue().toString(), QStringLiteral("CURITIBA"));
    c.ds.Post();
    EXPECT_EQ(c.ds.ApplyUpdates(-1), 0);

    Chain again(db.conn(), QStringLiteral("select * from CIDADE Where CIDADE = :CIDADE"));
    again.query.setParam(0, 10);
    again.ds.Open();
    ASSERT_EQ(again.ds.RecordCount(), 1);
    EXPECT_EQ(again.ds.FieldByName(QStringLiteral("DESCRICAO")).AsString(), QStringLiteral("CURITIBA - PR"));
    EXPECT_EQ(again.ds.FieldByName(QStringLiteral("VLR_PROTESTO")).AsDecimal().toString(2, QLatin1Char(',')), QStringLiteral("12,34"));

    again.ds.Delete();
    EXPECT_EQ(again.ds.ApplyUpdates(-1), 0);
    EXPECT_EQ(count(QStringLiteral("select count(*) from CIDADE")), 0);
}

TEST_F(DataLayer, UpdateByAllValuesFindsTheRowAndSeesOtherWriters)
{
    Query ins(&db.conn());
    ins.setSQL(QStringLiteral("INSERT INTO CFOP (CFOP, DESCRICAO) VALUES (5102, 'VENDA')"));
    ins.ExecSQL();
    ins.setSQL(QStringLiteral("INSERT INTO CFOP (CFOP, DESCRICAO) VALUES (5405, NULL)"));
    ins.ExecSQL();

    Chain c(db.conn(), QStringLiteral("select * from CFOP order by CFOP"), UpdateMode::WhereAll);
    c.ds.Open();
    ASSERT_EQ(c.ds.RecordCount(), 2);
    c.ds.Edit();
    c.ds.FieldByName(QStringLiteral("DESCRICAO")).setAsString(QStringLiteral("VENDA DE MERCADORIA"));
    c.ds.Post();
    c.ds.Next();
    c.ds.Edit(); // original DESCRICAO is NULL: found with IS NULL
    c.ds.FieldByName(QStringLiteral("DESCRICAO")).setAsString(QStringLiteral("VENDA ST"));
    c.ds.Post();
    EXPECT_EQ(c.ds.ApplyUpdates(-1), 0);
    EXPECT_EQ(count(QStringLiteral("select count(*) from CFOP where DESCRICAO starting with 'VENDA '")), 2);

    // someone else changes the row: by all values it is no longer found
    c.ds.First();
    c.ds.Edit();
    c.ds.FieldByName(QStringLiteral("DESCRICAO")).setAsString(QStringLiteral("MINHA"));
    c.ds.Post();
    ins.setSQL(QStringLiteral("UPDATE CFOP SET DESCRICAO = 'OUTRO' WHERE CFOP = 5102"));
    ins.ExecSQL();
    QList<DbError::Kind> seen;
    c.ds.OnReconcileError = [&](ClientDataSet &, const DbError &e, UpdateKind k, ReconcileAction &) {
        EXPECT_EQ(k, UpdateKind::Modify);
        seen << e.kind();
    };
    EXPECT_EQ(c.ds.ApplyUpdates(-1), 1);
    EXPECT_EQ(seen, QList<DbError::Kind>{DbError::Kind::RecordChanged});
    EXPECT_EQ(c.ds.ChangeCount(), 1); // the refused change stays pending
    EXPECT_EQ(count(QStringLiteral("select count(*) from CFOP where DESCRICAO = 'OUTRO'")), 1);
}

TEST_F(DataLayer, RefusedRowsReachTheReconcileHandlerAndTheOthersAreWritten)
{
    insertCity(1, QStringLiteral("LONDRINA"));
    Chain c(db.conn(), QStringLiteral("select * from CIDADE where CIDADE > :C order by CIDADE"));
    c.query.setParam(0, 100);
    c.ds.Open();
    auto add = [&](int code, const QString &name, bool municipio = true) {
        c.ds.Append();
        c.ds.FieldByName(QStringLiteral("CIDADE")).setAsInteger(code);
        c.ds.FieldByName(QStringLiteral("DESCRICAO")).setAsString(name);
        c.ds.FieldByName(QStringLiteral("UF")).setAsString(QStringLiteral("PR"));
        if (municipio)
            c.ds.FieldByName(QStringLiteral("CODIGO_MUNICIPIO")).setAsInteger(0);
        c.ds.Post();
    };
    add(2, QStringLiteral("MARINGA"));
    add(1, QStringLiteral("DUPLICADA"));             // primary key taken
    add(3, QStringLiteral("SEM MUNICIPIO"), false); // CODIGO_MUNICIPIO is NOT NULL
    add(4, QStringLiteral("CASCAVEL"));

    QList<DbError::Kind> kinds;
    QStringList texts;
    c.ds.OnReconcileError = [&](ClientDataSet &ds, const DbError &e, UpdateKind k, ReconcileAction &a) {
        EXPECT_EQ(k, UpdateKind::Insert);
        EXPECT_EQ(a, ReconcileAction::Skip);
        kinds << e.kind();
        texts << ds.FieldByName(QStringLiteral("DESCRICAO")).AsString();
    };
    EXPECT_EQ(c.ds.ApplyUpdates(-1), 2);
    EXPECT_EQ(kinds, (QList<DbError::Kind>{DbError::Kind::UniqueKey, DbError::Kind::NotNull}));
    EXPECT_EQ(texts.at(0), QStringLiteral("DUPLICADA"));
    EXPECT_EQ(count(QStringLiteral("select count(*) from CIDADE where CIDADE in (2, 4)")), 2);
    EXPECT_EQ(count(QStringLiteral("select count(*) from CIDADE")), 3);
    EXPECT_EQ(c.ds.ChangeCount(), 2);

    // with a limit of 0 errors nothing of the batch is kept
    c.ds.CancelUpdates();
    add(5, QStringLiteral("TOLEDO"));
    add(1, QStringLiteral("DE NOVO"));
    EXPECT_EQ(c.ds.ApplyUpdates(0), 1);
    EXPECT_EQ(count(QStringLiteral("select count(*) from CIDADE where CIDADE = 5")), 0);
    EXPECT_EQ(c.ds.ChangeCount(), 2);
}

TEST_F(DataLayer, RollbackLeavesNothingBehind)
{
    Connection &c = db.conn();
    c.StartTransaction();
    EXPECT_TRUE(c.InTransaction());
    insertCity(7, QStringLiteral("APUCARANA"));
    Chain ch(c, QStringLiteral("select * from BANCO where BANCO = :BANCO"));
    ch.query.setParam(0, 341);
    ch.ds.Open();
    ch.ds.Append();
    ch.ds.FieldByName(QStringLiteral("BANCO")).setAsInteger(341);
    ch.ds.FieldByName(QStringLiteral("NOME")).setAsString(QStringLiteral("ITAU"));
    ch.ds.Post();
    EXPECT_EQ(ch.ds.ApplyUpdates(-1), 0); // joins the open transaction
    EXPECT_EQ(count(QStringLiteral("select count(*) from BANCO")), 1);
    c.Rollback();
    EXPECT_FALSE(c.InTransaction());
    EXPECT_EQ(count(QStringLiteral("select count(*) from CIDADE")), 0);
    EXPECT_EQ(count(QStringLiteral("select count(*) from BANCO")), 0);

    {
        TransactionScope tx(c);
        insertCity(8, QStringLiteral("ARAPONGAS"));
    } // not committed: rolled back on the way out
    EXPECT_EQ(count(QStringLiteral("select count(*) from CIDADE")), 0);
    {
        TransactionScope tx(c);
        insertCity(8, QStringLiteral("ARAPONGAS"));
        tx.commit();
    }
    EXPECT_EQ(count(QStringLiteral("select count(*) from CIDADE")), 1);
}

// a read-only scope reads what is committed, refuses a write, and inside a
// caller's transaction joins it (the caller's writes go on)
// A statement that would run for minutes stops when another thread cancels
// it, fails there as a cancellation, and the same connection reads again at
// once; a cancel with nothing running stops nothing that comes after it.
TEST_F(DataLayer, ACancelFromAnotherThreadStopsTheRunningStatementOnly)
{
    Connection &c = db.conn();
    const auto umaLinha = [&] {
        Query q(&c);
        q.setSQL(QStringLiteral("SELECT 1 FROM RDB$DATABASE"));
        q.Open();
        return q.RecordCount();
    };
    c.CancelOperation();
    EXPECT_EQ(umaLinha(), 1);

    std::optional<DbError> erro;
    std::thread fio([&] {
        Query longa(&c);
        longa.setParamCheck(false);
        longa.setSQL(QStringLiteral("EXECUTE BLOCK RETURNS (N BIGINT) AS BEGIN N = 0; "
                                    "WHILE (N < 100000000000) DO N = N + 1; SUSPEND; END"));
        try {
            longa.Open();
        } catch (const DbError &e) {
            erro = e;
        }
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    c.CancelOperation(); // the loop would run for hours: join returns only if it stopped
    fio.join();
    ASSERT_TRUE(erro.has_value());
    EXPECT_TRUE(Connection::wasCancellation(*erro)) << erro->message().toStdString();
    EXPECT_EQ(umaLinha(), 1);
}

TEST_F(DataLayer, AReadOnlyScopeReadsAndRefusesWritesOfItsOwn)
{
    Connection &c = db.conn();
    insertCity(7, QStringLiteral("APUCARANA"));
    {
        TransactionScope leitura(c, TransactionScope::Modo::Leitura);
        EXPECT_TRUE(leitura.owns());
        EXPECT_EQ(count(QStringLiteral("select count(*) from CIDADE")), 1);
        EXPECT_THROW(insertCity(8, QStringLiteral("ARAPONGAS")), DbError);
    }
    EXPECT_EQ(count(QStringLiteral("select count(*) from CIDADE")), 1);
    {
        TransactionScope tx(c);
        {
            TransactionScope leitura(c, TransactionScope::Modo::Leitura);
            EXPECT_FALSE(leitura.owns());
            insertCity(8, QStringLiteral("ARAPONGAS"));
        }
        tx.commit();
    }
    EXPECT_EQ(count(QStringLiteral("select count(*) from CIDADE")), 2);
}

TEST_F(DataLayer, ParametersAreBoundNeverSpliced)
{
    const QString tricky = QStringLiteral("D'AVILA 100% ; DROP TABLE CIDADE --");
    insertCity(9, tricky);
    Query q(&db.conn());
    q.setSQL(QStringLiteral("select CIDADE, DESCRICAO from CIDADE where DESCRICAO = :NOME and CIDADE = :COD"));
    q.setParam(0, tricky); // by position, in the order the parameters stand
    q.setParam(1, 9);
    q.Open();
    ASSERT_EQ(q.RecordCount(), 1);
    EXPECT_EQ(q.value(QStringLiteral("DESCRICAO")).toString(), tricky);

    // % is data, not a wildcard, unless the statement says LIKE
    q.setSQL(QStringLiteral("select count(*) from CIDADE where DESCRICAO = :N"));
    q.ParamByName(QStringLiteral("n")).value = QStringLiteral("D'AVILA%");
    q.ParamByName(QStringLiteral("N")).bound = true;
    q.Open();
    EXPECT_EQ(dbvalue::toInt(q.rows()[0][0]), 0);

    q.setSQL(QStringLiteral("select count(*) from CIDADE where CIDADE = :A"));
    EXPECT_THROW(q.Open(), DbError); // no value given
}

TEST_F(DataLayer, ValuesKeepTheirTypes)
{
    Query q(&db.conn());
    q.setSQL(QStringLiteral("INSERT INTO CIDADE (CIDADE, DESCRICAO, UF, CODIGO_MUNICIPIO, VLR_PROTESTO, DATA, HORA, ANOTACAO) "
                            "VALUES (:C, :D, :U, 0, :V, :DT, :H, :A)"));
    q.setParam(0, 11);
    q.setParam(1, QStringLiteral("SÃO JOSÉ DOS PINHAIS"));
    q.setParam(2, QStringLiteral("PR"));
    q.setParam(3, QVariant::fromValue(Decimal::fromString(QStringLiteral("2,675"))));
    q.setParam(4, QDate(2026, 2, 28));
    q.setParam(5, QTime(23, 59, 58));
    q.setParam(6, QVariant()); // NULL
    q.ExecSQL();

    Chain c(db.conn(), QStringLiteral("select * from CIDADE Where CIDADE = :CIDADE"));
    c.query.setParam(0, 11);
    c.ds.Open();
    EXPECT_EQ(c.ds.FieldByName(QStringLiteral("DESCRICAO")).AsString(), QStringLiteral("SÃO JOSÉ DOS PINHAIS"));
    EXPECT_EQ(c.ds.FieldByName(QStringLiteral("DESCRICAO")).Size(), 50);
    EXPECT_EQ(c.ds.FieldByName(QStringLiteral("VLR_PROTESTO")).AsDecimal(), Decimal::fromString(QStringLiteral("2.675")));
    EXPECT_EQ(c.ds.FieldByName(QStringLiteral("DATA")).AsDate(), QDate(2026, 2, 28));
    EXPECT_EQ(c.ds.FieldByName(QStringLiteral("HORA")).AsTime(), QTime(23, 59, 58));
    EXPECT_TRUE(c.ds.FieldByName(QStringLiteral("ANOTACAO")).IsNull());
    EXPECT_EQ(c.ds.FieldByName(QStringLiteral("CIDADE")).DataType(), FieldType::Integer);
    EXPECT_THROW(c.ds.FieldByName(QStringLiteral("NAO_EXISTE")), DbError);

    // writing outside edit or insert state is refused
    EXPECT_THROW(c.ds.FieldByName(QStringLiteral("DESCRICAO")).setAsString(QStringLiteral("X")), DbError);
    // a text that is not a number, into a number column, is a conversion error of the database
    q.setSQL(QStringLiteral("UPDATE CIDADE SET VLR_PROTESTO = :V WHERE CIDADE = 11"));
    q.setParam(0, QStringLiteral("doze"));
    try {
        q.ExecSQL();
        FAIL() << "conversion accepted";
    } catch (const DbError &e) {
        EXPECT_EQ(e.kind(), DbError::Kind::Conversion) << e.message().toStdString();
    }
}

TEST_F(DataLayer, StatesCalculatedFieldsAndNotifications)
{
    insertCity(1, QStringLiteral("UM"));
    insertCity(2, QStringLiteral("DOIS"));
    Chain c(db.conn(), QStringLiteral("select * from CIDADE order by CIDADE"));
    c.ds.AddCalculatedField(QStringLiteral("NOME_UF"), FieldType::String, 60);
    int calcRuns = 0;
    c.ds.OnCalcFields = [&](ClientDataSet &ds) {
        ++calcRuns;
        ds.FieldByName(QStringLiteral("NOME_UF")).setAsString(ds.FieldByName(QStringLiteral("DESCRICAO")).AsString() + QStringLiteral("/") +
                                                              ds.FieldByName(QStringLiteral("UF")).AsString());
    };
    DataSource src(&c.ds);
    int states = 0, fields = 0;
    QObject::connect(&src, &DataSource::stateChanged, [&] { ++states; });
    QObject::connect(&src, &DataSource::fieldChanged, [&](const QString &) { ++fields; });

    c.ds.Open();
    EXPECT_EQ(calcRuns, 2);
    int visited = 0; // Eof only after a move past the last row
    for (c.ds.First(); !c.ds.Eof(); c.ds.Next())
        ++visited;
    EXPECT_EQ(visited, 2);
    for (c.ds.Last(); !c.ds.Bof(); c.ds.Prior())
        --visited;
    EXPECT_EQ(visited, 0);
    EXPECT_EQ(c.ds.FieldByName(QStringLiteral("NOME_UF")).AsString(), QStringLiteral("UM/PR"));
    EXPECT_TRUE(c.ds.Locate(QStringLiteral("DESCRICAO"), {QStringLiteral("do")}, true, true));
    EXPECT_EQ(c.ds.RecNo(), 2);
    EXPECT_EQ(c.ds.FieldByName(QStringLiteral("NOME_UF")).AsString(), QStringLiteral("DOIS/PR"));

    const int before = states;
    c.ds.Edit();
    EXPECT_EQ(src.State(), DataSetState::Edit);
    QStringList avisados;
    QObject::connect(&src, &DataSource::fieldChanged, [&](const QString &f) { avisados << f; });
    c.ds.FieldByName(QStringLiteral("UF")).setAsString(QStringLiteral("SC"));
    // the calculated field follows while the row is edited, and says so
    EXPECT_EQ(c.ds.FieldByName(QStringLiteral("NOME_UF")).AsString(), QStringLiteral("DOIS/SC"));
    EXPECT_EQ(avisados, (QStringList{QStringLiteral("UF"), QStringLiteral("NOME_UF")}));
    // a value that changes nothing calculated tells only itself
    avisados.clear();
    c.ds.FieldByName(QStringLiteral("CODIGO_MUNICIPIO")).setAsInteger(99);
    EXPECT_EQ(avisados, QStringList{QStringLiteral("CODIGO_MUNICIPIO")});
    c.ds.Cancel();
    EXPECT_EQ(c.ds.FieldByName(QStringLiteral("UF")).AsString(), QStringLiteral("PR"));
    EXPECT_EQ(c.ds.FieldByName(QStringLiteral("NOME_UF")).AsString(), QStringLiteral("DOIS/PR"));
    EXPECT_EQ(c.ds.ChangeCount(), 0);
    EXPECT_GE(states - before, 2);
    EXPECT_EQ(fields, 3);

    c.ds.Append();
    c.ds.Cancel(); // an empty insert leaves nothing
    EXPECT_EQ(c.ds.RecordCount(), 2);
}

} // namespace
