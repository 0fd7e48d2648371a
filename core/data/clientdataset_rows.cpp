/*
 * Holds a dataset's rows as one set of parallel arrays per column, where index r means the same
 * row in ids_, status_ and whichever arrays the column's kind uses. Writes go through store, which
 * first lets go of the old value, then tries the typed array and falls back to the odd map. Reads
 * in get test the same places in turn: null bit, odd map, typed array. The odd map and originals_
 * are keyed by row id, not position, so they stay right when eraseWhere moves rows up. An id must
 * therefore be in ids_ before store runs for its row.
 */
#include "clientdataset_rows.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <stdexcept>

namespace {

// keeps the elements whose flag is clear, in order
template <class V>
void keepUnflagged(V &v, const std::vector<bool> &drop)
{
    // An array the column's kind does not use stays empty; it must be skipped, since its size does
    // not match the flags.
    if (v.empty())
        return;
    std::size_t w = 0;
    for (std::size_t i = 0; i < v.size(); ++i)
        if (!drop[i]) {
            // Until the first dropped element w equals i and there is nothing to move. With flags
            // 0,1,0 element 2 moves to position 1 and the size becomes 2.
            if (w != i)
                v[w] = v[i];
            ++w;
        }
    v.resize(w);
}

// room for n more: exactly at the first packet, by half again at least
// after it, so that packet after packet does not copy the column each time
template <class V>
void reserveMore(V &v, std::size_t n)
{
    // With 100 elements in a capacity of 100, asking for 10 more reserves 150, not 110; with
    // nothing allocated yet it reserves just the 10.
    if (v.capacity() < v.size() + n)
        v.reserve(std::max(v.size() + n, v.capacity() + v.capacity() / 2));
}

// the value a variant holds, when it holds one of type T
template <class T>
const T *heldAs(const QVariant &v)
{
    // The match is exact and converts nothing: an int offered to an Int64 column gives nullptr
    // here and ends up in the odd map, so it reads back as an int.
    return v.metaType() == QMetaType::fromType<T>() ? static_cast<const T *>(v.constData()) : nullptr;
}

template <class T, class N>
bool fitsIn(N n)
{
    return n >= std::numeric_limits<T>::min() && n <= std::numeric_limits<T>::max();
}

// What get answers for a length of 0, one shared string; a null text is marked by kNullText and
// read back as QString().
const QString &emptyText()
{
    static const QString s = QString::fromLatin1("", 0);
    return s;
}

} // namespace

DataSetRows::Kind DataSetRows::kindOf(FieldType t)
{
    switch (t) {
    case FieldType::Integer: return Kind::Int;
    case FieldType::LargeInt: return Kind::Int64;
    case FieldType::Decimal: return Kind::Decimal;
    case FieldType::Float: return Kind::Double;
    case FieldType::String:
    case FieldType::Memo: return Kind::Text;
    case FieldType::Date: return Kind::Date;
    case FieldType::Time: return Kind::Time;
    case FieldType::DateTime: return Kind::DateTime;
    case FieldType::Boolean: return Kind::Bool;
    // A field type without a packed form keeps whole QVariants, at a higher cost per row.
    default: return Kind::Variant;
    }
}

void DataSetRows::reset(const std::vector<FieldType> &types)
{
    clear();
    cols_.clear();
    cols_.resize(types.size());
    for (std::size_t i = 0; i < types.size(); ++i)
        cols_[i].kind = kindOf(types[i]);
}

// Keeps the columns and their kinds but gives the memory back, as assigning a new Column frees the
// old arrays. nextId_ runs on, so ids are not handed out again from the start.
void DataSetRows::clear()
{
    for (Column &c : cols_) {
        const Kind k = c.kind;
        c = Column();
        c.kind = k;
    }
    ids_.clear();
    ids_.shrink_to_fit();
    status_.clear();
    status_.shrink_to_fit();
    originals_.clear();
}

void DataSetRows::pushSlot(Column &c)
{
    // The slot starts out null, so append can leave it alone when the row has no value for this
    // column.
    c.null.push_back(true);
    switch (c.kind) {
    case Kind::Int:
    case Kind::Date:
    case Kind::Time:
    case Kind::Bool: c.i32.push_back(0); break;
    // A decimal takes two arrays, places and i64, hence the fall through; both must grow together
    // to stay in step with the rows.
    case Kind::Decimal: c.places.push_back(0); [[fallthrough]];
    case Kind::Int64:
    case Kind::Double:
    case Kind::DateTime: c.i64.push_back(0); break;
    case Kind::Text:
        c.at.push_back(0);
        c.len.push_back(0);
        break;
    case Kind::Variant: c.any.emplace_back(); break;
    }
}

