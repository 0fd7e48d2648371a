#include "clientdataset.h"
#include "conflict_retry.h"

#include "connection.h"
#include "datasource.h"

#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

namespace {

DbError usage(const QString &msg) { return DbError(msg, DbError::Kind::Usage); }

QString quoted(const QString &ident)
{
    QString s = ident;
    s.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + s + QLatin1Char('"');
}

bool sameValue(const QVariant &a, const QVariant &b)
{
    const bool na = dbvalue::isNull(a), nb = dbvalue::isNull(b);
    if (na || nb)
        return na == nb;
    if (a.typeId() == qMetaTypeId<Decimal>() || b.typeId() == qMetaTypeId<Decimal>()) {
        try {
            return dbvalue::toDecimal(a) == dbvalue::toDecimal(b);
        } catch (const ConvertError &) {
            return false;
        } catch (const std::overflow_error &) {
            return false;
        }
    }
    if (a.typeId() == QMetaType::QDateTime && b.typeId() == QMetaType::QDateTime) {
        // wall clock against wall clock, whatever zone each carries
        const QDateTime x = a.toDateTime(), y = b.toDateTime();
        return x.date() == y.date() && x.time() == y.time();
    }
    if (a.typeId() == b.typeId())
        return a == b;
    return dbvalue::toString(a) == dbvalue::toString(b);
}

// converts a value written into a field to the field's own representation
QVariant coerce(const FieldDef &def, const QVariant &v)
{
    if (dbvalue::isNull(v))
        return QVariant();
    // a value already of the field's type is kept as given: its copy shares
    // the data (a value written to many rows is stored once)
    switch (def.type) {
    case FieldType::Integer:
        if (v.typeId() == QMetaType::Int)
            return v;
        break;
    case FieldType::Decimal:
        if (v.metaType() == QMetaType::fromType<Decimal>())
            return v;
        break;
    case FieldType::String:
    case FieldType::Memo:
        if (v.typeId() == QMetaType::QString)
            return v;
        break;
    default:
        break;
    }
    switch (def.type) {
    case FieldType::Integer:
        return QVariant(int(dbvalue::toInt(v)));
    case FieldType::LargeInt:
        return QVariant::fromValue<qlonglong>(dbvalue::toInt(v));
    case FieldType::Decimal:
        return QVariant::fromValue(dbvalue::toDecimal(v));
    case FieldType::Float:
        return QVariant(dbvalue::toDouble(v));
    case FieldType::String:
    case FieldType::Memo:
        return QVariant(dbvalue::toString(v));
    case FieldType::Date: {
        QDate d = dbvalue::toDate(v);
        if (!d.isValid())
            throw ConvertError(QStringLiteral("'%1' is not a valid date").arg(dbvalue::toString(v)));
        return d;
    }
    case FieldType::DateTime: {
        // kept as the wall clock the database stores
        const QDateTime d = dbvalue::toDateTime(v);
        return d.isValid() ? QVariant(QDateTime(d.date(), d.time(), Qt::UTC)) : QVariant();
    }
    case FieldType::Time:
        return dbvalue::toTime(v);
    case FieldType::Boolean:
        return QVariant(v.toBool());
    default:
        return v;
    }
}


// ---- what a column holds

DbError doesNotFit(const QString &message, DbError::Kind kind) { return DbError(message, kind); }

QString typedText(const QVariant &v)
{
    return v.typeId() == qMetaTypeId<Decimal>() ? v.value<Decimal>().toString(QLatin1Char(',')) : dbvalue::toString(v).trimmed();
}

// a value for an integer column read no narrower than 38 digits, so that
// one beyond the column is told instead of wrapping around
Decimal wholeNumber(const QVariant &v)
{
    switch (v.typeId()) {
    case QMetaType::QString: {
        const QString s = v.toString().trimmed();
        if (s.isEmpty())
            return Decimal();
        bool ok = false;
        const long long n = s.toLongLong(&ok);
        if (ok)
            return Decimal(n);
        static const QRegularExpression digits(QStringLiteral("^[+-]?\\d+$"));
        if (digits.match(s).hasMatch())
            if (const std::optional<Decimal> d = Decimal::parseInvariant(s))
                return *d;
        return Decimal(dbvalue::toInt(v)); // throws the conversion error
    }
    case QMetaType::ULongLong:
    case QMetaType::ULong:
    case QMetaType::UInt:
        return Decimal::fromInvariantString(QString::number(v.toULongLong()));
    case QMetaType::Double:
    case QMetaType::Float:
        return Decimal::fromDouble(std::trunc(v.toDouble()));
    default:
        if (v.typeId() == qMetaTypeId<Decimal>())
            return v.value<Decimal>().truncate(0);
        return Decimal(v.toLongLong());
    }
}

int characters(const QString &s)
{
    int n = 0;
    for (qsizetype i = 0; i < s.size(); ++i)
        if (!s[i].isLowSurrogate())
            ++n;
    return n;
}

// Refuses a value its column cannot hold, naming the field; the engine
// would refuse it at the save, or an integer would wrap around.
void checkFits(const FieldDef &def, const QString &label, const QVariant &v)
{
    if (dbvalue::isNull(v))
        return;
    switch (def.type) {
    case FieldType::Integer:
    case FieldType::LargeInt: {
        const int tid = v.typeId();
        const bool narrow = def.type == FieldType::Integer && def.precision == 4;
        if (!narrow && (tid == QMetaType::Int || tid == QMetaType::Short || tid == QMetaType::UShort ||
                        (def.type == FieldType::LargeInt && tid == QMetaType::LongLong)))
            return;
        const long long low = narrow ? std::numeric_limits<short>::min()
                              : def.type == FieldType::Integer ? std::numeric_limits<int>::min()
                                                                : std::numeric_limits<long long>::min();
        const long long high = narrow ? std::numeric_limits<short>::max()
                               : def.type == FieldType::Integer ? std::numeric_limits<int>::max()
                                                                 : std::numeric_limits<long long>::max();
        bool fits = false;
        try {
            const Decimal n = wholeNumber(v);
            fits = n >= Decimal(low) && n <= Decimal(high);
        } catch (const DecimalOverflow &) {
        }
        if (!fits)
            throw doesNotFit(QStringLiteral("Atenção: O valor %1 não cabe no campo %2 (de %3 a %4) !")
                                 .arg(typedText(v), label)
                                 .arg(low)
                                 .arg(high),
                             DbError::Kind::Conversion);
        return;
    }
    case FieldType::Decimal: {
        // digits and characters bind what goes into a table; a value the
        // program keeps in a computed column is its own
        if (def.origin.isEmpty() || def.precision <= 0 || def.precision <= def.scale)
            return;
        const int digits = def.precision - def.scale;
        bool fits = false;
        try {
            const Decimal d = dbvalue::toDecimal(v);
            fits = d.abs().truncate(0) < Decimal::fromScaled(1, -digits);
        } catch (const DecimalOverflow &) {
        }
        if (!fits)
            throw doesNotFit(QStringLiteral("Atenção: O valor %1 não cabe no campo %2 (no máximo %3 dígitos antes da vírgula) !")
                                 .arg(typedText(v), label)
                                 .arg(digits),
                             DbError::Kind::Conversion);
        return;
    }
    case FieldType::String: {
        if (def.origin.isEmpty() || def.size <= 0)
            return;
        const QString s = dbvalue::toString(v);
        if (s.size() <= def.size)
            return;
        // blanks past the end are dropped by the engine without a word
        qsizetype end = s.size();
        while (end > 0 && s[end - 1] == QLatin1Char(' '))
            --end;
        const int n = characters(s.left(end));
        if (n > def.size)
            throw doesNotFit(QStringLiteral("Atenção: O campo %1 aceita no máximo %2 caracteres (foram informados %3) !")
                                 .arg(label)
                                 .arg(def.size)
                                 .arg(n),
                             DbError::Kind::Truncation);
        return;
    }
    case FieldType::Date:
    case FieldType::DateTime: {
        const QDate d = def.type == FieldType::Date ? dbvalue::toDate(v) : dbvalue::toDateTime(v).date();
        if (d.isValid() && (d < QDate(1, 1, 1) || d > QDate(9999, 12, 31)))
            throw doesNotFit(QStringLiteral("Atenção: A data do campo %1 está fora do intervalo aceito (01/01/0001 a 31/12/9999) !")
                                 .arg(label),
                             DbError::Kind::Conversion);
        return;
    }
    default:
        return;
    }
}

// the query's columns with the precision their tables declare for
// NUMERIC/DECIMAL (the description gives the storage's only)
std::vector<FieldDef> declaredColumns(Query &q)
{
    std::vector<FieldDef> defs = q.fieldDefs();
    Connection *c = q.connection();
    if (!c)
        return defs;
    QHash<QString, QHash<QString, int>> porTabela;
    for (FieldDef &d : defs) {
        if (d.type != FieldType::Decimal || d.origin.isEmpty())
            continue;
        auto it = porTabela.find(d.origin);
        if (it == porTabela.end())
            it = porTabela.insert(d.origin, c->numericPrecisionsOf(d.origin));
        const int p = it->value(d.column.isEmpty() ? d.name : d.column);
        if (p > 0)
            d.precision = p;
    }
    return defs;
}

bool numeric(FieldType t)
{
    return t == FieldType::Integer || t == FieldType::LargeInt || t == FieldType::Decimal || t == FieldType::Float;
}

} // namespace

