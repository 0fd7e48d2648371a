#pragma once
#pragma GCC visibility push(default)

#include "dberror.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

namespace fbapi {
struct Attachment;
}

// The one connection to the main database. ENDERECO is either a local file
// path (embedded engine, no server) or "host:path" / "host/port:path" (a
// Firebird server). Dialect 3, UTF8, read committed transactions that wait on
// locks. Statements run outside an explicit transaction get a short automatic
// transaction of their own that is committed when the statement ends.
class Query;

class Connection
{
public:
    struct Params {
        QString database;
        QString user = QStringLiteral("SYSDBA");
        QString password;
        QString role;
        // seconds a write waits for a row another workstation holds before
        // it fails as a lock conflict (0: fails at once)
        int lockTimeout = 10;
        // a database made by CreateDatabase waits for the disk at every
        // commit; only a throwaway one (a test's) may go without
        bool forcedWrites = true;
    };

    // runs once when the current explicit transaction ends, `committed`
    // telling how; with no explicit transaction it runs at once, as
    // committed. Hooks run latest first. `owner` lets an object that goes
    // away take its hooks back.
    using TransactionHook = std::function<void(bool committed)>;
    void onTransactionEnd(TransactionHook hook, const void *owner = nullptr);
    void forgetTransactionHooks(const void *owner);

    Connection();
    ~Connection();
    Connection(const Connection &) = delete;
    Connection &operator=(const Connection &) = delete;

    Params &params() { return params_; }
    const Params &params() const { return params_; }

    // called right before every attach; may adjust params()
    std::function<void(Connection &)> BeforeConnect;

    void Open();
    void Close();
    bool Connected() const;
    // Stops the statement another thread runs on this connection now (a
    // count no one waits for any more): it fails there with a cancellation
    // (wasCancellation) and the connection stays usable. Safe to call from
    // any thread while the connection is open; does nothing when no
    // statement runs.
    void CancelOperation();
    static bool wasCancellation(const DbError &e);

    void StartTransaction();
    // a transaction that only reads (a document built from its rows): the
    // engine writes nothing to start or end it, where a transaction that
    // may write costs a forced page write at each end
    void StartReadOnlyTransaction();
    void Commit();
    void Rollback();
    bool InTransaction() const;

    // Executes a statement that takes no parameters and returns no rows
    // (DDL, SET GENERATOR...) in its own transaction when none is active.
    void ExecuteDirect(const QString &sql);

    // primary key columns of a table, in key order (cached per table)
    QStringList primaryKeyOf(const QString &table);
    // column names of a table in position order; empty when the table does not exist
    QStringList columnsOf(const QString &table);
    // the declared precision of each NUMERIC/DECIMAL column of a table
    // (cached per table): the statement's description gives only the
    // storage's (4, 9 or 18 digits)
    QHash<QString, int> numericPrecisionsOf(const QString &table);
    bool generatorExists(const QString &name);
    void clearMetadataCache();

    // Creates a new empty database file (dialect 3, UTF8) and leaves it closed.
    static void CreateDatabase(const Params &params, int pageSize = 16384);

    fbapi::Attachment &attachment();

    // The connection's own query for a statement text the program runs
    // over and over (the posting writers, the generators): prepared once and
    // kept until the connection closes. The caller sets every parameter
    // before each run and keeps no result across another call of the same
    // text.
    Query &prepared(const QString &sql);

private:
    void runHooks(bool committed);

    Params params_;
    std::vector<std::pair<const void *, TransactionHook>> hooks_;
    std::unique_ptr<fbapi::Attachment> att_;
    QHash<QString, QStringList> pkCache_;
    QHash<QString, QStringList> columnsCache_;
    QHash<QString, QHash<QString, int>> precisionCache_;
    std::unordered_map<QString, std::unique_ptr<Query>> prepared_;
};

// A transaction for one user action: started on construction when none is
// active, rolled back on destruction unless commit() ran. When a transaction
// was already active it joins it and leaves commit/rollback to its owner.
class TransactionScope
{
public:
    enum class Modo { Escrita, Leitura }; // Leitura: a read-only one of its own (StartReadOnlyTransaction)
    explicit TransactionScope(Connection &c, Modo modo = Modo::Escrita);
    ~TransactionScope();
    void commit();
    bool owns() const { return owns_; }

private:
    Connection &c_;
    bool owns_ = false;
    bool done_ = false;
};

// One step of a larger action that must stay whole on its own: inside a
// caller's transaction it marks a savepoint, and unless release() runs the
// destructor rolls the transaction back to it, so the step's rows go while
// the caller's earlier work stays and the caller may go on. With no
// transaction active it owns one, like TransactionScope (release() commits).
class SavepointScope
{
public:
    explicit SavepointScope(Connection &c);
    ~SavepointScope();
    void release();

private:
    Connection &c_;
    TransactionScope tx_;
    QString nome_; // empty when it owns the transaction
    bool done_ = false;
    long long conflitos_ = 0; // the thread's conflicts when the step began
};
#pragma GCC visibility pop
