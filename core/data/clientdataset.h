#pragma once
#pragma GCC visibility push(default)

#include "clientdataset_rows.h"
#include "dberror.h"
#include "query.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

class ClientDataSet;
class DataSource;

enum class DataSetState { Inactive, Browse, Edit, Insert, CalcFields };
// how the provider finds the row to update or delete
enum class UpdateMode { WhereKeyOnly, WhereAll };
enum class UpdateKind { Modify, Insert, Delete };
// what becomes of a row the database refused: Skip keeps it pending, Abort
// stops the batch keeping nothing of it, Merge takes it as written, Cancel
// puts the row back as it was read
enum class ReconcileAction { Skip, Abort, Merge, Cancel };

// Feeds a client dataset from a query and writes its changes back to the
// table the query selects from.
class DataSetProvider
{
public:
    explicit DataSetProvider(Query *dataSet = nullptr, UpdateMode mode = UpdateMode::WhereKeyOnly)
        : DataSet(dataSet), updateMode(mode) {}

    Query *DataSet;
    UpdateMode updateMode;
    QString tableName;     // empty: the table of the query's FROM
    // empty: the table's primary key. A key that leaves out a column of the
    // primary key (EMPRESA, say) is refused: it would reach other rows.
    QStringList keyFields;

    QString resolvedTable() const;
};

// What a form states of a field beyond its column: the label its messages
// name it by, and the least value and the decimal places it takes where its
// meaning has them (a quantity above 0, a price of 0 or more). A dataset
// keeps these across Open and Close, which make its fields anew.
struct FieldRules {
    QString displayLabel;
    std::optional<Decimal> minValue;
    bool minExclusive = false; // the bound itself is refused too
    int maxDecimals = -1;      // -1: the decimals the column keeps
};

// A field refuses, with a Portuguese message naming it (by its
// DisplayLabel when it has one), a value its column cannot hold: an integer
// beyond SMALLINT/INTEGER/BIGINT, a date outside 01/01/0001 to 31/12/9999,
// and for a column of a table a number with more digits before the point
// than its NUMERIC/DECIMAL declares or a text of more characters than it
// has. A value typed (setAsString) is held to the field's rules too;
// CheckRules holds a value set in code to them.
class Field
{
public:
    Field(ClientDataSet *ds, int index, FieldDef def, bool calculated);

    const QString &FieldName() const { return def_.name; }
    FieldType DataType() const { return def_.type; }
    int Size() const { return def_.size; }
    int Scale() const { return def_.scale; }
    const FieldDef &def() const { return def_; }
    bool Calculated() const { return calculated_; }
    int index() const { return index_; }

    bool Required = false; // checked on Post; NOT NULL columns are left to the database
    bool ReadOnly = false;
    QString DisplayLabel;
    std::optional<Decimal> MinValue;
    bool MinExclusive = false;
    int MaxDecimals = -1;
    // the label of the messages: DisplayLabel, or the field's name
    QString Label() const { return DisplayLabel.isEmpty() ? FieldName() : DisplayLabel; }
    // throws DbError (Validation) when the value breaks MinValue or MaxDecimals
    void CheckRules() const;

    QVariant Value() const;
    QVariant OldValue() const;
    bool IsNull() const;
    void setValue(const QVariant &v);
    void Clear() { setValue(QVariant()); }

    QString AsString() const;
    long long AsInteger() const;
    Decimal AsDecimal() const;
    double AsFloat() const;
    QDate AsDate() const;
    QDateTime AsDateTime() const;
    QTime AsTime() const;
    bool AsBoolean() const;

    void setAsString(const QString &s);
    // a value as typed: held to the field's rules as setAsString is
    void setTypedValue(const QVariant &v) { assign(v, true); }
    void setAsInteger(long long v) { setValue(QVariant::fromValue<qlonglong>(v)); }
    void setAsDecimal(const Decimal &d) { setValue(QVariant::fromValue(d)); }
    void setAsDate(const QDate &d) { setValue(d); }
    void setAsDateTime(const QDateTime &d) { setValue(d); }

private:
    void assign(const QVariant &v, bool typed);
    void checkRules(const QVariant &v) const;
    ClientDataSet *ds_;
    int index_;
    FieldDef def_;
    bool calculated_;
};

// Rows held in memory, loaded from a provider's query, edited in place and
// written back with ApplyUpdates. Changes are kept with the values each row
// had when loaded until they are applied. The rows are kept by column
// (DataSetRows): a loaded row costs little more than its data, and a value
// is made a QVariant only when it is read.
class ClientDataSet
{
public:
    explicit ClientDataSet(DataSetProvider *provider = nullptr);
    ~ClientDataSet();
    ClientDataSet(const ClientDataSet &) = delete;
    ClientDataSet &operator=(const ClientDataSet &) = delete;

    void setProvider(DataSetProvider *p) { provider_ = p; }
    DataSetProvider *provider() const { return provider_; }
    QString Name;

    // calculated fields are declared before Open and filled by OnCalcFields,
    // for each row read or posted and, while a row is edited, each time one
    // of its other fields changes
    void AddCalculatedField(const QString &name, FieldType type, int size = 0, int scale = 0);
    std::function<void(ClientDataSet &)> OnCalcFields;
    std::function<void(ClientDataSet &, const DbError &, UpdateKind, ReconcileAction &)> OnReconcileError;
    std::function<void(ClientDataSet &)> OnNewRecord;
    // Writes an inserted or changed row in place of the provider's statement
    // (for a table that has one writer of its own): called by ApplyUpdates
    // with the dataset on that row, inside the apply's transaction, it
    // answers true when it wrote the row, which then counts as applied, and
    // false to leave the row to the provider. What it throws is the row's
    // error, as the statement's would be. A deleted row always goes through
    // the provider.
    std::function<bool(ClientDataSet &, UpdateKind)> OnApplyRecord;