QString DataSetProvider::resolvedTable() const
{
    if (!tableName.isEmpty())
        return tableName.toUpper();
    return DataSet ? Query::tableOfSelect(DataSet->SQL()) : QString();
}

// ---------------------------------------------------------------- Field

Field::Field(ClientDataSet *ds, int index, FieldDef def, bool calculated)
    : ds_(ds), index_(index), def_(std::move(def)), calculated_(calculated)
{
}

QVariant Field::Value() const
{
    if (ds_->state_ == DataSetState::Inactive)
        return QVariant();
    if (ds_->cur_ < 0 && ds_->state_ != DataSetState::Insert && !ds_->calcBuffer_)
        return QVariant();
    return ds_->currentValue(index_);
}

QVariant Field::OldValue() const
{
    return ds_->originalValue(index_);
}

bool Field::IsNull() const { return dbvalue::isNull(Value()); }

void Field::setValue(const QVariant &v) { assign(v, false); }

void Field::checkRules(const QVariant &v) const
{
    if (dbvalue::isNull(v) || !numeric(def_.type) || (!MinValue && MaxDecimals < 0))
        return;
    const Decimal d = dbvalue::toDecimal(v);
    if (MinValue && (MinExclusive ? d <= *MinValue : d < *MinValue)) {
        const QString limite = MinValue->isZero() ? QStringLiteral("zero") : MinValue->toString(QLatin1Char(','));
        if (MinExclusive)
            throw DbError(QStringLiteral("Atenção: O campo %1 deve ser maior que %2 !").arg(Label(), limite),
                          DbError::Kind::Validation);
        throw DbError(MinValue->isZero() ? QStringLiteral("Atenção: O campo %1 não pode ser negativo !").arg(Label())
                                         : QStringLiteral("Atenção: O campo %1 não pode ser menor que %2 !").arg(Label(), limite),
                      DbError::Kind::Validation);
    }
    if (MaxDecimals >= 0 && d.round(MaxDecimals) != d)
        throw DbError(QStringLiteral("Atenção: O campo %1 aceita no máximo %2 casas após a vírgula !").arg(Label()).arg(MaxDecimals),
                      DbError::Kind::Validation);
}

