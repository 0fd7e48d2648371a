#include "query.h"

#include "command_count.h"

#include "connection.h"
#include "firebird_api.h"

namespace {

bool identStart(QChar c) { return c.isLetter() || c == QLatin1Char('_'); }
bool identPart(QChar c) { return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('$'); }

// Walks the SQL text calling `code` for every character outside literals,
// quoted identifiers and comments; returns the index where scanning resumed.
template <typename F>
void scanCode(const QString &s, F &&code)
{
    const int n = int(s.size());
    for (int i = 0; i < n;) {
        QChar c = s[i];
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            int j = i + 1;
            while (j < n) {
                if (s[j] == c) {
                    if (j + 1 < n && s[j + 1] == c) {
                        j += 2;
                        continue;
                    }
                    break;
                }
                ++j;
            }
            code(i, j + 1 - i, false);
            i = j + 1;
        } else if (c == QLatin1Char('-') && i + 1 < n && s[i + 1] == QLatin1Char('-')) {
            int j = int(s.indexOf(QLatin1Char('\n'), i));
            if (j < 0)
                j = n;
            code(i, j - i, false);
            i = j;
        } else if (c == QLatin1Char('/') && i + 1 < n && s[i + 1] == QLatin1Char('*')) {
            int j = int(s.indexOf(QLatin1String("*/"), i + 2));
            j = j < 0 ? n : j + 2;
            code(i, j - i, false);
            i = j;
        } else {
            i += code(i, 1, true);
        }
    }
}

// The text with its literals, quoted identifiers and comments blanked out,
// each character at its place
QString codeOnly(const QString &sql)
{
    QString code;
    code.reserve(sql.size());
    scanCode(sql, [&](int pos, int len, bool isCode) -> int {
        if (isCode)
            code += sql[pos];
        else
            code += QString(len, QLatin1Char(' '));
        return len;
    });
    return code;
}

// Where the body of an EXECUTE BLOCK starts: the first AS outside brackets
// after its parameter list. Past it a ":NAME" is one of the block's own
// variables, not a value the program binds. -1 for any other statement.
int inicioDoCorpoDoBloco(const QString &sql)
{
    // most statements are not blocks: spare them the copy below
    if (!sql.contains(QLatin1String("BLOCK"), Qt::CaseInsensitive))
        return -1;
    const QString codigo = codeOnly(sql);
    const QStringList palavras = codigo.left(64).simplified().split(QLatin1Char(' '));
    if (palavras.size() < 2 || palavras[0].compare(QLatin1String("EXECUTE"), Qt::CaseInsensitive) != 0 ||
        !palavras[1].startsWith(QLatin1String("BLOCK"), Qt::CaseInsensitive))
        return -1;
    int profundidade = 0;
    for (int i = 0; i + 1 < codigo.size(); ++i) {
        const QChar c = codigo[i];
        if (c == QLatin1Char('('))
            ++profundidade;
        else if (c == QLatin1Char(')'))
            --profundidade;
        else if (profundidade == 0 && (c == QLatin1Char('A') || c == QLatin1Char('a')) &&
                 (codigo[i + 1] == QLatin1Char('S') || codigo[i + 1] == QLatin1Char('s')) &&
                 (i == 0 || !identPart(codigo[i - 1])) && (i + 2 >= codigo.size() || !identPart(codigo[i + 2])))
            return i;
    }
    return -1;
}

} // namespace

QString Query::codeOnly(const QString &sql) { return ::codeOnly(sql); }

Query::Query(Connection *connection) : conn_(connection) {}

Query::~Query()
{
    try {
        Close();
    } catch (...) {
    }
}

void Query::setConnection(Connection *c)
{
    Close();
    conn_ = c;
    stmt_.reset();
}

