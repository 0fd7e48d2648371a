#include "connection.h"

#include "firebird_api.h"
#include "lock_folder.h"
#include "query.h"

#include <QHash>
#include <QMutex>

DbError UnidadeDesfeita()
{
    return DbError(QStringLiteral("O trabalho foi desfeito por um conflito com outra estação: tente novamente."),
                   DbError::Kind::LockConflict, isc_update_conflict, 0, {isc_update_conflict});
}

DbError::DbError(const QString &message, Kind kind, long gdsCode, int sqlCode, QList<long> gdsCodes)
    : std::runtime_error(message.toStdString()), message_(message), kind_(kind), gdsCode_(gdsCode),
      sqlCode_(sqlCode), gdsCodes_(std::move(gdsCodes))
{
}

Connection::Connection() : att_(std::make_unique<fbapi::Attachment>()) {}

Connection::~Connection()
{
    try {
        Close();
    } catch (...) {
    }
}

void Connection::Open()
{
    if (Connected())
        return;
    if (att_->db)
        att_->detach();
    if (BeforeConnect)
        BeforeConnect(*this);
    lockfolder::preparar();
    att_->attach(params_.database, params_.user, params_.password, params_.role);
    att_->lockTimeout = params_.lockTimeout;
    clearMetadataCache();
}

void Connection::Close()
{
    prepared_.clear(); // their statements belong to this attachment
    const bool hadTransaction = att_->explicitTr != 0;
    att_->detach();
    att_->lost = false;
    if (hadTransaction)
        runHooks(false);
}

bool Connection::Connected() const { return att_->attached(); }

void Connection::CancelOperation()
{
    isc_db_handle db = att_->db;
    if (!db)
        return;
    ISC_STATUS_ARRAY st;
    fb_cancel_operation(st, &db, fb_cancel_raise); // nothing running: nothing to stop
}

bool Connection::wasCancellation(const DbError &e)
{
    return e.gdsCode() == isc_cancelled || e.gdsCodes().contains(isc_cancelled);
}

void Connection::StartTransaction()
{
    if (att_->explicitTr)
        throw DbError(QStringLiteral("Já existe uma transação ativa"), DbError::Kind::Usage);
    // the unit a step rolled back whole ends with its owner's rollback
    if (att_->unidadeDesfeita)
        throw UnidadeDesfeita();
    att_->lockTimeout = params_.lockTimeout;
    att_->explicitTr = att_->startTransaction();
}

void Connection::StartReadOnlyTransaction()
{
    if (att_->unidadeDesfeita)
        throw UnidadeDesfeita();
    if (att_->explicitTr)
        throw DbError(QStringLiteral("Já existe uma transação ativa"), DbError::Kind::Usage);
    att_->explicitTr = att_->startReadOnlyTransaction();
}

void Connection::Commit()
{
    if (att_->unidadeDesfeita)
        throw UnidadeDesfeita();
    if (!att_->explicitTr)
        throw DbError(QStringLiteral("Nenhuma transação ativa para confirmar"), DbError::Kind::Usage);
    // a commit that fails leaves the transaction open: its owner rolls back
    att_->commit(att_->explicitTr);
    runHooks(true);
}

void Connection::Rollback()
{
    // the owner's rollback ends a unit that a step already rolled back whole
    const bool desfeita = att_->unidadeDesfeita;
    att_->unidadeDesfeita = false;
    if (!att_->explicitTr) {
        if (desfeita)
            runHooks(false); // what the unit left to its end after the step
        return;
    }
    try {
        att_->rollback(att_->explicitTr);
    } catch (...) {
        runHooks(false);
        throw;
    }
    runHooks(false);
}

void Connection::onTransactionEnd(TransactionHook hook, const void *owner)
{
    if (!InTransaction()) {
        hook(true);
        return;
    }
    hooks_.emplace_back(owner, std::move(hook));
}