void DataSetRows::putText(Column &c, std::size_t r, const QString &s)
{
    if (s.isNull()) {
        c.at[r] = 0;
        c.len[r] = kNullText;
        return;
    }
    const qsizetype n = s.size();
    const char16_t *u = reinterpret_cast<const char16_t *>(s.constData());
    bool latin = true;
    for (qsizetype i = 0; i < n; ++i)
        if (u[i] > 0xff) {
            latin = false;
            break;
        }
    std::size_t start = c.text.size();
    // get reads these bytes in place as QChar, which needs two-byte alignment. After a 3-byte
    // Latin-1 text, a wide text of 2 characters starts at 4, leaves the buffer at 8 bytes and gets
    // the length 0x80000002.
    if (!latin && (start & 1))
        ++start; // a wide text starts on an even byte
    const std::size_t bytes = latin ? std::size_t(n) : 2 * std::size_t(n);
    // Positions are kept in 32 bits, so the buffer may not grow beyond what they can address.
    if (start + bytes > std::numeric_limits<std::uint32_t>::max())
        throw std::length_error("texto demais numa coluna do conjunto de dados");
    c.text.resize(start + bytes);
    char *d = c.text.data() + start;
    if (latin)
        for (qsizetype i = 0; i < n; ++i)
            d[i] = char(u[i]);
    else
        std::memcpy(d, u, bytes);
    c.at[r] = std::uint32_t(start);
    c.len[r] = std::uint32_t(n) | (latin ? 0u : kWide);
}

// Only counts the bytes as unused; they stay in the buffer until compactText. A wide text of 5
// characters adds 10. Zeroing the length means a second drop of the same slot adds nothing.
void DataSetRows::dropText(Column &c, std::size_t r)
{
    const std::uint32_t l = c.len[r];
    if (l != kNullText)
        c.unused += (l & kWide) ? 2 * std::size_t(l & ~kWide) : std::size_t(l);
    c.at[r] = 0;
    c.len[r] = 0;
}

// Copies the texts still in use to a new buffer in row order and points their rows at the new
// places. Rows with a null or empty text own no bytes and are passed over.
void DataSetRows::compactText(Column &c)
{
    std::vector<char> t;
    t.reserve(c.text.size() - c.unused);
    for (std::size_t r = 0; r < c.len.size(); ++r) {
        const std::uint32_t l = c.len[r];
        if (l == kNullText || l == 0)
            continue;
        const bool wide = l & kWide;
        const std::size_t bytes = wide ? 2 * std::size_t(l & ~kWide) : std::size_t(l);
        // The even start has to be restored here, since the texts before this one may now end on
        // an odd byte.
        if (wide && (t.size() & 1))
            t.push_back(0);
        const std::size_t start = t.size();
        t.insert(t.end(), c.text.begin() + std::ptrdiff_t(c.at[r]), c.text.begin() + std::ptrdiff_t(c.at[r] + bytes));
        c.at[r] = std::uint32_t(start);
    }
    c.text.swap(t);
    c.unused = 0;
}

// Answers false when the column's array could not give the value back exactly as it came; store
// then keeps it in the odd map.
bool DataSetRows::storeTyped(Column &c, std::size_t r, const QVariant &v)
{
    if (v.isNull()) // a typed null keeps its type beside the column
        return false;
    switch (c.kind) {
    case Kind::Int:
        if (const int *x = heldAs<int>(v))
            return c.i32[r] = *x, true;
        return false;
    case Kind::Int64:
        if (const qlonglong *x = heldAs<qlonglong>(v))
            return c.i64[r] = *x, true;
        return false;
    case Kind::Double:
        // The bits are copied, not converted, so the double comes back unchanged from the integer
        // array.
        if (const double *x = heldAs<double>(v))
            return std::memcpy(&c.i64[r], x, sizeof(double)), true;
        return false;
    case Kind::Decimal:
        // A mantissa of 1234 with scale 2 is kept as 1234 and 2; one too large for 64 bits is left
        // to the odd map.
        if (const Decimal *x = heldAs<Decimal>(v); x && fitsIn<std::int64_t>(x->mantissa())) {
            c.i64[r] = std::int64_t(x->mantissa());
            c.places[r] = std::int8_t(x->scale());
            return true;
        }
        return false;
    case Kind::Date:
        if (const QDate *x = heldAs<QDate>(v); x && x->isValid() && fitsIn<std::int32_t>(x->toJulianDay()))
            return c.i32[r] = std::int32_t(x->toJulianDay()), true;
        return false;
    case Kind::Time:
        if (const QTime *x = heldAs<QTime>(v); x && x->isValid())
            return c.i32[r] = x->msecsSinceStartOfDay(), true;
        return false;
    case Kind::DateTime:
        // Only UTC values are packed, because get rebuilds them as UTC; a local time would lose
        // its time spec.
        if (const QDateTime *x = heldAs<QDateTime>(v); x && x->isValid() && x->timeSpec() == Qt::UTC)
            return c.i64[r] = x->toMSecsSinceEpoch(), true;
        return false;
    case Kind::Bool:
        if (const bool *x = heldAs<bool>(v))
            return c.i32[r] = *x ? 1 : 0, true;
        return false;
    case Kind::Text:
        if (const QString *x = heldAs<QString>(v))
            return putText(c, r, *x), true;
        return false;
    case Kind::Variant:
        c.any[r] = v;
        return true;
    }
    return false;
}