void Field::CheckRules() const { checkRules(Value()); }

void Field::assign(const QVariant &v, bool typed)
{
    ClientDataSet &ds = *ds_;
    if (!calculated_ && ds.state_ != DataSetState::Edit && ds.state_ != DataSetState::Insert)
        throw usage(QStringLiteral("O registro não está em modo de edição ou inclusão (%1.%2)").arg(ds.Name, def_.name));
    if (calculated_ && ds.cur_ < 0 && ds.state_ != DataSetState::Insert && ds.state_ != DataSetState::Edit &&
        !ds.calcBuffer_)
        return;
    if (!calculated_)
        checkFits(def_, Label(), v);
    QVariant c = coerce(def_, v);
    if (typed && !calculated_)
        checkRules(c);
    if (calculated_ && ds.state_ == DataSetState::CalcFields) {
        // a handler filling a row: nothing to compare with or to tell
        ds.setCurrentValue(index_, c);
        return;
    }
    const QVariant slot = ds.currentValue(index_);
    if (sameValue(slot, c) && dbvalue::isNull(slot) == dbvalue::isNull(c))
        return;
    ds.setCurrentValue(index_, c);
    if (!calculated_)
        ds.bufferModified_ = true;
    if (ds.state_ != DataSetState::CalcFields) {
        ds.notifyField(def_.name);
        if (!calculated_)
            ds.calcBuffer();
    }
}

QString Field::AsString() const { return dbvalue::toString(Value()); }
long long Field::AsInteger() const { return dbvalue::toInt(Value()); }
Decimal Field::AsDecimal() const { return dbvalue::toDecimal(Value()); }
double Field::AsFloat() const { return dbvalue::toDouble(Value()); }
QDate Field::AsDate() const { return dbvalue::toDate(Value()); }
QDateTime Field::AsDateTime() const { return dbvalue::toDateTime(Value()); }
QTime Field::AsTime() const { return dbvalue::toTime(Value()); }
bool Field::AsBoolean() const
{
    QVariant v = Value();
    if (v.typeId() == QMetaType::QString)
        return v.toString().trimmed().toUpper() == QLatin1String("S") || v.toString() == QLatin1String("1");
    return v.toBool();
}

void Field::setAsString(const QString &s)
{
    if (s.isEmpty() && def_.type != FieldType::String && def_.type != FieldType::Memo)
        assign(QVariant(), true);
    else
        assign(s, true);
}

// ---------------------------------------------------------------- ClientDataSet

ClientDataSet::ClientDataSet(DataSetProvider *provider) : provider_(provider) {}

ClientDataSet::~ClientDataSet()
{
    if (hookConn_)
        hookConn_->forgetTransactionHooks(this);
    if (cursor_ && provider_ && provider_->DataSet)
        provider_->DataSet->Close();
    for (DataSource *s : sources_)
        s->detach();
}

void ClientDataSet::AddCalculatedField(const QString &name, FieldType type, int size, int scale)
{
    FieldDef d;
    d.name = name.toUpper();
    d.type = type;
    d.size = size;
    d.scale = scale;
    calcDefs_.push_back(d);
}

void ClientDataSet::applyRules(Field &f) const
{
    auto it = rules_.constFind(f.FieldName().toUpper());
    if (it == rules_.constEnd())
        return;
    f.DisplayLabel = it->displayLabel;
    f.MinValue = it->minValue;
    f.MinExclusive = it->minExclusive;
    f.MaxDecimals = it->maxDecimals;
}

void ClientDataSet::SetFieldRules(const QString &field, const FieldRules &rules)
{
    rules_.insert(field.toUpper(), rules);
    if (Field *f = FindField(field))
        applyRules(*f);
}

void ClientDataSet::CheckRules() const
{
    if (state_ == DataSetState::Inactive || (cur_ < 0 && state_ != DataSetState::Insert))
        return;
    for (const auto &f : fields_)
        if (!f->Calculated())
            f->CheckRules();
}

void ClientDataSet::buildFields(const std::vector<FieldDef> &defs)
{
    fields_.clear();
    fieldIndex_.clear();
    int i = 0;
    for (const FieldDef &d : defs) {
        fields_.push_back(std::make_unique<Field>(this, i, d, false));
        fieldIndex_.insert(d.name.toUpper(), i);
        applyRules(*fields_.back());
        ++i;
    }
    for (const FieldDef &d : calcDefs_) {
        fields_.push_back(std::make_unique<Field>(this, i, d, true));
        fieldIndex_.insert(d.name.toUpper(), i);
        ++i;
    }
    std::vector<FieldType> types;
    for (const auto &f : fields_)
        types.push_back(f->DataType());
    rows_.reset(types);
}