    void Open();
    void Close();
    // Rows fetched when the dataset opens and on each GetNextPacket; -1 (the
    // default) fetches every row at Open. With a packet size the query's
    // cursor stays open, in a read-only transaction of its own, until its
    // last row is fetched or the dataset closes; Locate and Last fetch the
    // rest first.
    int PacketRecords = -1;
    bool HasMoreRecords() const;
    // appends the next packet of rows; answers how many came
    int GetNextPacket();
    void Refresh();
    bool Active() const { return state_ != DataSetState::Inactive; }
    // an in-memory dataset with these columns and no provider
    void CreateDataSet(const std::vector<FieldDef> &defs);

    DataSetState State() const { return state_; }
    int RecordCount() const { return rows_.size(); }
    bool IsEmpty() const { return rows_.size() == 0; }
    int RecNo() const { return cur_ + 1; }
    void setRecNo(int n);
    bool Eof() const { return eof_; }
    bool Bof() const { return bof_; }
    void First();
    void Next();
    void Prior();
    void Last();
    // "A;B" and one value per field; case-insensitive / prefix match on texts when asked
    bool Locate(const QString &fields, const QVariantList &values, bool caseInsensitive = false,
                bool partialKey = false);

    void Append();
    void Insert() { Append(); }
    void Edit();
    void Post();
    void Cancel();
    void Delete();
    void CheckBrowseMode(); // posts a pending edit

    // Sends every pending change; answers the number of refused rows. An
    // update finds its row by the key and, in key mode, also checks that
    // each column it changes still holds the value read, so a row another
    // workstation changed meanwhile is refused (RecordChanged), never
    // overwritten. Inside a transaction of the caller's, the rows stay
    // pending until that transaction commits: its rollback puts them back.
    int ApplyUpdates(int maxErrors);
    int ChangeCount() const;
    void CancelUpdates();
    void MergeChangeLog();
    bool Modified() const { return bufferModified_; }

    int FieldCount() const { return int(fields_.size()); }
    Field &Fields(int i) { return *fields_.at(i); }
    Field &FieldByName(const QString &name);
    Field *FindField(const QString &name);
    QVariant value(const QString &name) { return FieldByName(name).Value(); }
    // states a field's label and bounds, now and at every Open
    void SetFieldRules(const QString &field, const FieldRules &rules);
    // what SetFieldRules stated of a field (the defaults when nothing)
    FieldRules FieldRulesOf(const QString &field) const { return rules_.value(field.toUpper()); }
    // every field of the current record against its rules (Field::CheckRules)
    void CheckRules() const;

    // raw access for the grid model
    QVariant cell(int row, int field) const { return rows_.get(row, field); }

    void addDataSource(DataSource *ds);
    void removeDataSource(DataSource *ds);

private:
    friend class Field;

    void buildFields(const std::vector<FieldDef> &defs);
    void applyRules(Field &f) const;
    void calcRow(int row);
    // the calculated fields of the row being edited, again from its values
    // as they stand (a code typed shows its name at once); each one that
    // changed is told to the bound controls
    void calcBuffer();
    // a field of the record the cursor stands on, or of the one edited
    QVariant currentValue(int field) const;
    void setCurrentValue(int field, const QVariant &v);
    // what the field held when its record was read
    QVariant originalValue(int field) const;
    void setCurrent(int i);
    void setState(DataSetState s);
    void notifyData();
    void notifyField(const QString &name);
    void requireActive() const;
    bool applyOne(const Row &values, const Row *original, UpdateKind kind, const QString &table, const QStringList &keys);
    QStringList checkedKeys(Connection &conn, const QString &table);
    void appendRows(std::vector<Row> &rows);
    // appends up to n rows of the open cursor (-1: all); answers how many came
    int fetchRows(int n);
    void fetchAll();
    void restoreAfterRollback(DataSetRows rows, std::vector<Row> deleted, int generation);
    Query &cachedStatement(const QString &sql);
    bool isUpdatable(int field, const QString &table) const;

    DataSetProvider *provider_;
    std::vector<std::unique_ptr<Field>> fields_;
    QHash<QString, int> fieldIndex_;
    std::vector<FieldDef> calcDefs_;
    QHash<QString, FieldRules> rules_;
    DataSetRows rows_;
    std::vector<Row> deleted_; // the deleted rows as they were read
    Row buffer_;               // the record being edited or inserted
    int cur_ = -1;
    bool eof_ = true;
    bool bof_ = true;
    bool bufferModified_ = false;
    bool calcBuffer_ = false; // OnCalcFields runs over the edited row
    bool inMemory_ = false;
    bool cursor_ = false;   // the provider's query holds an open cursor for us
    int generation_ = 0;    // bumped on Open and Close
    Connection *hookConn_ = nullptr;
    DataSetState state_ = DataSetState::Inactive;
    std::vector<DataSource *> sources_;
    std::unordered_map<QString, std::unique_ptr<Query>> statements_;
};
#pragma GCC visibility pop