void DataSetRows::store(Column &c, std::size_t r, const QVariant &v, bool fresh)
{
    // A slot just pushed by append holds nothing to release. Otherwise the old odd entry must go,
    // as get looks there before the typed array and would keep answering the old value.
    if (!fresh) {
        if (c.kind == Kind::Text)
            dropText(c, r);
        else if (c.kind == Kind::Variant)
            c.any[r] = QVariant();
        if (!c.odd.empty())
            c.odd.erase(ids_[r]);
    }
    // The typed array may keep its old number here, which the null bit hides from get.
    if (!v.isValid()) {
        c.null[r] = true;
        return;
    }
    c.null[r] = false;
    if (!storeTyped(c, r, v))
        c.odd[ids_[r]] = v;
    // Both conditions keep the copying rare: small columns are left alone, and a 10000-byte buffer
    // is rewritten only once more than 5000 bytes are unused. Storing a null returns before this
    // point and erasing does not come here, so their bytes wait for the next value stored in the
    // column.
    if (c.unused > 4096 && c.unused > c.text.size() / 2)
        compactText(c);
}

QVariant DataSetRows::get(int row, int col) const
{
    // Neither index is checked; callers must pass a row below size() and a column below columns().
    const Column &c = cols_[std::size_t(col)];
    const std::size_t r = std::size_t(row);
    if (c.null[r])
        return QVariant();
    if (!c.odd.empty()) {
        auto it = c.odd.find(ids_[r]);
        if (it != c.odd.end())
            return it->second;
    }
    switch (c.kind) {
    case Kind::Int: return QVariant(int(c.i32[r]));
    case Kind::Int64: return QVariant::fromValue<qlonglong>(c.i64[r]);
    case Kind::Double: {
        double d;
        std::memcpy(&d, &c.i64[r], sizeof d);
        return QVariant(d);
    }
    case Kind::Decimal: return QVariant::fromValue(Decimal::fromScaled(c.i64[r], c.places[r]));
    case Kind::Date: return QVariant(QDate::fromJulianDay(c.i32[r]));
    case Kind::Time: return QVariant(QTime::fromMSecsSinceStartOfDay(c.i32[r]));
    case Kind::DateTime: return QVariant(QDateTime::fromMSecsSinceEpoch(c.i64[r], Qt::UTC));
    case Kind::Bool: return QVariant(c.i32[r] != 0);
    case Kind::Text: {
        const std::uint32_t l = c.len[r];
        if (l == kNullText)
            return QVariant(QString());
        if (l == 0)
            return QVariant(emptyText());
        const char *d = c.text.data() + c.at[r];
        if (l & kWide)
            return QVariant(QString(reinterpret_cast<const QChar *>(d), qsizetype(l & ~kWide)));
        return QVariant(QString::fromLatin1(d, qsizetype(l)));
    }
    case Kind::Variant: return c.any[r];
    }
    return QVariant();
}

void DataSetRows::set(int row, int col, const QVariant &v) { store(cols_[std::size_t(col)], std::size_t(row), v, false); }

Row DataSetRows::row(int r) const
{
    Row out(cols_.size());
    for (std::size_t i = 0; i < cols_.size(); ++i)
        out[i] = get(r, int(i));
    return out;
}

// Columns beyond the given values become null and surplus values are ignored. Status and original
// values are left as they are.
void DataSetRows::setRow(int r, const Row &values)
{
    for (std::size_t i = 0; i < cols_.size(); ++i)
        store(cols_[i], std::size_t(r), i < values.size() ? values[i] : QVariant(), false);
}