void ClientDataSet::Open()
{
    if (Active())
        return;
    if (!provider_ || !provider_->DataSet)
        throw usage(QStringLiteral("Conjunto de dados '%1' sem provedor").arg(Name));
    Query &q = *provider_->DataSet;
    q.ColunasReservadas = 0; // each row read goes into the columns, calculated ones too
    if (PacketRecords > 0)
        q.OpenCursor(PacketRecords);
    else
        q.Open();
    cursor_ = PacketRecords > 0 && q.HasMore();
    ++generation_;
    buildFields(declaredColumns(q));
    std::vector<Row> rows = q.takeRows();
    deleted_.clear();
    inMemory_ = false;
    state_ = DataSetState::Browse;
    appendRows(rows);
    setCurrent(rows_.size() == 0 ? -1 : 0);
    bof_ = true;
    for (DataSource *s : sources_)
        s->notifyState();
    notifyData();
}

void ClientDataSet::CreateDataSet(const std::vector<FieldDef> &defs)
{
    Close();
    buildFields(defs);
    inMemory_ = true;
    state_ = DataSetState::Browse;
    setCurrent(-1);
    for (DataSource *s : sources_)
        s->notifyState();
    notifyData();
}

void ClientDataSet::appendRows(std::vector<Row> &rows)
{
    const int first = rows_.size();
    rows_.appendAll(rows);
    rows.clear();
    if (!OnCalcFields || first == rows_.size())
        return;
    // the handlers' look-ups of all the rows read in one transaction rather
    // than one each: every transaction started and committed costs the
    // engine a page written to disk
    Connection *c = provider_ && provider_->DataSet ? provider_->DataSet->connection() : nullptr;
    std::optional<TransactionScope> leitura;
    if (c && c->Connected() && !c->InTransaction())
        leitura.emplace(*c);
    for (int i = first; i < rows_.size(); ++i)
        calcRow(i);
    if (leitura)
        leitura->commit();
}

bool ClientDataSet::HasMoreRecords() const
{
    return cursor_ && provider_ && provider_->DataSet && provider_->DataSet->HasMore();
}

int ClientDataSet::fetchRows(int n)
{
    if (!HasMoreRecords())
        return 0;
    std::vector<Row> rows;
    const int got = provider_->DataSet->FetchMore(n, rows);
    cursor_ = provider_->DataSet->HasMore();
    const bool wasEmpty = rows_.size() == 0;
    appendRows(rows);
    if (wasEmpty && rows_.size() > 0)
        setCurrent(0);
    else if (got > 0)
        eof_ = false;
    return got;
}

int ClientDataSet::GetNextPacket()
{
    if (!HasMoreRecords())
        return 0;
    const int got = fetchRows(PacketRecords > 0 ? PacketRecords : -1);
    notifyData();
    return got;
}

void ClientDataSet::fetchAll()
{
    if (fetchRows(-1) > 0)
        notifyData(); // the controls show the rows that came
}

void ClientDataSet::Close()
{
    if (!Active())
        return;
    if (cursor_ && provider_ && provider_->DataSet)
        provider_->DataSet->Close();
    cursor_ = false;
    ++generation_;
    rows_.clear();
    deleted_.clear();
    buffer_ = Row();
    bufferModified_ = false;
    cur_ = -1;
    eof_ = bof_ = true;
    setState(DataSetState::Inactive);
    notifyData();
}

void ClientDataSet::Refresh()
{
    if (ChangeCount() > 0)
        throw usage(QStringLiteral("Há alterações pendentes em '%1'").arg(Name));
    Close();
    Open();
}

void ClientDataSet::calcRow(int row)
{
    if (!OnCalcFields)
        return;
    const int savedCur = cur_;
    const DataSetState saved = state_;
    cur_ = row;
    state_ = DataSetState::CalcFields;
    try {
        OnCalcFields(*this);
    } catch (...) {
        cur_ = savedCur;
        state_ = saved;
        throw;
    }
    cur_ = savedCur;
    state_ = saved;
}

void ClientDataSet::calcBuffer()
{
    if (!OnCalcFields || calcDefs_.empty() || calcBuffer_ ||
        (state_ != DataSetState::Edit && state_ != DataSetState::Insert))
        return;
    const Row antes = buffer_;
    const DataSetState saved = state_;
    calcBuffer_ = true;
    state_ = DataSetState::CalcFields;
    try {
        OnCalcFields(*this);
    } catch (const std::exception &) {
        // a look-up that fails while a code is half typed leaves the names
        // as they were; the post calculates the row again and reports it
    }
    state_ = saved;
    calcBuffer_ = false;
    for (const auto &f : fields_)
        if (f->Calculated()) {
            const QVariant &a = antes[f->index()], &b = buffer_[f->index()];
            if (!(sameValue(a, b) && dbvalue::isNull(a) == dbvalue::isNull(b)))
                notifyField(f->FieldName());
        }
}