QString Query::positionalText(const QString &sql, QStringList *names, QList<int> *slotToParam)
{
    QString out;
    out.reserve(sql.size());
    const int corpo = inicioDoCorpoDoBloco(sql);
    scanCode(sql, [&](int pos, int len, bool isCode) -> int {
        if (!isCode || (corpo >= 0 && pos > corpo)) {
            out += QStringView(sql).mid(pos, len);
            return len;
        }
        QChar c = sql[pos];
        if (c == QLatin1Char(':') && pos + 1 < sql.size() && identStart(sql[pos + 1]) &&
            (pos == 0 || !identPart(sql[pos - 1]))) {
            int j = pos + 1;
            while (j < sql.size() && identPart(sql[j]))
                ++j;
            const QString name = sql.mid(pos + 1, j - pos - 1);
            int idx = -1;
            for (int k = 0; k < names->size(); ++k)
                if (names->at(k).compare(name, Qt::CaseInsensitive) == 0) {
                    idx = k;
                    break;
                }
            if (idx < 0) {
                names->append(name);
                idx = int(names->size()) - 1;
            }
            slotToParam->append(idx);
            out += QLatin1Char('?');
            return j - pos;
        }
        out += c;
        return 1;
    });
    return out;
}

QString Query::tableOfSelect(const QString &sql)
{
    // the first FROM at nesting level 0 names the table
    const QString code = codeOnly(sql);
    int depth = 0;
    for (int i = 0; i < code.size(); ++i) {
        QChar c = code[i];
        if (c == QLatin1Char('('))
            ++depth;
        else if (c == QLatin1Char(')'))
            --depth;
        else if (depth == 0 && (i == 0 || !identPart(code[i - 1])) &&
                 code.mid(i, 4).compare(QLatin1String("FROM"), Qt::CaseInsensitive) == 0 &&
                 (i + 4 >= code.size() || !identPart(code[i + 4]))) {
            int j = i + 4;
            while (j < code.size() && code[j].isSpace())
                ++j;
            int k = j;
            while (k < code.size() && identPart(code[k]))
                ++k;
            return code.mid(j, k - j).toUpper();
        }
    }
    return {};
}

void Query::setSQL(const QString &sql)
{
    if (sql == sql_)
        return;
    Close();
    sql_ = sql;
    stmt_.reset();
    QStringList names;
    slotToParam_.clear();
    if (paramCheck_) {
        positional_ = positionalText(sql, &names, &slotToParam_);
    } else {
        positional_ = sql;
    }
    std::vector<Param> old;
    old.swap(params_);
    for (const QString &n : names) {
        Param p;
        p.name = n;
        params_.push_back(p);
    }
}

Param &Query::Params(int index)
{
    if (index < 0 || index >= int(params_.size()))
        throw DbError(QStringLiteral("Parâmetro %1 inexistente no comando").arg(index), DbError::Kind::Usage);
    return params_[index];
}

Param *Query::FindParam(const QString &name)
{
    // the names are unique whatever their case, so a name written as in the
    // statement (the usual call) is found by the quicker exact comparison
    for (Param &p : params_)
        if (p.name == name)
            return &p;
    for (Param &p : params_)
        if (p.name.size() == name.size() && p.name.compare(name, Qt::CaseInsensitive) == 0)
            return &p;
    return nullptr;
}

Param &Query::ParamByName(const QString &name)
{
    if (Param *p = FindParam(name))
        return *p;
    throw DbError(QStringLiteral("Parâmetro '%1' não encontrado").arg(name), DbError::Kind::Usage);
}

void Query::clearParams()
{
    for (Param &p : params_) {
        p.value = QVariant();
        p.bound = false;
    }
}

std::vector<QVariant> Query::slotValues() const
{
    std::vector<QVariant> vals;
    vals.reserve(slotToParam_.size());
    for (int idx : slotToParam_) {
        const Param &p = params_[idx];
        if (!p.bound)
            throw DbError(QStringLiteral("Nenhum valor para o parâmetro '%1'").arg(p.name), DbError::Kind::Usage);
        vals.push_back(p.value);
    }
    return vals;
}

