#pragma once
#pragma GCC visibility push(default)

// Thin layer over the Firebird client library (ibase.h). Only the data layer
// includes this header. Every handle and buffer it takes from the client is
// owned by an object whose destructor gives it back, so an error at any step
// (prepare, describe, fetch, a blob) leaves nothing behind.

#include "dberror.h"
#include "query.h"

#include <ibase.h>

#include <QByteArray>
#include <QString>
#include <QVariant>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <vector>

namespace fbapi {

[[noreturn]] void raise(const ISC_STATUS *status, const QString &context = {});

// statements prepared and run on every attachment (ComandosDoPrograma)
extern std::atomic<long long> comandosPreparados, comandosExecutados;
DbError makeError(const ISC_STATUS *status);

// errors of another station's hold on a row (lock, update conflict,
// deadlock) raised on this thread since it started: a step compares the
// count at its start and its end
long long ConflitosNaThread();
// the last one counted was a wait that ran out (another station holding a
// row on purpose), not a meeting on the row: taken off the count
void DescontarConflito();

struct Attachment {
    isc_db_handle db = 0;
    isc_tr_handle explicitTr = 0; // the caller's transaction, if any
    // explicitTr is a read-only snapshot (IniciarTransacaoSomenteLeitura):
    // cursors opened while it lasts read in it rather than in their own
    bool explicitSnapshot = false;
    // the queries whose open cursor reads in that snapshot (Query::OpenCursor)
    std::vector<const void *> borrowedCursors;
    bool lost = false;
    int generation = 0; // bumped on every attach, so stale statements are re-prepared
    int lockTimeout = 10; // seconds a statement waits for a row another transaction holds
    // read-only transactions that keep a cursor open; rolled back on detach
    std::vector<isc_tr_handle *> cursorTransactions;
    // A step (SavepointScope) that failed after meeting another station on
    // a row rolled the whole unit back instead of back to its savepoint:
    // every statement until the unit's owner ends it fails as a conflict,
    // so nothing of the unit runs on outside it and the unit is run again.
    bool unidadeDesfeita = false;

    void attach(const QString &database, const QString &user, const QString &password, const QString &role);
    void detach();
    bool attached() const { return db != 0 && !lost; }

    isc_tr_handle startTransaction();
    // read committed, read only: never holds back garbage collection, so it
    // may stay open while the user scrolls
    isc_tr_handle startReadOnlyTransaction();
    // a read-only snapshot (concurrency): every read sees the database as it
    // stood when the transaction started, so the counts and totals of a long
    // run agree with each other
    isc_tr_handle startSnapshotTransaction();
    void commit(isc_tr_handle &tr);
    void rollback(isc_tr_handle &tr);
    // marks the attachment lost when the error says so, then rethrows
    [[noreturn]] void fail(const ISC_STATUS *status);
};

struct SqldaFree {
    void operator()(XSQLDA *p) const { std::free(p); }
};
using SqldaPtr = std::unique_ptr<XSQLDA, SqldaFree>;

class Statement
{
public:
    Statement(Attachment &att, const QByteArray &sqlUtf8, isc_tr_handle &tr);
    int generation = 0; // attachment generation it was prepared on
    ~Statement();
    Statement(const Statement &) = delete;
    Statement &operator=(const Statement &) = delete;

    int inputCount() const { return in_ ? in_->sqld : 0; }
    bool isSelect() const { return type_ == isc_info_sql_stmt_select || type_ == isc_info_sql_stmt_select_for_upd; }
    bool hasSingletonOutput() const { return type_ == isc_info_sql_stmt_exec_procedure && out_ && out_->sqld > 0; }
    const std::vector<FieldDef> &fields() const { return fields_; }
    // the engine's plan (isc_info_sql_get_plan), as it would print it
    QString plan();

    // runs in tr; fills rows for selects and procedures with outputs; answers
    // the rows it touched (INSERT/UPDATE/DELETE, also with RETURNING) or read
    int execute(isc_tr_handle &tr, const std::vector<QVariant> &values, std::vector<Row> *rows);

    // a select left open: open() runs it, fetch() appends up to `max` rows
    // (-1: all) and answers whether more remain; the cursor closes itself at
    // the end and on any error
    void open(isc_tr_handle &tr, const std::vector<QVariant> &values);
    bool fetch(isc_tr_handle &tr, int max, std::vector<Row> &rows);
    void closeCursor();
    bool cursorOpen() const { return cursorOpen_; }
    // room each fetched row keeps for columns its reader appends (the
    // calculated fields of a client dataset), so that adding them moves nothing
    void setRowSpare(int n) { rowSpare_ = n > 0 ? n : 0; }

private:
    void bind(isc_tr_handle &tr, const std::vector<QVariant> &values);
    QVariant column(isc_tr_handle &tr, int i);
    int affectedRows();
    bool valid() const;
    void release();

    Attachment &att_;
    isc_stmt_handle stmt_ = 0;
    SqldaPtr in_;
    SqldaPtr out_;
    std::vector<short> inTypes_;    // described input types
    std::vector<QByteArray> inBuf_; // storage for input values
    std::vector<short> inInd_;
    std::vector<QByteArray> outBuf_;
    std::vector<short> outInd_;
    std::vector<FieldDef> fields_;
    int type_ = 0;
    bool procedureCall_ = false; // EXECUTE PROCEDURE (not a DML ... RETURNING)
    bool cursorOpen_ = false;
    int rowSpare_ = 0;
};

void createDatabase(const QString &path, const QString &user, const QString &password, int pageSize,
                    bool forcedWrites = true);

} // namespace fbapi
#pragma GCC visibility pop