void Connection::forgetTransactionHooks(const void *owner)
{
    std::erase_if(hooks_, [owner](const auto &h) { return h.first == owner; });
}

void Connection::runHooks(bool committed)
{
    std::vector<std::pair<const void *, TransactionHook>> hooks;
    hooks.swap(hooks_);
    for (auto it = hooks.rbegin(); it != hooks.rend(); ++it)
        it->second(committed);
}

// a unit that a step rolled back whole still counts as the owner's: what
// runs on in it fails (UnidadeDesfeita) instead of running on its own
bool Connection::InTransaction() const
{
    return (att_->explicitTr != 0 || att_->unidadeDesfeita) && att_->attached();
}

void Connection::ExecuteDirect(const QString &sql)
{
    Query q(this);
    q.setSQL(sql);
    q.ExecSQL();
}

QStringList Connection::primaryKeyOf(const QString &table)
{
    const QString t = table.toUpper();
    auto it = pkCache_.constFind(t);
    if (it != pkCache_.constEnd())
        return *it;
    Query q(this);
    q.setSQL(QStringLiteral(
        "SELECT TRIM(S.RDB$FIELD_NAME) FROM RDB$RELATION_CONSTRAINTS C "
        "JOIN RDB$INDEX_SEGMENTS S ON S.RDB$INDEX_NAME = C.RDB$INDEX_NAME "
        "WHERE C.RDB$RELATION_NAME = :TABELA AND C.RDB$CONSTRAINT_TYPE = 'PRIMARY KEY' "
        "ORDER BY S.RDB$FIELD_POSITION"));
    q.setParam(0, t);
    q.Open();
    QStringList keys;
    for (const Row &r : q.rows())
        keys << r[0].toString();
    pkCache_.insert(t, keys);
    return keys;
}

QStringList Connection::columnsOf(const QString &table)
{
    const QString t = table.toUpper();
    auto it = columnsCache_.constFind(t);
    if (it != columnsCache_.constEnd())
        return *it;
    Query q(this);
    q.setSQL(QStringLiteral("SELECT TRIM(RDB$FIELD_NAME) FROM RDB$RELATION_FIELDS "
                            "WHERE RDB$RELATION_NAME = :TABELA ORDER BY RDB$FIELD_POSITION"));
    q.setParam(0, t);
    q.Open();
    QStringList cols;
    for (const Row &r : q.rows())
        cols << r[0].toString();
    columnsCache_.insert(t, cols);
    return cols;
}

QHash<QString, int> Connection::numericPrecisionsOf(const QString &table)
{
    const QString t = table.toUpper();
    auto it = precisionCache_.constFind(t);
    if (it != precisionCache_.constEnd())
        return *it;
    Query q(this);
    q.setSQL(QStringLiteral("SELECT TRIM(RF.RDB$FIELD_NAME), F.RDB$FIELD_PRECISION FROM RDB$RELATION_FIELDS RF "
                            "JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE "
                            "WHERE RF.RDB$RELATION_NAME = :TABELA AND F.RDB$FIELD_SCALE < 0 "
                            "AND F.RDB$FIELD_PRECISION > 0"));
    q.setParam(0, t);
    q.Open();
    QHash<QString, int> precisions;
    for (const Row &r : q.rows())
        precisions.insert(r[0].toString(), int(dbvalue::toInt(r[1])));
    precisionCache_.insert(t, precisions);
    return precisions;
}

bool Connection::generatorExists(const QString &name)
{
    Query q(this);
    q.setSQL(QStringLiteral("SELECT COUNT(*) FROM RDB$GENERATORS WHERE RDB$GENERATOR_NAME = :NOME"));
    q.setParam(0, name.toUpper());
    q.Open();
    return dbvalue::toInt(q.value(QStringLiteral("COUNT"))) > 0;
}

void Connection::clearMetadataCache()
{
    pkCache_.clear();
    columnsCache_.clear();
    precisionCache_.clear();
}