QVariant ClientDataSet::currentValue(int field) const
{
    if (state_ == DataSetState::Edit || state_ == DataSetState::Insert || calcBuffer_)
        return buffer_[field];
    if (cur_ < 0 || cur_ >= rows_.size())
        throw usage(QStringLiteral("Nenhum registro corrente em '%1'").arg(Name));
    return rows_.get(cur_, field);
}

void ClientDataSet::setCurrentValue(int field, const QVariant &v)
{
    if (state_ == DataSetState::Edit || state_ == DataSetState::Insert || calcBuffer_) {
        buffer_[field] = v;
        return;
    }
    if (cur_ < 0 || cur_ >= rows_.size())
        throw usage(QStringLiteral("Nenhum registro corrente em '%1'").arg(Name));
    rows_.set(cur_, field, v);
}

QVariant ClientDataSet::originalValue(int field) const
{
    if (state_ == DataSetState::Insert || cur_ < 0 || cur_ >= rows_.size())
        return fields_[field]->Value();
    switch (rows_.status(cur_)) {
    case DataSetRows::Modified:
        if (const Row *o = rows_.original(cur_))
            return (*o)[field];
        break;
    case DataSetRows::Inserted:
        return fields_[field]->Value();
    default:
        break;
    }
    return rows_.get(cur_, field);
}

void ClientDataSet::requireActive() const
{
    if (!Active())
        throw usage(QStringLiteral("Cannot perform this operation on a closed dataset (%1)").arg(Name));
}

void ClientDataSet::setCurrent(int i)
{
    // Eof and Bof say that a move went past an end (or that there is no
    // row), not that the cursor stands on the last or first row
    cur_ = rows_.size() == 0 ? -1 : i;
    bof_ = eof_ = rows_.size() == 0;
}

void ClientDataSet::setState(DataSetState s)
{
    if (state_ == s)
        return;
    state_ = s;
    for (DataSource *d : sources_)
        d->notifyState();
}

void ClientDataSet::notifyData()
{
    for (DataSource *d : sources_)
        d->notifyData();
}

void ClientDataSet::notifyField(const QString &name)
{
    for (DataSource *d : sources_)
        d->notifyField(name);
}

void ClientDataSet::First()
{
    requireActive();
    CheckBrowseMode();
    setCurrent(rows_.size() == 0 ? -1 : 0);
    bof_ = true;
    notifyData();
}

void ClientDataSet::Last()
{
    requireActive();
    CheckBrowseMode();
    fetchAll();
    setCurrent(rows_.size() - 1);
    eof_ = true;
    notifyData();
}

void ClientDataSet::Next()
{
    requireActive();
    CheckBrowseMode();
    if (cur_ >= rows_.size() - 1) {
        eof_ = true;
        return;
    }
    setCurrent(cur_ + 1);
    bof_ = false;
    eof_ = false;
    notifyData();
}

void ClientDataSet::Prior()
{
    requireActive();
    CheckBrowseMode();
    if (cur_ <= 0) {
        bof_ = true;
        return;
    }
    setCurrent(cur_ - 1);
    bof_ = false;
    eof_ = false;
    notifyData();
}

void ClientDataSet::setRecNo(int n)
{
    requireActive();
    CheckBrowseMode();
    if (n < 1 || n > rows_.size())
        return;
    setCurrent(n - 1);
    bof_ = eof_ = false;
    notifyData();
}

bool ClientDataSet::Locate(const QString &fieldList, const QVariantList &values, bool caseInsensitive, bool partialKey)
{
    requireActive();
    CheckBrowseMode();
    fetchAll();
    const QStringList names = fieldList.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    std::vector<int> idx;
    for (const QString &n : names)
        idx.push_back(FieldByName(n.trimmed()).index());
    for (int r = 0; r < rows_.size(); ++r) {
        bool all = true;
        for (size_t k = 0; k < idx.size() && all; ++k) {
            const QVariant have = rows_.get(r, idx[k]);
            const QVariant want = k < size_t(values.size()) ? values[int(k)] : QVariant();
            const FieldType t = fields_[idx[k]]->DataType();
            if (t == FieldType::String || t == FieldType::Memo) {
                const QString h = dbvalue::toString(have), w = dbvalue::toString(want);
                const Qt::CaseSensitivity cs = caseInsensitive ? Qt::CaseInsensitive : Qt::CaseSensitive;
                all = partialKey ? h.startsWith(w, cs) : h.compare(w, cs) == 0;
            } else {
                all = sameValue(have, coerce(fields_[idx[k]]->def(), want));
            }
        }
        if (all) {
            setCurrent(r);
            notifyData();
            return true;
        }
    }
    return false;
}

Field *ClientDataSet::FindField(const QString &name)
{
    auto it = fieldIndex_.constFind(name.toUpper());
    return it == fieldIndex_.constEnd() ? nullptr : fields_[*it].get();
}

Field &ClientDataSet::FieldByName(const QString &name)
{
    if (Field *f = FindField(name))
        return *f;
    throw usage(QStringLiteral("Campo '%1' não encontrado em '%2'").arg(name, Name));
}

void ClientDataSet::Append()
{
    requireActive();
    CheckBrowseMode();
    buffer_.assign(fields_.size(), QVariant());
    bufferModified_ = false;
    setState(DataSetState::Insert);
    if (OnNewRecord)
        OnNewRecord(*this);
    notifyData();
}