void Query::Close()
{
    active_ = false;
    rows_.clear();
    endCursor();
}

void Query::endCursor()
{
    if (!cursorTr_)
        return;
    if (stmt_)
        stmt_->closeCursor();
    auto *tr = reinterpret_cast<isc_tr_handle *>(&cursorTr_);
    fbapi::Attachment &att = conn_->attachment();
    if (std::erase(att.borrowedCursors, this)) {
        // the snapshot is its owner's to end
        cursorTr_ = 0;
        return;
    }
    std::erase(att.cursorTransactions, tr);
    if (*tr && att.attached()) {
        try {
            att.commit(*tr);
        } catch (const DbError &) {
            // a read-only transaction loses nothing when it cannot end well
            ISC_STATUS_ARRAY st;
            isc_rollback_transaction(st, tr);
        }
    }
    cursorTr_ = 0;
}

namespace {

// Runs `work` in the caller's transaction, or in an automatic one that is
// committed at the end and rolled back on failure.
template <typename F>
auto inTransaction(Connection &c, F &&work)
{
    fbapi::Attachment &att = c.attachment();
    if (!c.Connected())
        throw DbError(QStringLiteral("Conexão com o banco de dados não está aberta"), DbError::Kind::ConnectionLost);
    if (att.unidadeDesfeita)
        throw UnidadeDesfeita();
    if (att.explicitTr)
        return work(att.explicitTr);
    isc_tr_handle tr = att.startTransaction();
    try {
        auto r = work(tr);
        att.commit(tr);
        return r;
    } catch (...) {
        try {
            att.rollback(tr);
        } catch (...) {
        }
        throw;
    }
}

} // namespace

struct QueryAccess {
    // the prepared statement of q, prepared again after a reconnect
    static fbapi::Statement &prepared(Query &q, isc_tr_handle &tr)
    {
        fbapi::Attachment &att = q.conn_->attachment();
        if (!q.stmt_ || q.stmt_->generation != att.generation) {
            q.stmt_.reset();
            q.stmt_ = std::make_unique<fbapi::Statement>(att, q.positional_.toUtf8(), tr);
            q.stmt_->generation = att.generation;
        }
        q.stmt_->setRowSpare(q.ColunasReservadas);
        return *q.stmt_;
    }
};

void Query::Open()
{
    if (!conn_)
        throw DbError(QStringLiteral("Consulta sem conexão"), DbError::Kind::Usage);
    Close();
    std::vector<QVariant> vals = slotValues();
    std::vector<Row> rows;
    inTransaction(*conn_, [&](isc_tr_handle &tr) {
        fbapi::Statement &st = QueryAccess::prepared(*this, tr);
        fields_ = st.fields();
        return st.execute(tr, vals, &rows);
    });
    rows_ = std::move(rows);
    active_ = true;
}

// Inside a read-only snapshot (snapshot_transaction.h) the cursor reads in
// that snapshot, so that it agrees with the run's other statements; Close()
// then only closes the cursor and leaves the snapshot to its owner.
void Query::OpenCursor(int packet)
{
    if (!conn_)
        throw DbError(QStringLiteral("Consulta sem conexão"), DbError::Kind::Usage);
    Close();
    if (!conn_->Connected())
        throw DbError(QStringLiteral("Conexão com o banco de dados não está aberta"), DbError::Kind::ConnectionLost);
    if (conn_->attachment().unidadeDesfeita)
        throw UnidadeDesfeita();
    std::vector<QVariant> vals = slotValues();
    static_assert(sizeof(isc_tr_handle) <= sizeof(long long));
    auto *tr = reinterpret_cast<isc_tr_handle *>(&cursorTr_);
    fbapi::Attachment &att = conn_->attachment();
    if (att.explicitTr && att.explicitSnapshot) {
        // read in the run's snapshot, which nothing commits under the cursor
        *tr = att.explicitTr;
        att.borrowedCursors.push_back(this);
    } else {
        *tr = att.startReadOnlyTransaction();
        att.cursorTransactions.push_back(tr);
    }
    try {
        fbapi::Statement &st = QueryAccess::prepared(*this, *tr);
        fields_ = st.fields();
        if (!st.isSelect())
            throw DbError(QStringLiteral("Somente uma consulta (select) pode ficar com o cursor aberto"), DbError::Kind::Usage);
        st.open(*tr, vals);
        st.fetch(*tr, packet, rows_);
    } catch (...) {
        Close();
        throw;
    }
    active_ = true;
}