void DataSetRows::append(const Row &values, Status s)
{
    const std::size_t r = ids_.size();
    // The id goes in first because store files odd values under ids_[r].
    ids_.push_back(newId());
    status_.push_back(s);
    for (std::size_t i = 0; i < cols_.size(); ++i) {
        Column &c = cols_[i];
        pushSlot(c);
        if (i < values.size())
            store(c, r, values[i], true);
    }
}

void DataSetRows::appendAll(std::vector<Row> &rows)
{
    const std::size_t n = rows.size();
    reserveMore(ids_, n);
    reserveMore(status_, n);
    for (std::size_t i = 0; i < cols_.size(); ++i) {
        Column &c = cols_[i];
        reserveMore(c.null, n);
        switch (c.kind) {
        case Kind::Int:
        case Kind::Date:
        case Kind::Time:
        case Kind::Bool: reserveMore(c.i32, n); break;
        case Kind::Decimal: reserveMore(c.places, n); [[fallthrough]];
        case Kind::Int64:
        case Kind::Double:
        case Kind::DateTime: reserveMore(c.i64, n); break;
        case Kind::Variant: reserveMore(c.any, n); break;
        case Kind::Text: {
            reserveMore(c.at, n);
            reserveMore(c.len, n);
            // the texts' bytes, so that the buffer is taken once
            std::size_t bytes = 0;
            for (const Row &row : rows)
                if (i < row.size() && row[i].metaType() == QMetaType::fromType<QString>())
                    bytes += std::size_t(static_cast<const QString *>(row[i].constData())->size());
            // Counts one byte a character, so wide texts can still make the buffer grow.
            reserveMore(c.text, bytes);
            break;
        }
        }
    }
    for (Row &row : rows) {
        append(row, Unmodified);
        // Swapping with an empty Row frees the values at once, so the packet shrinks while the
        // columns fill. The vector itself keeps its size.
        Row().swap(row);
    }
}

// Costs a pass over the whole set, so several rows are better dropped by one eraseWhere.
void DataSetRows::erase(int row)
{
    std::vector<bool> one(ids_.size(), false);
    one[std::size_t(row)] = true;
    eraseWhere(one);
}

void DataSetRows::eraseWhere(const std::vector<bool> &drop)
{
    // Flags missing at the end count as clear and surplus ones are cut off, so the loops below can
    // index by row.
    std::vector<bool> flags = drop;
    flags.resize(ids_.size(), false);
    // Must come before the arrays are closed up, while r still leads to the row's own text and id.
    for (std::size_t r = 0; r < ids_.size(); ++r) {
        if (!flags[r])
            continue;
        for (Column &c : cols_) {
            if (c.kind == Kind::Text)
                dropText(c, r);
            if (!c.odd.empty())
                c.odd.erase(ids_[r]);
        }
        originals_.erase(ids_[r]);
    }
    // The text buffer is not among these, being indexed by byte and not by row; the positions in
    // `at` move with their rows and stay valid.
    for (Column &c : cols_) {
        keepUnflagged(c.null, flags);
        keepUnflagged(c.i32, flags);
        keepUnflagged(c.i64, flags);
        keepUnflagged(c.places, flags);
        keepUnflagged(c.at, flags);
        keepUnflagged(c.len, flags);
        keepUnflagged(c.any, flags);
    }
    keepUnflagged(ids_, flags);
    keepUnflagged(status_, flags);
}

// The pointer holds until that row's original is erased or the map is cleared; adding originals
// for other rows does not move it.
const Row *DataSetRows::original(int r) const
{
    if (originals_.empty())
        return nullptr;
    auto it = originals_.find(ids_[std::size_t(r)]);
    return it == originals_.end() ? nullptr : &it->second;
}

void DataSetRows::setOriginal(int r, Row values) { originals_[ids_[std::size_t(r)]] = std::move(values); }

void DataSetRows::clearOriginal(int r) { originals_.erase(ids_[std::size_t(r)]); }

void DataSetRows::revert(int r)
{
    auto it = originals_.find(ids_[std::size_t(r)]);
    if (it != originals_.end()) {
        // The values are read from the map entry itself, so it can only be erased afterwards. A
        // row with no original keeps its present values and only its status changes.
        setRow(r, it->second);
        originals_.erase(it);
    }
    setStatus(r, Unmodified);
}

// Counts modified and inserted rows by a pass over the statuses; erased rows leave nothing to
// count.
int DataSetRows::changed() const
{
    int n = 0;
    for (std::uint8_t s : status_)
        if (s != Unmodified)
            ++n;
    return n;
}
