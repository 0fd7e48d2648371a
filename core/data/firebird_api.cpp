/*
 * Wraps Firebird's C API so that callers work with attachments, transactions, prepared statements
 * and QVariant rows, and see failures as classified DbError exceptions. A status vector goes
 * through codesOf() and classify() inside makeError(), and is thrown by raise() or by
 * Attachment::fail(), which also records a lost connection. An attachment must be open before
 * transactions start or statements are prepared; each successful attach raises a generation number
 * that tells live statement handles from stale ones. A Statement is described once in its
 * constructor, then bind() fills its input buffers for each run, and column() turns the output
 * buffers into values.
 */
#include "firebird_api.h"

#include <QDate>
#include <QDateTime>
#include <QTime>

#include <cstring>
#include <limits>

namespace fbapi {

namespace {

// Day zero of ISC_DATE: bind() sends the number of days from here and column() adds it back, so
// 2000-01-01 travels as 51544.
const QDate kBaseDate(1858, 11, 17);
// Firebird character set ids, as found in the low byte of sqlsubtype for text columns and
// parameters.
constexpr int kUtf8 = 4;
constexpr int kOctets = 1;

bool hasCode(const QList<long> &codes, long c) { return codes.contains(c); }

// The first matching group wins, so the order of the tests is the priority. A vector often carries
// several codes, and a lost connection has to be recognised before the more general I/O and SQL
// errors that may come with it.
DbError::Kind classify(const QList<long> &codes, const QString &msg)
{
    using K = DbError::Kind;
    if (hasCode(codes, isc_network_error) || hasCode(codes, isc_lost_db_connection) ||
        hasCode(codes, isc_att_shutdown) || hasCode(codes, isc_shutdown) ||
        hasCode(codes, isc_net_read_err) || hasCode(codes, isc_net_write_err) || hasCode(codes, isc_conn_lost))
        return K::ConnectionLost;
    if (hasCode(codes, isc_unique_key_violation) || hasCode(codes, isc_no_dup))
        return K::UniqueKey;
    if (hasCode(codes, isc_foreign_key))
        return K::ForeignKey;
    if (hasCode(codes, isc_not_valid) || hasCode(codes, 335544914L /*isc_string_truncation*/) ||
        hasCode(codes, 335545087L /*isc_not_valid_for_var*/)) {
        // Firebird reports a null in a NOT NULL column with the same validation codes as a failed
        // check, so only the message text tells them apart.
        if (msg.contains(QLatin1String("*** null ***")))
            return K::NotNull;
        if (hasCode(codes, 335544914L))
            return K::Truncation;
        return K::Validation;
    }
    if (hasCode(codes, isc_convert_error) || hasCode(codes, isc_arith_except))
        return K::Conversion;
    if (hasCode(codes, isc_lock_conflict) || hasCode(codes, isc_lock_timeout) || hasCode(codes, isc_deadlock) ||
        hasCode(codes, isc_update_conflict))
        return K::LockConflict;
    if (hasCode(codes, isc_login))
        return K::Login;
    if (hasCode(codes, isc_io_error) || hasCode(codes, isc_unavailable) || hasCode(codes, isc_bad_db_format))
        return K::Unavailable;
    // Tested near the end because these are generic wrappers that also accompany more specific
    // codes. Moved up, they would turn a conversion or login error into a syntax error.
    if (hasCode(codes, isc_dsql_error) || hasCode(codes, isc_sqlerr))
        return K::Syntax;
    return K::Other;
}

// Walks the status vector and keeps only the gds codes, in order, so the first entry is the
// primary error. Text and number arguments are stepped over.
QList<long> codesOf(const ISC_STATUS *s)
{
    QList<long> out;
    int i = 0;
    while (s[i] != isc_arg_end && i < 60) {
        ISC_STATUS type = s[i];
        if (type == isc_arg_gds) {
            out.append(long(s[i + 1]));
            i += 2;
        } else if (type == isc_arg_cstring) {
            // A counted string takes three slots (tag, length, pointer), while the other argument
            // kinds take two. A wrong step would read an argument as a tag.
            i += 3;
        } else {
            i += 2;
        }
    }
    return out;
}

// Appends one parameter block entry: tag, one length byte, then the data. The length has a single
// byte, so a longer value is cut to 255 bytes and the length and data still agree.
void put(QByteArray &b, char tag, const QByteArray &v)
{
    b.append(tag);
    b.append(char(qMin<qsizetype>(v.size(), 255)));
    b.append(v.left(255));
}

// Allocates a zeroed descriptor area with room for n variables. sqln is that capacity; the API
// later writes the number it really needs into sqld, and the constructor compares the two.
SqldaPtr allocDA(int n)
{
    auto *da = static_cast<XSQLDA *>(std::calloc(1, XSQLDA_LENGTH(n)));
    if (!da)
        throw std::bad_alloc();
    da->version = SQLDA_VERSION1;
    da->sqln = short(n);
    return SqldaPtr(da);
}

// a blob handle that is closed (read) or cancelled (write left halfway)
// whatever way the block is left
class BlobHandle
{
public:
    BlobHandle() = default;
    ~BlobHandle()
    {
        // h is 0 when nothing was opened or close() succeeded, so nothing is released twice. The
        // status is dropped because a destructor may be running during another exception.
        if (h) {
            ISC_STATUS_ARRAY st;
            if (writing)
                isc_cancel_blob(st, &h);
            else
                isc_close_blob(st, &h);
        }
    }
    BlobHandle(const BlobHandle &) = delete;
    BlobHandle &operator=(const BlobHandle &) = delete;
    // closes it keeping what was written; answers the client's result
    ISC_STATUS close(ISC_STATUS *st)
    {
        // On failure h keeps its value, so the destructor still cancels a blob that was being
        // written.
        ISC_STATUS r = isc_close_blob(st, &h);
        if (r == 0)
            h = 0;
        return r;
    }
    isc_blob_handle h = 0;
    bool writing = false;
};

// the first keyword of a statement, past blanks and comments
QString firstKeyword(const QByteArray &sql)
{
    // Blanks and comments can alternate in any number, so the loop runs until neither is found at
    // i.
    int i = 0;
    const int n = int(sql.size());
    for (;;) {
        while (i < n && isspace(static_cast<unsigned char>(sql[i])))
            ++i;
        if (i + 1 < n && sql[i] == '-' && sql[i + 1] == '-') {
            while (i < n && sql[i] != '\n')
                ++i;
        } else if (i + 1 < n && sql[i] == '/' && sql[i + 1] == '*') {
            const int e = int(sql.indexOf("*/", i + 2));
            i = e < 0 ? n : e + 2;
        } else {
            break;
        }
    }
    int j = i;
    while (j < n && (isalpha(static_cast<unsigned char>(sql[j])) || sql[j] == '_'))
        ++j;
    return QString::fromLatin1(sql.mid(i, j - i)).toUpper();
}

// database dates and times are wall-clock values: no zone rule may shift
// them, so timestamps are tagged Qt::UTC, a zone without rules
QDateTime wallClock(const QDate &d, const QTime &t) { return QDateTime(d, t, Qt::UTC); }

// Makes an SQL string literal by doubling the inner quotes: O'Neil becomes 'O''Neil'.
QString quoteLiteral(const QString &s)
{
    QString r = s;
    r.replace(QLatin1Char('\''), QLatin1String("''"));
    return QLatin1Char('\'') + r + QLatin1Char('\'');
}

} // namespace

namespace {
// One counter per thread, so a caller can compare the value before and after its own work without
// seeing conflicts met by other threads.
thread_local long long conflitosNaThread = 0;
}

long long ConflitosNaThread() { return conflitosNaThread; }
// Takes back one conflict counted by makeError() on the calling thread. It has no lower bound, so
// call it once at most for a counted conflict.
void DescontarConflito() { --conflitosNaThread; }

// Builds the exception without throwing it, so callers can adjust the kind or clean up first. It
// has a side effect: some lock conflicts raise the thread's counter, so call it once per failure.
DbError makeError(const ISC_STATUS *status)
{
    QString msg;
    char buf[1024];
    // fb_interpret moves this pointer on by one message per call, so it works on a copy and status
    // still points at the start for codesOf() and isc_sqlcode().
    const ISC_STATUS *p = status;
    while (fb_interpret(buf, sizeof buf, &p)) {
        if (!msg.isEmpty())
            msg += QLatin1Char('\n');
        msg += QString::fromUtf8(buf);
    }
    QList<long> codes = codesOf(status);
    // A statement that waited for a row the other transaction then deleted
    // is told so in free text ("cannot update erased record"): the other's
    // end, like an update conflict, and run again the statement finds no row
    if (codes.contains(isc_random) && !codes.contains(isc_update_conflict) &&
        msg.contains(QLatin1String("erased record")))
        codes.append(isc_update_conflict);
    int sqlcode = int(isc_sqlcode(status));
    const DbError::Kind kind = classify(codes, msg);
    // counted: the other transaction ended (update conflict) or the two
    // waited on each other (deadlock); not a wait that ran out
    if (kind == DbError::Kind::LockConflict && !codes.contains(isc_lock_timeout) && !codes.contains(isc_lock_conflict) &&
        (codes.contains(isc_update_conflict) || codes.contains(isc_deadlock)))
        ++conflitosNaThread;
    // The first code is the engine's primary error; a conflict code added above goes to the end
    // and does not replace it.
    return DbError(msg, kind, codes.isEmpty() ? 0 : codes.first(), sqlcode, codes);
}

// Always throws. With a context, the text goes on a line before the engine's message, and kind and
// codes are carried over so that handlers can still tell errors apart. It does not mark an
// attachment as lost; Attachment::fail() does that.
void raise(const ISC_STATUS *status, const QString &context)
{
    DbError e = makeError(status);
    if (context.isEmpty())
        throw e;
    throw DbError(context + QLatin1Char('\n') + e.message(), e.kind(), e.gdsCode(), e.sqlCode(), e.gdsCodes());
}

// ---------------------------------------------------------------- attachment

void Attachment::attach(const QString &database, const QString &user, const QString &password, const QString &role)
{
    // The parameter block is a version byte followed by tag, length and data entries. Password and
    // role are left out when empty.
    QByteArray dpb;
    dpb.append(char(isc_dpb_version1));
    put(dpb, isc_dpb_user_name, user.toUtf8());
    if (!password.isEmpty())
        put(dpb, isc_dpb_password, password.toUtf8());
    if (!role.isEmpty())
        put(dpb, isc_dpb_sql_role_name, role.toUtf8());
    // Fixes the connection character set to UTF-8, which the toUtf8() and fromUtf8() conversions
    // in Statement rely on.
    put(dpb, isc_dpb_lc_ctype, QByteArrayLiteral("UTF8"));
    dpb.append(char(isc_dpb_sql_dialect));
    // Length 4, then dialect 3 as a little-endian integer: 3, 0, 0, 0.
    dpb.append(char(4));
    dpb.append(char(3)).append(char(0)).append(char(0)).append(char(0));

    ISC_STATUS_ARRAY st;
    QByteArray path = database.toUtf8();
    db = 0;
    if (isc_attach_database(st, short(path.size()), path.data(), &db, short(dpb.size()), dpb.data())) {
        db = 0;
        DbError e = makeError(st);
        // Whatever stopped the attach, callers see just two kinds: bad credentials, or a database
        // that cannot be reached. A network error here is therefore Unavailable, not
        // ConnectionLost, since there was no connection to lose.
        DbError::Kind k = e.kind() == DbError::Kind::Login ? DbError::Kind::Login : DbError::Kind::Unavailable;
        throw DbError(e.message(), k, e.gdsCode(), e.sqlCode(), e.gdsCodes());
    }
    lost = false;
    explicitTr = 0;
    // Statements keep the generation they were prepared under. Raising it makes valid() false for
    // handles of an earlier attachment, so they are not freed against this one.
    ++generation;
}

// Ends open transactions before detaching, because Firebird refuses to detach while any is active.
// Errors are ignored, so this also works as cleanup after a lost connection.
void Attachment::detach()
{
    ISC_STATUS_ARRAY st;
    // The list holds pointers to handles stored elsewhere, so each must still exist when this
    // runs. A handle of 0 has already ended and is skipped.
    for (isc_tr_handle *tr : cursorTransactions)
        if (*tr)
            isc_rollback_transaction(st, tr);
    cursorTransactions.clear();
    if (explicitTr) {
        isc_rollback_transaction(st, &explicitTr);
        explicitTr = 0;
    }
    explicitSnapshot = false;
    borrowedCursors.clear();
    if (db) {
        isc_detach_database(st, &db);
        db = 0;
    }
}

namespace {

// Shared by the three kinds of transaction, which differ only in the parameter block. Returns a
// live handle or throws; fail() does not return.
isc_tr_handle startWith(Attachment &att, const QByteArray &tpb)
{
    ISC_STATUS_ARRAY st;
    isc_tr_handle tr = 0;
    if (!att.attached())
        throw DbError(QStringLiteral("Conexão com o banco de dados não está aberta"), DbError::Kind::ConnectionLost);
    if (isc_start_transaction(st, &tr, 1, &att.db, short(tpb.size()), tpb.constData()))
        att.fail(st);
    return tr;
}

} // namespace

isc_tr_handle Attachment::startTransaction()
{
    // read committed, waiting at most lockTimeout seconds for a row that
    // another workstation holds (0: no wait)
    QByteArray tpb;
    tpb.append(char(isc_tpb_version3)).append(char(isc_tpb_write)).append(char(isc_tpb_read_committed));
    // Readers get the last committed version of a row that another transaction is changing,
    // instead of a conflict.
    tpb.append(char(isc_tpb_rec_version));
    if (lockTimeout > 0) {
        tpb.append(char(isc_tpb_wait)).append(char(isc_tpb_lock_timeout)).append(char(4));
        // The timeout is written as four bytes, lowest first: 300 seconds becomes 0x2c, 0x01, 0,
        // 0.
        const quint32 secs = quint32(lockTimeout);
        for (int i = 0; i < 4; ++i)
            tpb.append(char((secs >> (8 * i)) & 0xff));
    } else {
        tpb.append(char(isc_tpb_nowait));
    }
    return startWith(*this, tpb);
}

// Read-only and read committed: each statement sees what was committed when it reads, so two
// queries in the same transaction can differ. Use startSnapshotTransaction() when they must agree.
isc_tr_handle Attachment::startReadOnlyTransaction()
{
    static const QByteArray tpb = QByteArray()
                                      .append(char(isc_tpb_version3))
                                      .append(char(isc_tpb_read))
                                      .append(char(isc_tpb_read_committed))
                                      .append(char(isc_tpb_rec_version))
                                      .append(char(isc_tpb_nowait));
    return startWith(*this, tpb);
}

// Concurrency isolation gives one stable view of the database for the whole transaction, so
// several queries agree with each other whatever is committed meanwhile.
isc_tr_handle Attachment::startSnapshotTransaction()
{
    static const QByteArray tpb = QByteArray()
                                      .append(char(isc_tpb_version3))
                                      .append(char(isc_tpb_read))
                                      .append(char(isc_tpb_concurrency))
                                      .append(char(isc_tpb_nowait));
    return startWith(*this, tpb);
}

void Attachment::commit(isc_tr_handle &tr)
{
    ISC_STATUS_ARRAY st;
    // A failed commit throws before the handle or the flag is touched, so the caller can still
    // pass the same transaction to rollback().
    if (isc_commit_transaction(st, &tr))
        fail(st);
    // The address tells whether the caller passed the attachment's own explicit transaction; a
    // copy of the handle would not be recognised and would leave the snapshot flag set.
    if (&tr == &explicitTr)
        explicitSnapshot = false;
    tr = 0;
}

void Attachment::rollback(isc_tr_handle &tr)
{
    ISC_STATUS_ARRAY st;
    if (&tr == &explicitTr)
        explicitSnapshot = false;
    // A handle of 0 is accepted and does nothing. Unlike commit(), a failure also zeroes the
    // handle, so the transaction counts as over even when this throws.
    if (tr && isc_rollback_transaction(st, &tr)) {
        DbError e = makeError(st);
        tr = 0;
        if (e.isConnectionLost())
            lost = true;
        throw e;
    }
    tr = 0;
}

// Always throws. Use it for errors on an open attachment, so that a dropped connection is
// remembered in lost as well as reported.
void Attachment::fail(const ISC_STATUS *status)
{
    DbError e = makeError(status);
    if (e.isConnectionLost())
        lost = true;
    throw e;
}

// ---------------------------------------------------------------- statement

std::atomic<long long> comandosPreparados{0}, comandosExecutados{0};

Statement::Statement(Attachment &att, const QByteArray &sqlUtf8, isc_tr_handle &tr) : att_(att)
{
    // on any failure below the destructor is not run: the handle and the
    // descriptor areas must be given back here
    struct Guard {
        Statement *s;
        ~Guard()
        {
            if (s)
                s->release();
        }
    } guard{this};

    ISC_STATUS_ARRAY st;
    // EXECUTE statements answer a row but no count of touched rows; execute() uses this flag to
    // treat them apart from DML with RETURNING.
    procedureCall_ = firstKeyword(sqlUtf8) == QLatin1String("EXECUTE");
    if (isc_dsql_allocate_statement(st, &att_.db, &stmt_))
        att_.fail(st);
    // Set as soon as the handle exists: release() needs a matching generation to drop it if a
    // later step throws.
    generation = att_.generation;
    // Sixteen variables cover many statements in one call. Prepare still reports the true number
    // in sqld: with 23 columns the area is allocated again for 23 and described a second time.
    out_ = allocDA(16);
    comandosPreparados.fetch_add(1, std::memory_order_relaxed);
    if (isc_dsql_prepare(st, &tr, &stmt_, 0, sqlUtf8.constData(), SQL_DIALECT_V6, out_.get()))
        att_.fail(st);
    if (out_->sqld > out_->sqln) {
        const int n = out_->sqld;
        out_ = allocDA(n);
        if (isc_dsql_describe(st, &stmt_, SQL_DIALECT_V6, out_.get()))
            att_.fail(st);
    }
    in_ = allocDA(16);
    if (isc_dsql_describe_bind(st, &stmt_, SQL_DIALECT_V6, in_.get()))
        att_.fail(st);
    if (in_->sqld > in_->sqln) {
        const int n = in_->sqld;
        in_ = allocDA(n);
        if (isc_dsql_describe_bind(st, &stmt_, SQL_DIALECT_V6, in_.get()))
            att_.fail(st);
    }

    char item = isc_info_sql_stmt_type;
    char res[16];
    if (isc_dsql_sql_info(st, &stmt_, 1, &item, sizeof res, res))
        att_.fail(st);
    // The answer is the item byte, a two-byte length, then the value, so the length is read at
    // offset 1 and the type at offset 3.
    if (res[0] == isc_info_sql_stmt_type) {
        int len = int(isc_vax_integer(res + 1, 2));
        type_ = int(isc_vax_integer(res + 3, short(len)));
    }

    inTypes_.resize(in_->sqld);
    inBuf_.resize(in_->sqld);
    inInd_.resize(in_->sqld);
    // The low bit of sqltype only says nullable, so it is cleared. The described types are kept
    // apart because bind() overwrites sqltype with the type of each value it sends.
    for (int i = 0; i < in_->sqld; ++i)
        inTypes_[i] = in_->sqlvar[i].sqltype & ~1;

    // All arrays get their final size before addresses are taken. The descriptor points into
    // outBuf_ and outInd_, so resizing them later would leave the engine writing to freed memory.
    outBuf_.resize(out_->sqld);
    outInd_.resize(out_->sqld);
    fields_.resize(out_->sqld);
    for (int i = 0; i < out_->sqld; ++i) {
        XSQLVAR &v = out_->sqlvar[i];
        const int t = v.sqltype & ~1;
        const bool nullable = v.sqltype & 1;
        int len = v.sqllen;
        // VARCHAR data starts with a two-byte length that sqllen does not include.
        if (t == SQL_VARYING)
            len += 2;
        outBuf_[i].resize(qMax(len, 8));
        v.sqldata = outBuf_[i].data();
        v.sqlind = &outInd_[i];
        // Has the engine report null through sqlind for every column. It must come after nullable
        // was read, or each field would look optional.
        v.sqltype |= 1;

        FieldDef &f = fields_[i];
        f.name = QString::fromUtf8(v.aliasname, v.aliasname_length).trimmed();
        f.origin = QString::fromUtf8(v.relname, v.relname_length).trimmed();
        f.column = QString::fromUtf8(v.sqlname, v.sqlname_length).trimmed();
        f.required = !nullable;
        // Firebird stores the scale as a negative power of ten: two decimal places arrive as -2
        // and become 2.
        f.scale = -v.sqlscale;
        const int cs = v.sqlsubtype & 0xff;
        switch (t) {
        case SQL_SHORT:
        case SQL_LONG:
            f.type = v.sqlscale ? FieldType::Decimal : FieldType::Integer;
            // The number of decimal digits that always fit the storage type. A short reaches
            // 32767, so four digits are certain but not five.
            f.precision = t == SQL_SHORT ? 4 : 9;
            break;
        case SQL_INT64:
            f.type = v.sqlscale ? FieldType::Decimal : FieldType::LargeInt;
            f.precision = 18;
            break;
        case SQL_FLOAT:
        case SQL_DOUBLE:
        case SQL_D_FLOAT:
            f.type = FieldType::Float;
            break;
        case SQL_TEXT:
        case SQL_VARYING:
            f.type = FieldType::String;
            // sqllen counts bytes, and UTF-8 columns reserve four per character: 200 bytes means a
            // size of 50.
            f.size = cs == kUtf8 ? v.sqllen / 4 : v.sqllen;
            break;
        case SQL_TYPE_DATE:
            f.type = FieldType::Date;
            break;
        case SQL_TYPE_TIME:
            f.type = FieldType::Time;
            break;
        case SQL_TIMESTAMP:
            f.type = FieldType::DateTime;
            break;
        case SQL_BLOB:
            f.type = v.sqlsubtype == 1 ? FieldType::Memo : FieldType::Blob;
            break;
        case SQL_BOOLEAN:
            f.type = FieldType::Boolean;
            break;
        default:
            f.type = FieldType::Unknown;
        }
    }
    // Last step on purpose: from here the destructor owns the cleanup, and the guard must not
    // release a finished statement.
    guard.s = nullptr;
}

// True only while the handle belongs to the attachment that is open now. Both release() and
// closeCursor() ask this before calling the engine.
bool Statement::valid() const { return stmt_ && att_.attached() && generation == att_.generation; }

// Called by the destructor and by the constructor's guard. It can run again without harm, since
// stmt_ is 0 afterwards and valid() is then false.
void Statement::release()
{
    ISC_STATUS_ARRAY st;
    // a handle of an earlier attachment died with it
    if (valid())
        isc_dsql_free_statement(st, &stmt_, DSQL_drop);
    stmt_ = 0;
    cursorOpen_ = false;
    in_.reset();
    out_.reset();
}

Statement::~Statement() { release(); }

// Describes each parameter by the type of the value given, not of the column, and leaves the
// conversion to the engine. Extra values are ignored and too few throw. The buffers belong to the
// statement and must stay unchanged until the execute call that follows.
void Statement::bind(isc_tr_handle &tr, const std::vector<QVariant> &values)
{
    ISC_STATUS_ARRAY st;
    if (int(values.size()) < in_->sqld)
        throw DbError(QStringLiteral("Valores insuficientes para os parâmetros do comando"), DbError::Kind::Usage);
    for (int i = 0; i < in_->sqld; ++i) {
        XSQLVAR &v = in_->sqlvar[i];
        const QVariant &val = values[i];
        const short described = inTypes_[i];
        QByteArray &buf = inBuf_[i];
        v.sqlind = &inInd_[i];
        inInd_[i] = 0;
        // The descriptor is reused between runs, so a scale left by an earlier Decimal would shift
        // a plain integer.
        v.sqlscale = 0;

        // The engine looks only at the indicator for a null, so one dummy type serves every
        // column.
        if (dbvalue::isNull(val)) {
            inInd_[i] = -1;
            buf.fill('\0', 8);
            v.sqltype = SQL_TEXT | 1;
            v.sqllen = 1;
            v.sqldata = buf.data();
            continue;
        }

        if (described == SQL_BLOB) {
            QByteArray data = val.typeId() == QMetaType::QByteArray ? val.toByteArray() : dbvalue::toString(val).toUtf8();
            buf.fill('\0', sizeof(ISC_QUAD));
            ISC_QUAD *id = reinterpret_cast<ISC_QUAD *>(buf.data());
            BlobHandle bh;
            // Set before the blob exists, so an exception halfway through cancels it instead of
            // keeping a partial one.
            bh.writing = true;
            if (isc_create_blob2(st, &att_.db, &tr, &bh.h, id, 0, nullptr))
                att_.fail(st);
            // A segment length is an unsigned short, hence the pieces: 70000 bytes go as 32000,
            // 32000 and 6000. Empty data writes no segment but still makes an empty blob, which is
            // not null.
            for (qsizetype off = 0; off < data.size(); off += 32000) {
                const auto n = static_cast<unsigned short>(qMin<qsizetype>(32000, data.size() - off));
                if (isc_put_segment(st, &bh.h, n, data.constData() + off))
                    att_.fail(st);
            }
            if (bh.close(st))
                att_.fail(st);
            // What is sent as the parameter is the blob's id, not its contents.
            v.sqltype = SQL_BLOB | 1;
            v.sqllen = sizeof(ISC_QUAD);
            v.sqldata = buf.data();
            continue;
        }

        const int tid = val.typeId();
        // A double meant for a non-floating column goes through Decimal, so 0.1 is sent as
        // mantissa 1 with scale 1 and not as its binary approximation.
        if (tid == qMetaTypeId<Decimal>() || (tid == QMetaType::Double && described != SQL_DOUBLE && described != SQL_FLOAT)) {
            Decimal d = tid == QMetaType::Double ? Decimal::fromDouble(val.toDouble()) : val.value<Decimal>();
            __int128 m = d.mantissa();
            // A mantissa beyond 64 bits goes as text for the engine to convert.
            // 12345678901234567890.12 has the mantissa 1234567890123456789012, which is too large
            // for SQL_INT64.
            if (m > std::numeric_limits<qint64>::max() || m < std::numeric_limits<qint64>::min()) {
                QByteArray t = d.toString().toUtf8();
                buf.resize(t.size() + 2);
                ISC_USHORT n = ISC_USHORT(t.size());
                memcpy(buf.data(), &n, 2);
                memcpy(buf.data() + 2, t.constData(), t.size());
                v.sqltype = SQL_VARYING | 1;
                v.sqllen = short(t.size());
                v.sqlsubtype = 0;
            } else {
                buf.resize(8);
                qint64 m64 = qint64(m);
                memcpy(buf.data(), &m64, 8);
                v.sqltype = SQL_INT64 | 1;
                v.sqllen = 8;
                // The sign turns round again for the engine: 12.34 is sent as 1234 with sqlscale
                // -2.
                v.sqlscale = short(-d.scale());
            }
        } else if (tid == QMetaType::Double || tid == QMetaType::Float) {
            buf.resize(8);
            double dv = val.toDouble();
            memcpy(buf.data(), &dv, 8);
            v.sqltype = SQL_DOUBLE | 1;
            v.sqllen = 8;
        } else if (tid == QMetaType::Bool && described == SQL_BOOLEAN) {
            // Only a parameter described as BOOLEAN gets this type; for other columns a bool falls
            // to the next branch and is sent as the integer 0 or 1.
            buf.resize(1);
            buf[0] = val.toBool() ? 1 : 0;
            v.sqltype = SQL_BOOLEAN | 1;
            v.sqllen = 1;
        } else if (tid == QMetaType::Int || tid == QMetaType::LongLong || tid == QMetaType::UInt ||
                   tid == QMetaType::Short || tid == QMetaType::UShort || tid == QMetaType::Long ||
                   tid == QMetaType::ULong || tid == QMetaType::ULongLong || tid == QMetaType::Bool) {
            buf.resize(8);
            qint64 iv = val.toLongLong();
            memcpy(buf.data(), &iv, 8);
            v.sqltype = SQL_INT64 | 1;
            v.sqllen = 8;
        } else if (tid == QMetaType::QDate) {
            buf.resize(4);
            ISC_DATE dt = ISC_DATE(kBaseDate.daysTo(val.toDate()));
            memcpy(buf.data(), &dt, 4);
            v.sqltype = SQL_TYPE_DATE | 1;
            v.sqllen = 4;
        } else if (tid == QMetaType::QTime) {
            buf.resize(4);
            // ISC_TIME counts ten-thousandths of a second: noon is 43200000 ms and becomes
            // 432000000.
            ISC_TIME tm = ISC_TIME(val.toTime().msecsSinceStartOfDay()) * 10;
            memcpy(buf.data(), &tm, 4);
            v.sqltype = SQL_TYPE_TIME | 1;
            v.sqllen = 4;
        } else if (tid == QMetaType::QDateTime) {
            buf.resize(sizeof(ISC_TIMESTAMP));
            QDateTime dtv = val.toDateTime();
            ISC_TIMESTAMP ts;
            // the wall clock as the value shows it, whatever its zone
            ts.timestamp_date = ISC_DATE(kBaseDate.daysTo(dtv.date()));
            ts.timestamp_time = ISC_TIME(dtv.time().msecsSinceStartOfDay()) * 10;
            memcpy(buf.data(), &ts, sizeof ts);
            v.sqltype = SQL_TIMESTAMP | 1;
            v.sqllen = sizeof(ISC_TIMESTAMP);
        } else {
            QByteArray t = tid == QMetaType::QByteArray ? val.toByteArray() : val.toString().toUtf8();
            // The VARCHAR limit. With the two-byte length it makes 32767, the largest value a
            // short can hold.
            if (t.size() > 32765)
                throw DbError(QStringLiteral("Valor longo demais para o parâmetro (%1 bytes)").arg(t.size()),
                              DbError::Kind::Truncation);
            buf.resize(t.size() + 2);
            ISC_USHORT n = ISC_USHORT(t.size());
            memcpy(buf.data(), &n, 2);
            memcpy(buf.data() + 2, t.constData(), t.size());
            v.sqltype = SQL_VARYING | 1;
            v.sqllen = short(t.size());
            // For a parameter described as text the subtype in the descriptor is left alone.
            // Otherwise text is marked as UTF-8, and raw bytes as OCTETS so that they are not
            // converted between character sets.
            v.sqlsubtype = (described == SQL_TEXT || described == SQL_VARYING) ? v.sqlsubtype : short(kUtf8);
            if (tid == QMetaType::QByteArray && described != SQL_TEXT && described != SQL_VARYING)
                v.sqlsubtype = kOctets;
        }
        // Taken after the branches because resize() may have moved the buffer. The null and blob
        // cases set their own pointer before continuing.
        v.sqldata = buf.data();
    }
}

// Converts column i of the row now in the output buffers, so it must run before the next fetch
// overwrites them. The transaction is needed only to open blobs; a null gives an invalid QVariant.
QVariant Statement::column(isc_tr_handle &tr, int i)
{
    XSQLVAR &v = out_->sqlvar[i];
    if (outInd_[i] < 0)
        return QVariant();
    const char *d = v.sqldata;
    const int t = v.sqltype & ~1;
    switch (t) {
    case SQL_SHORT:
    case SQL_LONG:
    case SQL_INT64: {
        qint64 n = t == SQL_SHORT ? *reinterpret_cast<const short *>(d)
                 : t == SQL_LONG  ? qint64(*reinterpret_cast<const ISC_LONG *>(d))
                                  : *reinterpret_cast<const ISC_INT64 *>(d);
        // A scaled integer becomes an exact Decimal: 1234 with sqlscale -2 is 12.34.
        if (v.sqlscale)
            return QVariant::fromValue(Decimal::fromScaled(n, -v.sqlscale));
        if (t == SQL_INT64)
            return QVariant::fromValue<qlonglong>(n);
        return QVariant(int(n));
    }
    case SQL_FLOAT:
        return QVariant(double(*reinterpret_cast<const float *>(d)));
    case SQL_DOUBLE:
    case SQL_D_FLOAT:
        return QVariant(*reinterpret_cast<const double *>(d));
    case SQL_TEXT: {
        const int cs = v.sqlsubtype & 0xff;
        if (cs == kOctets)
            return QByteArray(d, v.sqllen);
        QString s = QString::fromUtf8(d, v.sqllen);
        // CHAR is padded to its byte length, not its character length. A UTF-8 CHAR(5) holding
        // "ab" arrives as 20 bytes, and only the blanks beyond five characters are removed, giving
        // "ab" and three blanks.
        const int chars = cs == kUtf8 ? v.sqllen / 4 : v.sqllen;
        while (s.size() > chars && s.endsWith(QLatin1Char(' ')))
            s.chop(1);
        return s;
    }
    case SQL_VARYING: {
        ISC_USHORT n;
        // The first two bytes give the current length; what follows it in the buffer may be left
        // from an earlier row.
        memcpy(&n, d, 2);
        if ((v.sqlsubtype & 0xff) == kOctets)
            return QByteArray(d + 2, n);
        return QString::fromUtf8(d + 2, n);
    }
    case SQL_TYPE_DATE:
        return kBaseDate.addDays(*reinterpret_cast<const ISC_DATE *>(d));
    case SQL_TYPE_TIME:
        // Ten-thousandths of a second to milliseconds; a finer fraction is dropped.
        return QTime::fromMSecsSinceStartOfDay(int(*reinterpret_cast<const ISC_TIME *>(d) / 10));
    case SQL_TIMESTAMP: {
        const auto *ts = reinterpret_cast<const ISC_TIMESTAMP *>(d);
        return wallClock(kBaseDate.addDays(ts->timestamp_date),
                         QTime::fromMSecsSinceStartOfDay(int(ts->timestamp_time / 10)));
    }
    case SQL_BOOLEAN:
        return QVariant(*d != 0);
    case SQL_BLOB: {
        ISC_STATUS_ARRAY st;
        BlobHandle bh;
        ISC_QUAD id;
        memcpy(&id, d, sizeof id);
        if (isc_open_blob2(st, &att_.db, &tr, &bh.h, &id, 0, nullptr))
            att_.fail(st);
        QByteArray data;
        char chunk[32768];
        for (;;) {
            unsigned short got = 0;
            // A segment larger than the buffer comes in parts, each flagged isc_segment, and the
            // next call continues it. Both cases just append got bytes.
            const ISC_STATUS r = isc_get_segment(st, &bh.h, &got, sizeof chunk, chunk);
            if (r == isc_segstr_eof)
                break;
            // anything but a whole or a partial segment is an error, never
            // the end of the text
            if (r != 0 && r != isc_segment)
                att_.fail(st);
            data.append(chunk, got);
        }
        // Decoded only after all parts are joined, because a multi-byte character may be split
        // between two segments.
        if (v.sqlsubtype == 1)
            return QString::fromUtf8(data);
        return data;
    }
    default:
        return QVariant();
    }
}

// Adds the insert, update and delete counts of the last execution; counts of rows read are left
// out. An unusable answer gives 0 and does not throw.
int Statement::affectedRows()
{
    ISC_STATUS_ARRAY st;
    char item = isc_info_sql_records;
    char res[64];
    if (isc_dsql_sql_info(st, &stmt_, 1, &item, sizeof res, res) || res[0] != isc_info_sql_records)
        return 0;
    int total = 0;
    const char *p = res + 3;
    // Each entry is a code, a two-byte length and a value, seven bytes for a four-byte count. The
    // limit stops the loop where a whole entry would no longer fit.
    while (*p != isc_info_end && p < res + sizeof res - 7) {
        char code = *p++;
        int len = int(isc_vax_integer(p, 2));
        p += 2;
        int val = int(isc_vax_integer(p, short(len)));
        p += len;
        if (code == isc_info_req_update_count || code == isc_info_req_delete_count ||
            code == isc_info_req_insert_count)
            total += val;
    }
    return total;
}

QString Statement::plan()
{
    ISC_STATUS_ARRAY st;
    char item = isc_info_sql_get_plan;
    std::vector<char> res(4096);
    for (;;) {
        if (isc_dsql_sql_info(st, &stmt_, 1, &item, short(res.size()), res.data()))
            att_.fail(st);
        // Retries once with 32000 bytes, since the API takes the buffer length as a short. A plan
        // that still does not fit gives an empty string.
        if (res[0] != isc_info_truncated || res.size() >= 32000)
            break;
        res.resize(32000);
    }
    if (res[0] != isc_info_sql_get_plan)
        return {};
    const int len = int(isc_vax_integer(res.data() + 1, 2));
    return QString::fromUtf8(res.data() + 3, len).trimmed();
}

// Runs the statement and appends any output to rows, which is not cleared first. Returns the
// number of rows fetched for a query, the number touched for other statements, and 0 for an
// EXECUTE with a single output row.
int Statement::execute(isc_tr_handle &tr, const std::vector<QVariant> &values, std::vector<Row> *rows)
{
    ISC_STATUS_ARRAY st;
    if (isSelect()) {
        open(tr, values);
        const size_t before = rows ? rows->size() : 0;
        std::vector<Row> scratch;
        // A limit of -1 reads to the end, which also closes the cursor. Without rows the result
        // goes to a scratch list, so the count returned is the same.
        fetch(tr, -1, rows ? *rows : scratch);
        return int((rows ? rows->size() : scratch.size()) - before);
    }
    closeCursor();
    bind(tr, values);
    comandosExecutados.fetch_add(1, std::memory_order_relaxed);
    XSQLDA *in = in_->sqld > 0 ? in_.get() : nullptr;
    if (hasSingletonOutput()) {
        if (isc_dsql_execute2(st, &tr, &stmt_, SQL_DIALECT_V6, in, out_.get()))
            att_.fail(st);
        // INSERT / UPDATE / DELETE ... RETURNING answer the rows they
        // touched, and no row of output when they touched none
        const int touched = procedureCall_ ? 0 : affectedRows();
        if (rows && (procedureCall_ || touched > 0)) {
            Row r(out_->sqld);
            for (int i = 0; i < out_->sqld; ++i)
                r[i] = column(tr, i);
            rows->push_back(std::move(r));
        }
        return touched;
    }
    if (isc_dsql_execute(st, &tr, &stmt_, SQL_DIALECT_V6, in))
        att_.fail(st);
    return affectedRows();
}

// Leaves a cursor open for fetch(). The same transaction must be passed there and stay active
// until reading ends. A cursor left from an earlier run is closed first, as the engine will not
// execute over an open one.
void Statement::open(isc_tr_handle &tr, const std::vector<QVariant> &values)
{
    ISC_STATUS_ARRAY st;
    closeCursor();
    bind(tr, values);
    comandosExecutados.fetch_add(1, std::memory_order_relaxed);
    XSQLDA *in = in_->sqld > 0 ? in_.get() : nullptr;
    if (isc_dsql_execute(st, &tr, &stmt_, SQL_DIALECT_V6, in))
        att_.fail(st);
    cursorOpen_ = true;
}

// Appends up to max rows, or all when max is negative. True means the limit was reached and the
// cursor is still open, even if no row is left; the next call then adds nothing and returns false.
// On an error the rows already appended stay.
bool Statement::fetch(isc_tr_handle &tr, int max, std::vector<Row> &rows)
{
    if (!cursorOpen_)
        return false;
    // the cursor is closed on every way out but "more rows remain"
    struct Closer {
        Statement *s;
        ~Closer()
        {
            if (s)
                s->closeCursor();
        }
    } closer{this};
    ISC_STATUS_ARRAY st;
    const int n = out_->sqld;
    for (int got = 0; max < 0 || got < max; ++got) {
        const ISC_STATUS fr = isc_dsql_fetch(st, &stmt_, SQL_DIALECT_V6, out_.get());
        // 100 is the API's code for the end of the cursor, not an error.
        if (fr == 100)
            return false;
        if (fr != 0)
            att_.fail(st);
        Row r;
        // Reserves room for rowSpare_ extra values, so a row can grow by that many without being
        // reallocated.
        r.reserve(size_t(n + rowSpare_));
        r.resize(size_t(n));
        for (int i = 0; i < n; ++i)
            r[i] = column(tr, i);
        rows.push_back(std::move(r));
    }
    closer.s = nullptr;
    return true;
}

// DSQL_close ends only the cursor; the statement stays prepared and can run again, whereas
// release() uses DSQL_drop. The flag is cleared first, so later calls return at once.
void Statement::closeCursor()
{
    if (!cursorOpen_)
        return;
    cursorOpen_ = false;
    ISC_STATUS_ARRAY st;
    if (valid())
        isc_dsql_free_statement(st, &stmt_, DSQL_close);
}

// ---------------------------------------------------------------- database creation

void createDatabase(const QString &path, const QString &user, const QString &password, int pageSize,
                    bool forcedWrites)
{
    // a server checks it; the embedded engine ignores it, but no password is
    // ever made up here
    if (password.isEmpty())
        throw DbError(QStringLiteral("Não foi possível criar o banco de dados %1: informe a senha do usuário %2 do "
                                     "banco de dados.")
                          .arg(path, user),
                      DbError::Kind::Login);
    // CREATE DATABASE takes no parameters, so the values go into the text as quoted literals.
    QString sql = QStringLiteral("CREATE DATABASE %1 USER %2 PASSWORD %3 PAGE_SIZE %4 DEFAULT CHARACTER SET UTF8")
                      .arg(quoteLiteral(path), quoteLiteral(user), quoteLiteral(password))
                      .arg(pageSize);
    QByteArray s = sql.toUtf8();
    ISC_STATUS_ARRAY st;
    isc_db_handle db = 0;
    isc_tr_handle tr = 0;
    // Both handles start at 0 because no database exists yet; a successful statement leaves db
    // attached to the new one.
    if (isc_dsql_execute_immediate(st, &db, &tr, 0, s.constData(), SQL_DIALECT_V6, nullptr))
        raise(st, QStringLiteral("Não foi possível criar o banco de dados %1").arg(path));
    isc_detach_database(st, &db);
    if (forcedWrites)
        return;
    // the engine creates with forced writes; the owner turns them off on an
    // attachment of its own
    QByteArray dpb;
    dpb.append(char(isc_dpb_version1));
    put(dpb, isc_dpb_user_name, user.toUtf8());
    put(dpb, isc_dpb_password, password.toUtf8());
    // One byte of data with the value 0 turns forced writes off. The setting is stored in the
    // database, so it outlasts this short attachment.
    dpb.append(char(isc_dpb_force_write)).append(char(1)).append(char(0));
    QByteArray p = path.toUtf8();
    db = 0;
    if (isc_attach_database(st, short(p.size()), p.data(), &db, short(dpb.size()), dpb.data()))
        raise(st, QStringLiteral("Não foi possível criar o banco de dados %1").arg(path));
    isc_detach_database(st, &db);
}

} // namespace fbapi
