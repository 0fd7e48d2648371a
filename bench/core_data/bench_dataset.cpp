// Loading and applying 10,000 rows through ClientDataSet, against the plain
// QSqlQuery loop (Qt's Firebird driver) on the same embedded database: the
// overhead of our data layer.
#include "core/config/password_hash.h"
#include "core/data/clientdataset.h"
#include "core/data/connection.h"
#include "core/data/query.h"

#include <QCoreApplication>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

constexpr int kRows = 10000;

struct Fixture {
    QTemporaryDir dir{QStringLiteral("/tmp/erp-bench-XXXXXX")};
    QString path = dir.filePath(QStringLiteral("bench.fdb"));
    Connection conn;
    QSqlDatabase qdb;

    Fixture()
    {
        Connection::Params p;
        p.database = path;
        p.password = passwords::randomText(QStringLiteral("********")); // the embedded engine ignores it
        Connection::CreateDatabase(p);
        conn.params() = p;
        conn.Open();
        conn.ExecuteDirect(QStringLiteral("CREATE TABLE ITEM (CODIGO INTEGER NOT NULL PRIMARY KEY, DESCRICAO VARCHAR(60), "
                                          "VALOR NUMERIC(15,2), DATA DATE, OBS VARCHAR(100))"));
        qdb = QSqlDatabase::addDatabase(QStringLiteral("QIBASE"), QStringLiteral("raw"));
        qdb.setDatabaseName(path);
        qdb.setUserName(QStringLiteral("SYSDBA"));
        qdb.open();
    }
    void clear() { conn.ExecuteDirect(QStringLiteral("DELETE FROM ITEM")); }
    void fill()
    {
        clear();
        QSqlQuery q(qdb);
        qdb.transaction();
        q.prepare(QStringLiteral("INSERT INTO ITEM VALUES (?, ?, ?, ?, ?)"));
        for (int i = 0; i < kRows; ++i) {
            q.addBindValue(i);
            q.addBindValue(QStringLiteral("PRODUTO %1").arg(i));
            q.addBindValue(i * 1.25);
            q.addBindValue(QDate(2026, 1, 1).addDays(i % 365));
            q.addBindValue(QStringLiteral("obs"));
            q.exec();
        }
        qdb.commit();
    }
};

Fixture &fx()
{
    static Fixture f;
    return f;
}

void BM_LoadRawQSqlQuery(benchmark::State &st)
{
    fx().fill();
    for (auto _ : st) {
        QSqlQuery q(fx().qdb);
        q.setForwardOnly(true);
        q.exec(QStringLiteral("SELECT * FROM ITEM"));
        int n = 0;
        while (q.next()) {
            for (int c = 0; c < 5; ++c)
                benchmark::DoNotOptimize(q.value(c));
            ++n;
        }
        if (n != kRows)
            st.SkipWithError("row count");
    }
    fx().qdb.commit();
}

void BM_LoadClientDataSet(benchmark::State &st)
{
    fx().fill();
    for (auto _ : st) {
        Query q(&fx().conn);
        q.setSQL(QStringLiteral("SELECT * FROM ITEM"));
        DataSetProvider p(&q);
        ClientDataSet ds(&p);
        ds.Open();
        for (ds.First(); !ds.Eof(); ds.Next())
            for (int c = 0; c < 5; ++c)
                benchmark::DoNotOptimize(ds.Fields(c).Value());
        if (ds.RecordCount() != kRows)
            st.SkipWithError("row count");
    }
}

void BM_InsertRawQSqlQuery(benchmark::State &st)
{
    for (auto _ : st) {
        st.PauseTiming();
        fx().clear();
        st.ResumeTiming();
        QSqlDatabase &db = fx().qdb;
        db.transaction();
        QSqlQuery q(db);
        q.prepare(QStringLiteral("INSERT INTO ITEM (CODIGO, DESCRICAO, VALOR, DATA, OBS) VALUES (?, ?, ?, ?, ?)"));
        for (int i = 0; i < kRows; ++i) {
            q.addBindValue(i);
            q.addBindValue(QStringLiteral("PRODUTO %1").arg(i));
            q.addBindValue(i * 1.25);
            q.addBindValue(QDate(2026, 1, 1).addDays(i % 365));
            q.addBindValue(QStringLiteral("obs"));
            q.exec();
        }
        db.commit();
    }
}

void BM_ApplyClientDataSet(benchmark::State &st)
{
    for (auto _ : st) {
        st.PauseTiming();
        fx().clear();
        Query q(&fx().conn);
        q.setSQL(QStringLiteral("SELECT * FROM ITEM WHERE CODIGO = -1"));
        DataSetProvider p(&q);
        ClientDataSet ds(&p);
        ds.Open();
        st.ResumeTiming();
        for (int i = 0; i < kRows; ++i) {
            ds.Append();
            ds.Fields(0).setValue(i);
            ds.Fields(1).setValue(QStringLiteral("PRODUTO %1").arg(i));
            ds.Fields(2).setValue(QVariant::fromValue(Decimal(i) * Decimal::fromString(QStringLiteral("1.25"))));
            ds.Fields(3).setValue(QDate(2026, 1, 1).addDays(i % 365));
            ds.Fields(4).setValue(QStringLiteral("obs"));
            ds.Post();
        }
        if (ds.ApplyUpdates(-1) != 0)
            st.SkipWithError("refused rows");
    }
}

BENCHMARK(BM_LoadRawQSqlQuery)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadClientDataSet)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_InsertRawQSqlQuery)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ApplyClientDataSet)->Unit(benchmark::kMillisecond);

} // namespace