void ClientDataSet::Edit()
{
    requireActive();
    if (state_ == DataSetState::Edit || state_ == DataSetState::Insert)
        return;
    if (cur_ < 0)
        throw usage(QStringLiteral("Nenhum registro para alterar em '%1'").arg(Name));
    buffer_ = rows_.row(cur_);
    bufferModified_ = false;
    setState(DataSetState::Edit);
}

void ClientDataSet::Post()
{
    if (state_ != DataSetState::Edit && state_ != DataSetState::Insert)
        return;
    for (const auto &f : fields_)
        if (!f->Calculated() && f->Required && dbvalue::isNull(buffer_[f->index()]))
            throw DbError(QStringLiteral("Field '%1' must have a value").arg(f->DisplayLabel.isEmpty() ? f->FieldName() : f->DisplayLabel),
                          DbError::Kind::NotNull);
    if (state_ == DataSetState::Insert) {
        rows_.append(buffer_, DataSetRows::Inserted);
        setCurrent(rows_.size() - 1);
    } else if (bufferModified_) {
        if (rows_.status(cur_) == DataSetRows::Unmodified) {
            rows_.setOriginal(cur_, rows_.row(cur_));
            rows_.setStatus(cur_, DataSetRows::Modified);
        }
        rows_.setRow(cur_, buffer_);
    }
    buffer_ = Row();
    bufferModified_ = false;
    setState(DataSetState::Browse);
    calcRow(cur_);
    notifyData();
}

void ClientDataSet::Cancel()
{
    if (state_ != DataSetState::Edit && state_ != DataSetState::Insert)
        return;
    buffer_ = Row();
    bufferModified_ = false;
    setState(DataSetState::Browse);
    setCurrent(cur_ < 0 && rows_.size() > 0 ? 0 : cur_);
    notifyData();
}

void ClientDataSet::CheckBrowseMode()
{
    if (state_ == DataSetState::Edit || state_ == DataSetState::Insert)
        Post();
}

void ClientDataSet::Delete()
{
    requireActive();
    if (state_ == DataSetState::Insert) {
        Cancel();
        return;
    }
    if (state_ == DataSetState::Edit)
        Cancel();
    if (cur_ < 0)
        throw usage(QStringLiteral("Nenhum registro para excluir em '%1'").arg(Name));
    const DataSetRows::Status status = rows_.status(cur_);
    if (status != DataSetRows::Inserted) {
        const Row *o = status == DataSetRows::Modified ? rows_.original(cur_) : nullptr;
        deleted_.push_back(o ? *o : rows_.row(cur_));
    }
    rows_.erase(cur_);
    setCurrent(std::min(cur_, rows_.size() - 1));
    notifyData();
}

int ClientDataSet::ChangeCount() const
{
    return int(deleted_.size()) + rows_.changed();
}

void ClientDataSet::CancelUpdates()
{
    Cancel();
    std::vector<bool> inserted(size_t(rows_.size()), false);
    for (int i = 0; i < rows_.size(); ++i) {
        if (rows_.status(i) == DataSetRows::Inserted) {
            inserted[size_t(i)] = true;
        } else if (rows_.status(i) == DataSetRows::Modified) {
            rows_.revert(i);
        }
    }
    rows_.eraseWhere(inserted);
    for (const Row &r : deleted_)
        rows_.append(r, DataSetRows::Unmodified);
    deleted_.clear();
    setCurrent(rows_.size() == 0 ? -1 : std::clamp(cur_, 0, rows_.size() - 1));
    notifyData();
}

void ClientDataSet::MergeChangeLog()
{
    for (int i = 0; i < rows_.size(); ++i)
        rows_.setStatus(i, DataSetRows::Unmodified);
    rows_.clearOriginals();
    deleted_.clear();
}

bool ClientDataSet::isUpdatable(int field, const QString &table) const
{
    const Field &f = *fields_[field];
    if (f.Calculated())
        return false;
    const QString &origin = f.def().origin;
    return origin.isEmpty() ? false : origin.compare(table, Qt::CaseInsensitive) == 0;
}

Query &ClientDataSet::cachedStatement(const QString &sql)
{
    auto it = statements_.find(sql);
    if (it == statements_.end()) {
        auto q = std::make_unique<Query>(provider_->DataSet->connection());
        q->setParamCheck(false);
        q->setSQL(sql);
        it = statements_.emplace(sql, std::move(q)).first;
    }
    return *it->second;
}