bool Query::HasMore() const { return cursorTr_ && stmt_ && stmt_->cursorOpen(); }

int Query::FetchMore(int n, std::vector<Row> &out)
{
    if (!HasMore())
        return 0;
    auto *tr = reinterpret_cast<isc_tr_handle *>(&cursorTr_);
    const size_t before = out.size();
    try {
        stmt_->fetch(*tr, n, out);
    } catch (...) {
        endCursor();
        throw;
    }
    // the last row came: the cursor's transaction ends, what was read stays
    if (!stmt_->cursorOpen())
        endCursor();
    return int(out.size() - before);
}

int Query::ExecSQL() { return ExecSQL(slotValues()); }

int Query::ExecSQL(const std::vector<QVariant> &vals)
{
    if (!conn_)
        throw DbError(QStringLiteral("Consulta sem conexão"), DbError::Kind::Usage);
    Close();
    std::vector<Row> rows;
    int n = inTransaction(*conn_, [&](isc_tr_handle &tr) {
        fbapi::Statement &st = QueryAccess::prepared(*this, tr);
        fields_ = st.fields();
        return st.execute(tr, vals, st.hasSingletonOutput() || st.isSelect() ? &rows : nullptr);
    });
    rows_ = std::move(rows);
    return n;
}

bool Query::IsSelect()
{
    if (!conn_)
        throw DbError(QStringLiteral("Consulta sem conexão"), DbError::Kind::Usage);
    return inTransaction(*conn_, [&](isc_tr_handle &tr) { return QueryAccess::prepared(*this, tr).isSelect(); });
}

QString Query::Plan()
{
    if (!conn_)
        throw DbError(QStringLiteral("Consulta sem conexão"), DbError::Kind::Usage);
    return inTransaction(*conn_, [&](isc_tr_handle &tr) { return QueryAccess::prepared(*this, tr).plan(); });
}

ContagemComandos ComandosDoPrograma()
{
    return {fbapi::comandosPreparados.load(std::memory_order_relaxed),
            fbapi::comandosExecutados.load(std::memory_order_relaxed)};
}

