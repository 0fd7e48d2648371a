#pragma once
#pragma GCC visibility push(default)

#include "dberror.h"
#include "decimal.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QTime>
#include <QVariant>

#include <memory>
#include <vector>

class Connection;

enum class FieldType { Unknown, Integer, LargeInt, Decimal, Float, String, Date, Time, DateTime, Memo, Blob, Boolean };

struct FieldDef {
    QString name;
    FieldType type = FieldType::Unknown;
    int size = 0;       // characters of a text column
    int precision = 0;  // digits of a NUMERIC/DECIMAL column
    int scale = 0;      // decimal places of a NUMERIC/DECIMAL column
    bool required = false;
    QString origin;     // table the column comes from, when the engine says
    QString column;     // column name in that table (the name may be an alias)
};

using Row = std::vector<QVariant>;

// A parameter of a query: :NAME in the text. Values are always sent bound;
// the text itself never changes with them.
struct Param {
    QString name;
    QVariant value; // null QVariant = SQL NULL
    bool bound = false;
};

namespace fbapi {
class Statement;
}

// SQL text with :NAME parameters. Parameters are listed once per name in the
// order they first stand in the text; every occurrence of a name takes the
// same value. Open() runs a select and keeps all of its rows; ExecSQL() runs
// any other statement and answers the number of rows it touched.
class Query
{
public:
    explicit Query(Connection *connection = nullptr);
    ~Query();
    Query(const Query &) = delete;
    Query &operator=(const Query &) = delete;

    void setConnection(Connection *c);
    Connection *connection() const { return conn_; }

    // With ParamCheck off the text is sent as it stands (procedure bodies, DDL).
    void setParamCheck(bool on) { paramCheck_ = on; }
    void setSQL(const QString &sql);
    const QString &SQL() const { return sql_; }

    int ParamCount() const { return int(params_.size()); }
    Param &Params(int index);
    Param &ParamByName(const QString &name);
    Param *FindParam(const QString &name);
    void setParam(int index, const QVariant &v) { Params(index).value = v, Params(index).bound = true; }
    void setParam(const QString &name, const QVariant &v) { ParamByName(name).value = v, ParamByName(name).bound = true; }
    void clearParams();

    // columns the reader adds to every row read (a client dataset's
    // calculated fields): each row is read with room for them
    int ColunasReservadas = 0;

    void Open();
    // Open() that fetches only the first `packet` rows and keeps the cursor
    // open for FetchMore. The cursor reads committed rows in a read-only
    // transaction of its own (never the caller's, whose commit would close
    // it); Close() or the last row ends it.
    void OpenCursor(int packet);
    bool HasMore() const;
    // appends up to n more rows (n < 0: all that remain); answers how many came
    int FetchMore(int n, std::vector<Row> &out);
    void Close();
    bool Active() const { return active_; }
    int ExecSQL();
    // runs a text written with ? markers, binding the values in order
    int ExecSQL(const std::vector<QVariant> &positional);
    // whether the text is a query that returns rows, as the engine types the
    // prepared statement (isc_info_sql_stmt_type: select or select for
    // update), not by its words; nothing is run
    bool IsSelect();
    // the engine's plan of the prepared statement (its PLAN clause, the
    // indexes each table is read through); nothing is run
    QString Plan();

    // result of the last Open()
    const std::vector<FieldDef> &fieldDefs() const { return fields_; }
    int fieldIndex(const QString &name) const;
    const std::vector<Row> &rows() const { return rows_; }
    std::vector<Row> takeRows();
    int RecordCount() const { return int(rows_.size()); }
    bool IsEmpty() const { return rows_.empty(); }
    // value of a column of the first row (null when there is no row)
    QVariant value(const QString &field, int row = 0) const;

    // parse helpers, public for the dataset provider and the tests
    static QString positionalText(const QString &sql, QStringList *namesInOrder, QList<int> *slotToParam);
    static QString tableOfSelect(const QString &sql);
    // the text with its literals, quoted identifiers and comments blanked
    // out, each character at its place
    static QString codeOnly(const QString &sql);

private:
    friend struct QueryAccess;
    std::vector<QVariant> slotValues() const;
    // ends an open cursor's read-only transaction; rows read stay
    void endCursor();

    Connection *conn_ = nullptr;
    QString sql_;
    QString positional_;
    std::vector<Param> params_;
    QList<int> slotToParam_;
    std::unique_ptr<fbapi::Statement> stmt_;
    std::vector<FieldDef> fields_;
    std::vector<Row> rows_;
    long long cursorTr_ = 0; // isc_tr_handle of an open cursor
    bool active_ = false;
    bool paramCheck_ = true;
};

// value conversions shared by the dataset and the helpers
namespace dbvalue {
QString toString(const QVariant &v);
long long toInt(const QVariant &v);
Decimal toDecimal(const QVariant &v);
double toDouble(const QVariant &v);
QDate toDate(const QVariant &v);
QDateTime toDateTime(const QVariant &v);
QTime toTime(const QVariant &v);
bool isNull(const QVariant &v);
}
#pragma GCC visibility pop