bool ClientDataSet::applyOne(const Row &values, const Row *original, UpdateKind kind, const QString &table,
                             const QStringList &keys)
{
    QStringList parts;
    std::vector<QVariant> vals;
    const int n = int(fields_.size());
    auto colName = [&](int i) { return fields_[i]->def().column.isEmpty() ? fields_[i]->FieldName() : fields_[i]->def().column; };

    const bool byKey = provider_->updateMode == UpdateMode::WhereKeyOnly && !keys.isEmpty();
    auto condition = [&](int i, const QVariant &orig, QStringList &conds) {
        if (dbvalue::isNull(orig)) {
            conds << quoted(colName(i)) + QLatin1String(" IS NULL");
        } else {
            conds << quoted(colName(i)) + QLatin1String(" = ?");
            vals.push_back(orig);
        }
    };
    // the row by its key (or by every value read); an update in key mode
    // also asks that each column it changes still holds what was read
    auto whereClause = [&](const Row &orig, const Row *changed) {
        QStringList conds;
        for (int i = 0; i < n; ++i) {
            if (!isUpdatable(i, table))
                continue;
            const QString col = colName(i);
            const bool key = keys.contains(col, Qt::CaseInsensitive);
            const bool lob = fields_[i]->DataType() == FieldType::Memo || fields_[i]->DataType() == FieldType::Blob;
            if (byKey) {
                if (key)
                    condition(i, orig[i], conds);
                else if (changed && !sameValue((*changed)[i], orig[i])) {
                    conds << QStringLiteral("%1 IS NOT DISTINCT FROM ?").arg(quoted(col));
                    vals.push_back(orig[i]);
                }
            } else if (!lob) {
                condition(i, orig[i], conds);
            }
        }
        if (conds.isEmpty())
            throw usage(QStringLiteral("Não há como localizar o registro de '%1' para gravar").arg(table));
        return conds.join(QLatin1String(" AND "));
    };

    QString sql;
    if (kind == UpdateKind::Insert) {
        QStringList cols, marks;
        for (int i = 0; i < n; ++i) {
            if (!isUpdatable(i, table) || dbvalue::isNull(values[i]))
                continue;
            cols << quoted(colName(i));
            marks << QStringLiteral("?");
            vals.push_back(values[i]);
        }
        if (cols.isEmpty())
            sql = QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(quoted(table));
        else
            sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(quoted(table), cols.join(QLatin1String(", ")), marks.join(QLatin1String(", ")));
    } else if (kind == UpdateKind::Modify) {
        const Row &orig = original ? *original : values;
        QStringList sets;
        for (int i = 0; i < n; ++i) {
            if (!isUpdatable(i, table) || sameValue(values[i], orig[i]))
                continue;
            sets << quoted(colName(i)) + QLatin1String(" = ?");
            vals.push_back(values[i]);
        }
        if (sets.isEmpty())
            return true;
        sql = QStringLiteral("UPDATE %1 SET %2 WHERE ").arg(quoted(table), sets.join(QLatin1String(", ")));
        sql += whereClause(orig, &values);
    } else {
        sql = QStringLiteral("DELETE FROM %1 WHERE ").arg(quoted(table));
        sql += whereClause(values, nullptr);
    }

    // positional values: the cached statement has one ? per value, bound in order
    Query &q = cachedStatement(sql);
    const int affected = q.ExecSQL(vals);
    if (kind != UpdateKind::Insert && affected == 0)
        throw RegistroAlteradoPorOutroUsuario();
    if (affected > 1)
        // only a table without primary key can get here; the caller's
        // transaction must not keep it
        throw DbError(QStringLiteral("A gravação em %1 alcançaria %2 registros em vez de um; nada foi gravado.")
                          .arg(table)
                          .arg(affected),
                      DbError::Kind::Usage);
    return true;
}