int Query::fieldIndex(const QString &name) const
{
    // names of another length never match whatever their case (the
    // comparison folds one code unit at a time): only the others are compared
    for (int i = 0; i < int(fields_.size()); ++i)
        if (fields_[i].name.size() == name.size() && fields_[i].name.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

std::vector<Row> Query::takeRows()
{
    std::vector<Row> r;
    r.swap(rows_);
    active_ = false;
    return r;
}

QVariant Query::value(const QString &field, int row) const
{
    int i = fieldIndex(field);
    if (i < 0)
        throw DbError(QStringLiteral("Campo '%1' não encontrado").arg(field), DbError::Kind::Usage);
    if (row < 0 || row >= int(rows_.size()))
        return QVariant();
    return rows_[row][i];
}

// ---------------------------------------------------------------- value conversions

namespace dbvalue {

bool isNull(const QVariant &v)
{
    if (!v.isValid() || v.isNull())
        return true;
    // an empty date is no date (the engine would take day 0, 17/11/1858)
    switch (v.typeId()) {
    case QMetaType::QDate:
        return !v.toDate().isValid();
    case QMetaType::QDateTime:
        return !v.toDateTime().isValid();
    case QMetaType::QTime:
        return !v.toTime().isValid();
    default:
        return false;
    }
}

QString toString(const QVariant &v)
{
    if (isNull(v))
        return {};
    if (v.typeId() == qMetaTypeId<Decimal>())
        return v.value<Decimal>().toString();
    if (v.typeId() == QMetaType::QDate)
        return v.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime().toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"));
    if (v.typeId() == QMetaType::QTime)
        return v.toTime().toString(QStringLiteral("hh:mm:ss"));
    if (v.typeId() == QMetaType::QByteArray)
        return QString::fromUtf8(v.toByteArray());
    return v.toString();
}

long long toInt(const QVariant &v)
{
    if (isNull(v))
        return 0;
    if (v.typeId() == qMetaTypeId<Decimal>())
        return v.value<Decimal>().toLongLong();
    if (v.typeId() == QMetaType::QString) {
        const QString s = v.toString().trimmed();
        if (s.isEmpty())
            return 0;
        bool ok = false;
        long long n = s.toLongLong(&ok);
        if (!ok)
            throw ConvertError(QStringLiteral("'%1' is not a valid integer value").arg(s));
        return n;
    }
    return v.toLongLong();
}

Decimal toDecimal(const QVariant &v)
{
    if (isNull(v))
        return Decimal();
    if (v.typeId() == qMetaTypeId<Decimal>())
        return v.value<Decimal>();
    if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float)
        return Decimal::fromDouble(v.toDouble());
    if (v.typeId() == QMetaType::QString) {
        const QString s = v.toString().trimmed();
        if (s.isEmpty())
            return Decimal();
        // typed text is Brazilian ("1.234,56", "1.234" is a thousand and
        // more); text in the machine form ("1234.56") that cannot be read so
        // is taken as such
        auto d = Decimal::parse(s);
        if (!d && !s.contains(QLatin1Char(',')))
            d = Decimal::parseInvariant(s);
        if (!d)
            throw ConvertError(QStringLiteral("'%1' is not a valid floating point value").arg(s));
        return *d;
    }
    return Decimal(v.toLongLong());
}

double toDouble(const QVariant &v)
{
    if (isNull(v))
        return 0.0;
    if (v.typeId() == qMetaTypeId<Decimal>())
        return v.value<Decimal>().toDouble();
    if (v.typeId() == QMetaType::QString)
        return toDecimal(v).toDouble();
    return v.toDouble();
}

QDate toDate(const QVariant &v)
{
    if (isNull(v))
        return {};
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime().date();
    if (v.typeId() == QMetaType::QString) {
        QDate d = QDate::fromString(v.toString().trimmed(), QStringLiteral("dd/MM/yyyy"));
        if (!d.isValid())
            d = QDate::fromString(v.toString().trimmed(), Qt::ISODate);
        return d;
    }
    return v.toDate();
}

QDateTime toDateTime(const QVariant &v)
{
    if (isNull(v))
        return {};
    if (v.typeId() == QMetaType::QDate)
        return QDateTime(v.toDate(), QTime(0, 0), Qt::UTC);
    if (v.typeId() == QMetaType::QString) {
        // as typed or shown: "dd/MM/yyyy" with or without the time of day
        const QString s = v.toString().trimmed();
        for (const char *formato : {"dd/MM/yyyy hh:mm:ss", "dd/MM/yyyy hh:mm", "dd/MM/yyyy"}) {
            const QDateTime d = QDateTime::fromString(s, QString::fromLatin1(formato));
            if (d.isValid())
                return QDateTime(d.date(), d.time(), Qt::UTC);
        }
        return QDateTime::fromString(s, Qt::ISODate);
    }
    return v.toDateTime();
}

QTime toTime(const QVariant &v)
{
    if (isNull(v))
        return {};
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime().time();
    if (v.typeId() == QMetaType::QString)
        return QTime::fromString(v.toString().trimmed(), QStringLiteral("hh:mm:ss"));
    return v.toTime();
}

} // namespace dbvalue