void Connection::CreateDatabase(const Params &params, int pageSize)
{
    lockfolder::preparar();
    fbapi::createDatabase(params.database, params.user, params.password, pageSize, params.forcedWrites);
}

fbapi::Attachment &Connection::attachment() { return *att_; }

// ---------------------------------------------------------------- TransactionScope

TransactionScope::TransactionScope(Connection &c, Modo modo) : c_(c)
{
    if (!c_.InTransaction()) {
        if (modo == Modo::Leitura)
            c_.StartReadOnlyTransaction();
        else
            c_.StartTransaction();
        owns_ = true;
    }
}

TransactionScope::~TransactionScope()
{
    if (owns_ && !done_) {
        try {
            c_.Rollback();
        } catch (...) {
        }
    }
}

void TransactionScope::commit()
{
    if (owns_ && !done_) {
        c_.Commit();
    }
    done_ = true;
}

// ---------------------------------------------------------------- SavepointScope

namespace
{
// the savepoints of each connection standing at the moment: a step takes
// the name of its depth, so the few statement texts repeat and run on the
// connection's prepared statements instead of being prepared at every step.
// Stations of one process (a worker thread with a connection of its own)
// take their steps at once: the table is shared under a lock.
QMutex travaProfundidades;

QHash<const Connection *, int> &profundidades()
{
    static QHash<const Connection *, int> p;
    return p;
}

int entrarNoPasso(const Connection *c)
{
    QMutexLocker trava(&travaProfundidades);
    return ++profundidades()[c];
}

void sairDoPasso(const Connection *c)
{
    QMutexLocker trava(&travaProfundidades);
    auto &p = profundidades();
    auto it = p.find(c);
    if (it != p.end() && --*it <= 0)
        p.erase(it);
}
} // namespace

SavepointScope::SavepointScope(Connection &c) : c_(c), tx_(c), conflitos_(fbapi::ConflitosNaThread())
{
    if (tx_.owns())
        return;
    // unique among the savepoints standing, so nested steps keep their own marks
    const int profundidade = entrarNoPasso(&c_);
    nome_ = QStringLiteral("SP_PASSO_%1").arg(profundidade);
    try {
        c_.prepared(QStringLiteral("SAVEPOINT ") + nome_).ExecSQL();
    } catch (...) {
        sairDoPasso(&c_);
        throw;
    }
}

SavepointScope::~SavepointScope()
{
    if (done_ || nome_.isEmpty())
        return; // an owned transaction rolls back with tx_
    sairDoPasso(&c_);
    if (!c_.InTransaction())
        return;
    // After meeting another station on a row, the engine has been seen to
    // keep changes a rollback to the savepoint should have undone (with three
    // or more stations on one row): the whole unit is rolled back instead,
    // and its owner runs it again (RepetirEmConflito)
    if (fbapi::ConflitosNaThread() > conflitos_) {
        try {
            c_.Rollback();
        } catch (...) {
        }
        c_.attachment().unidadeDesfeita = true;
        return;
    }
    try {
        c_.prepared(QStringLiteral("ROLLBACK TO SAVEPOINT ") + nome_).ExecSQL();
        c_.prepared(QStringLiteral("RELEASE SAVEPOINT ") + nome_ + QStringLiteral(" ONLY")).ExecSQL();
    } catch (...) {
    }
}

void SavepointScope::release()
{
    if (done_)
        return;
    if (nome_.isEmpty()) {
        tx_.commit();
    } else {
        c_.prepared(QStringLiteral("RELEASE SAVEPOINT ") + nome_ + QStringLiteral(" ONLY")).ExecSQL();
        sairDoPasso(&c_);
    }
    done_ = true;
}

Query &Connection::prepared(const QString &sql)
{
    std::unique_ptr<Query> &q = prepared_[sql];
    if (!q) {
        q = std::make_unique<Query>(this);
        q->setSQL(sql);
    }
    return *q;
}
