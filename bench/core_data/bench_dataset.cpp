// Loading and applying rows through ClientDataSet, against the plain
// QSqlQuery loop (Qt's Firebird driver) on the same embedded database: the
// overhead of our data layer, in time and in the heap a loaded row keeps,
// at 10,000 and 100,000 rows.
#include "core/config/password_hash.h"
#include "core/data/clientdataset.h"
#include "core/data/connection.h"
#include "core/data/query.h"

#include "bench_main.h"

#include <QCoreApplication>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <malloc.h>

namespace {

constexpr int kApplyRows = 10000;

// the heap in use: the arena's blocks and those mapped apart
double heapInUse()
{
    const struct mallinfo2 m = mallinfo2();
    return double(m.uordblks) + double(m.hblkhd);
}

struct Fixture {
    QTemporaryDir dir{QStringLiteral("/tmp/erp-bench-XXXXXX")};
    QString path = dir.filePath(QStringLiteral("bench.fdb"));
    Connection conn;
    QSqlDatabase qdb;
    int rows = 0;          // rows the table holds now
    double rowData = 0;    // bytes of data of a row, on average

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
    void clear()
    {
        conn.ExecuteDirect(QStringLiteral("DELETE FROM ITEM"));
        rows = 0;
    }
    // the table with n rows: an integer, a text, a NUMERIC(15,2), a date and
    // a short text, 31 bytes of data a row at 10,000 rows
    void fill(int n)
    {
        if (rows == n)
            return;
        clear();
        QSqlQuery q(qdb);
        qdb.transaction();
        q.prepare(QStringLiteral("INSERT INTO ITEM VALUES (?, ?, ?, ?, ?)"));
        double text = 0;
        for (int i = 0; i < n; ++i) {
            const QString descricao = QStringLiteral("PRODUTO %1").arg(i);
            text += double(descricao.size()) + 3;
            q.addBindValue(i);
            q.addBindValue(descricao);
            q.addBindValue(i * 1.25);
            q.addBindValue(QDate(2026, 1, 1).addDays(i % 365));
            q.addBindValue(QStringLiteral("obs"));
            q.exec();
        }
        qdb.commit();
        rows = n;
        rowData = 4 + 8 + 4 + text / n;
    }
};

Fixture &fx()
{
    static Fixture f;
    return f;
}

void BM_LoadRawQSqlQuery(benchmark::State &st)
{
    const int n = int(st.range(0));
    fx().fill(n);
    for (auto _ : st) {
        QSqlQuery q(fx().qdb);
        q.setForwardOnly(true);
        q.exec(QStringLiteral("SELECT * FROM ITEM"));
        int got = 0;
        while (q.next()) {
            for (int c = 0; c < 5; ++c)
                benchmark::DoNotOptimize(q.value(c));
            ++got;
        }
        if (got != n)
            st.SkipWithError("row count");
    }
    fx().qdb.commit();
    st.counters["dados_por_linha"] = fx().rowData;
}

// opens the dataset over the whole table and reads every value once, as the
// plain loop does; the heap it keeps is taken right after Open
void BM_LoadClientDataSet(benchmark::State &st)
{
    const int n = int(st.range(0));
    fx().fill(n);
    double heap = 0;
    for (auto _ : st) {
        Query q(&fx().conn);
        q.setSQL(QStringLiteral("SELECT * FROM ITEM"));
        DataSetProvider p(&q);
        ClientDataSet ds(&p);
        const double before = heapInUse();
        ds.Open();
        heap = heapInUse() - before;
        for (ds.First(); !ds.Eof(); ds.Next())
            for (int c = 0; c < 5; ++c)
                benchmark::DoNotOptimize(ds.Fields(c).Value());
        if (ds.RecordCount() != n)
            st.SkipWithError("row count");
    }
    st.counters["heap_por_linha"] = heap / n;
    st.counters["dados_por_linha"] = fx().rowData;
    st.counters["vezes_os_dados"] = heap / n / fx().rowData;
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
        for (int i = 0; i < kApplyRows; ++i) {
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
        for (int i = 0; i < kApplyRows; ++i) {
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

// each size's pair side by side, 10,000 rows first
#define ERP_CARGA(n)                                                                    \
    BENCHMARK(BM_LoadRawQSqlQuery)->Arg(n)->Unit(benchmark::kMillisecond);              \
    BENCHMARK(BM_LoadClientDataSet)->Arg(n)->Unit(benchmark::kMillisecond);
ERP_CARGA(10000)
ERP_CARGA(100000)
BENCHMARK(BM_InsertRawQSqlQuery)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ApplyClientDataSet)->Unit(benchmark::kMillisecond);

const bool metas[] = {
    medicao::Meta("abertura de 10.000 linhas contra o laço puro", {"BM_LoadClientDataSet/10000"}, 1.3,
                  {"BM_LoadRawQSqlQuery/10000"}),
    medicao::Meta("abertura de 100.000 linhas contra o laço puro", {"BM_LoadClientDataSet/100000"}, 1.3,
                  {"BM_LoadRawQSqlQuery/100000"}),
    medicao::Meta("heap por linha, 10.000 linhas (bytes)", {"BM_LoadClientDataSet/10000", "heap_por_linha"}, 120.0),
    medicao::Meta("heap por linha, 100.000 linhas (bytes)", {"BM_LoadClientDataSet/100000", "heap_por_linha"}, 120.0),
    medicao::Meta("heap por linha, 10.000 linhas, em vezes os dados da linha", {"BM_LoadClientDataSet/10000", "vezes_os_dados"}, 4.0),
    medicao::Meta("heap por linha, 100.000 linhas, em vezes os dados da linha", {"BM_LoadClientDataSet/100000", "vezes_os_dados"}, 4.0),
};

} // namespace