int ClientDataSet::ApplyUpdates(int maxErrors)
{
    requireActive();
    CheckBrowseMode();
    if (inMemory_ || !provider_ || !provider_->DataSet || !provider_->DataSet->connection())
        throw usage(QStringLiteral("Conjunto de dados '%1' sem provedor para gravar").arg(Name));
    if (ChangeCount() == 0)
        return 0;
    Connection &conn = *provider_->DataSet->connection();
    const QString table = provider_->resolvedTable();
    if (table.isEmpty())
        throw usage(QStringLiteral("Não foi possível determinar a tabela de '%1'").arg(Name));
    const QStringList keys = checkedKeys(conn, table);

    TransactionScope tx(conn);
    // inside the caller's transaction the change log is given back if that
    // transaction rolls back
    DataSetRows savedRows;
    std::vector<Row> savedDeleted;
    if (!tx.owns()) {
        savedRows = rows_;
        savedDeleted = deleted_;
    }
    int errors = 0;
    bool aborted = false;
    std::vector<bool> appliedDel(deleted_.size(), false);
    std::vector<bool> applied(size_t(rows_.size()), false);
    std::vector<bool> cancelled(size_t(rows_.size()), false);
    std::vector<bool> cancelledDel(deleted_.size(), false);

    auto handle = [&](const DbError &e, UpdateKind kind, int recIndex) -> ReconcileAction {
        ++errors;
        ReconcileAction action = ReconcileAction::Skip;
        if (OnReconcileError) {
            const int saved = cur_;
            if (recIndex >= 0)
                cur_ = recIndex;
            OnReconcileError(*this, e, kind, action);
            cur_ = saved;
        }
        return action;
    };
    auto tooMany = [&] { return maxErrors >= 0 && errors > maxErrors; };

    for (size_t i = 0; i < deleted_.size() && !aborted && !tooMany(); ++i) {
        try {
            applyOne(deleted_[i], nullptr, UpdateKind::Delete, table, keys);
            appliedDel[i] = true;
        } catch (const DbError &e) {
            if (e.isConnectionLost() || e.kind() == DbError::Kind::Usage)
                throw;
            ReconcileAction a = handle(e, UpdateKind::Delete, -1);
            if (a == ReconcileAction::Abort) aborted = true;
            else if (a == ReconcileAction::Merge) appliedDel[i] = true;
            else if (a == ReconcileAction::Cancel) cancelledDel[i] = true;
        }
    }
    for (int pass = 0; pass < 2; ++pass) {
        const DataSetRows::Status want = pass == 0 ? DataSetRows::Modified : DataSetRows::Inserted;
        for (size_t i = 0; i < size_t(rows_.size()) && !aborted && !tooMany(); ++i) {
            if (rows_.status(int(i)) != want)
                continue;
            const UpdateKind kind = pass == 0 ? UpdateKind::Modify : UpdateKind::Insert;
            try {
                bool escrito = false;
                if (OnApplyRecord) {
                    const int saved = cur_;
                    cur_ = int(i);
                    try {
                        escrito = OnApplyRecord(*this, kind);
                    } catch (...) {
                        cur_ = saved;
                        throw;
                    }
                    cur_ = saved;
                }
                if (!escrito)
                    applyOne(rows_.row(int(i)), rows_.original(int(i)), kind, table, keys);
                applied[i] = true;
            } catch (const DbError &e) {
                if (e.isConnectionLost() || e.kind() == DbError::Kind::Usage)
                    throw;
                ReconcileAction a = handle(e, kind, int(i));
                if (a == ReconcileAction::Abort) aborted = true;
                else if (a == ReconcileAction::Merge) applied[i] = true;
                else if (a == ReconcileAction::Cancel) cancelled[i] = true;
            }
        }
    }

    if (tooMany() || aborted) {
        // nothing of this batch is kept: every change stays pending
        return errors;
    }
    tx.commit();
    if (!tx.owns()) {
        hookConn_ = &conn;
        const int gen = generation_;
        conn.onTransactionEnd(
            [this, gen, recs = std::move(savedRows), dels = std::move(savedDeleted)](bool committed) mutable {
                if (!committed)
                    restoreAfterRollback(std::move(recs), std::move(dels), gen);
            },
            this);
    }

    std::vector<bool> dropped(size_t(rows_.size()), false);
    for (size_t i = 0; i < applied.size(); ++i) {
        const int r = int(i);
        if (applied[i]) {
            rows_.setStatus(r, DataSetRows::Unmodified);
            rows_.clearOriginal(r);
        } else if (cancelled[i]) {
            if (rows_.status(r) == DataSetRows::Inserted)
                dropped[i] = true;
            else
                rows_.revert(r);
        }
    }
    rows_.eraseWhere(dropped);
    std::vector<Row> keptDeleted;
    for (size_t i = 0; i < deleted_.size(); ++i) {
        if (appliedDel[i])
            continue;
        if (cancelledDel[i]) {
            rows_.append(deleted_[i], DataSetRows::Unmodified);
            continue;
        }
        keptDeleted.push_back(std::move(deleted_[i]));
    }
    deleted_.swap(keptDeleted);
    setCurrent(rows_.size() == 0 ? -1 : std::clamp(cur_, 0, rows_.size() - 1));
    notifyData();
    return errors;
}

QStringList ClientDataSet::checkedKeys(Connection &conn, const QString &table)
{
    const QStringList pk = conn.primaryKeyOf(table);
    const QStringList keys = provider_->keyFields.isEmpty() ? pk : provider_->keyFields;
    // the columns that will find the row: the key, or in "all values" mode
    // every updatable column the dataset reads
    QStringList read;
    for (int i = 0; i < int(fields_.size()); ++i)
        if (isUpdatable(i, table))
            read << (fields_[i]->def().column.isEmpty() ? fields_[i]->FieldName() : fields_[i]->def().column);
    const bool byKey = provider_->updateMode == UpdateMode::WhereKeyOnly && !keys.isEmpty();
    QStringList missing;
    for (const QString &c : pk)
        if (!(byKey ? keys : read).contains(c, Qt::CaseInsensitive))
            missing << c;
    if (byKey)
        for (const QString &c : keys)
            if (!read.contains(c, Qt::CaseInsensitive) && !missing.contains(c, Qt::CaseInsensitive))
                missing << c;
    if (!missing.isEmpty())
        throw usage(QStringLiteral("A chave de '%1' não cobre a chave primária de %2: falta %3")
                        .arg(Name, table, missing.join(QLatin1String(", "))));
    return keys;
}

void ClientDataSet::restoreAfterRollback(DataSetRows rows, std::vector<Row> deleted, int generation)
{
    // nothing to give back to a dataset that was closed or reopened since
    if (generation != generation_ || !Active())
        return;
    if (state_ == DataSetState::Edit || state_ == DataSetState::Insert)
        Cancel();
    rows_ = std::move(rows);
    deleted_ = std::move(deleted);
    setCurrent(rows_.size() == 0 ? -1 : std::clamp(cur_, 0, rows_.size() - 1));
    notifyData();
}

void ClientDataSet::addDataSource(DataSource *ds)
{
    if (std::find(sources_.begin(), sources_.end(), ds) == sources_.end())
        sources_.push_back(ds);
}

void ClientDataSet::removeDataSource(DataSource *ds)
{
    sources_.erase(std::remove(sources_.begin(), sources_.end(), ds), sources_.end());
}

// ---------------------------------------------------------------- DataSource

DataSource::DataSource(ClientDataSet *ds, QObject *parent) : QObject(parent) { setDataSet(ds); }

DataSource::~DataSource()
{
    if (ds_)
        ds_->removeDataSource(this);
}

void DataSource::setDataSet(ClientDataSet *ds)
{
    if (ds_)
        ds_->removeDataSource(this);
    ds_ = ds;
    if (ds_)
        ds_->addDataSource(this);
    emit dataChanged();
    emit stateChanged();
}
