#pragma once
#pragma GCC visibility push(default)

#include "query.h"

#include <QVariant>

#include <cstdint>
#include <unordered_map>
#include <vector>

// The rows of a client dataset, kept by column: each column holds its
// values in an array of their own type (integers, a decimal's mantissa and
// places, a date's day, a time's milliseconds), a bit per row for a null,
// and texts in one buffer of the column (one byte a character where the
// text has no character beyond Latin-1, two otherwise). A value of another
// type than the column's (a calculated field given something else, say) is
// kept as it came, beside the column, so that every value reads back as it
// was written. Each row carries its change status and, while it is
// modified, the values it had when read.
class DataSetRows
{
public:
    enum Status : std::uint8_t { Unmodified, Modified, Inserted };

    // drops every row and sets the columns anew
    void reset(const std::vector<FieldType> &types);
    void clear();

    int size() const { return int(ids_.size()); }
    int columns() const { return int(cols_.size()); }

    QVariant get(int row, int col) const;
    void set(int row, int col, const QVariant &v);
    Row row(int r) const;
    void setRow(int r, const Row &values);

    // appends a row of the given values (missing ones null)
    void append(const Row &values, Status s);
    // appends every row, emptying each as it goes
    void appendAll(std::vector<Row> &rows);
    void erase(int r);
    // drops each row whose flag is set, keeping the others in order
    void eraseWhere(const std::vector<bool> &drop);

    Status status(int r) const { return Status(status_[size_t(r)]); }
    void setStatus(int r, Status s) { status_[size_t(r)] = s; }
    // the values a modified row had when read (null when it has none)
    const Row *original(int r) const;
    void setOriginal(int r, Row values);
    void clearOriginal(int r);
    void clearOriginals() { originals_.clear(); }
    // a modified row back to the values it had when read, unmodified
    void revert(int r);
    int changed() const;

private:
    enum class Kind : std::uint8_t { Int, Int64, Double, Decimal, Date, Time, DateTime, Bool, Text, Variant };
    struct Column {
        Kind kind = Kind::Variant;
        std::vector<bool> null;
        std::vector<std::int32_t> i32;   // Int, Date (Julian day), Time (ms of the day), Bool
        std::vector<std::int64_t> i64;   // Int64, Double (its bits), DateTime (ms since the epoch, UTC), Decimal (mantissa)
        std::vector<std::int8_t> places; // Decimal
        std::vector<std::uint32_t> at;   // Text: where it starts in `text`
        std::vector<std::uint32_t> len;  // Text: its characters, kNullText, kWide
        std::vector<char> text;
        std::size_t unused = 0;          // bytes of `text` no row points at
        std::vector<QVariant> any;       // Variant
        // values not of the column's type, by row id
        std::unordered_map<std::uint32_t, QVariant> odd;
    };
    static constexpr std::uint32_t kNullText = 0xffffffffu; // a null QString
    static constexpr std::uint32_t kWide = 0x80000000u;     // two bytes a character

    static Kind kindOf(FieldType t);
    void pushSlot(Column &c);
    void store(Column &c, std::size_t r, const QVariant &v, bool fresh);
    bool storeTyped(Column &c, std::size_t r, const QVariant &v);
    void putText(Column &c, std::size_t r, const QString &s);
    void dropText(Column &c, std::size_t r);
    void compactText(Column &c);
    std::uint32_t newId() { return nextId_++; }

    std::vector<Column> cols_;
    std::vector<std::uint32_t> ids_;   // a row's id, for what is kept beside the columns
    std::vector<std::uint8_t> status_;
    std::unordered_map<std::uint32_t, Row> originals_;
    std::uint32_t nextId_ = 0;
};
#pragma GCC visibility pop
