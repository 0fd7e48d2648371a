// The link between one data-aware control and one field of a data source.
//
// Values go from the control to the field on every change the user makes,
// so the record always holds what the controls show: a Post or ApplyUpdates
// issued by any code (an action, a shortcut, a test) never misses text still
// "inside" a control. A text that cannot be a value of the field (the 31st
// of February, a half typed masked value) leaves the field empty, stays in
// the control, and its conversion error is raised when the user leaves the
// control (from the event loop, so the application's error handler shows
// it) and by UpdateRecord, which a form calls before it saves.
//
// AutoEdit: typing into a control while the dataset is browsing a record
// puts the dataset into edit state first. It is a setting of the data
// source, on by default.
#pragma once
#pragma GCC visibility push(default)

#include "core/data/clientdataset.h"
#include "core/data/datasource.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <exception>
#include <functional>

class QWidget;

bool AutoEdit(const DataSource *ds);
void setAutoEdit(DataSource *ds, bool on);

// The text an edit shows for the field's value: dates as dd/mm/yyyy, times
// hh:mm:ss, decimals with "," and no trailing zeros; empty for null.
QString FieldEditText(const Field &f);
QString ValueEditText(const QVariant &v, FieldType type);

class FieldDataLink : public QObject
{
    Q_OBJECT
public:
    explicit FieldDataLink(QWidget *control);
    ~FieldDataLink() override;

    QWidget *control() const { return control_; }

    void setDataSource(DataSource *ds);
    DataSource *dataSource() const { return source_; }
    void setFieldName(const QString &name);
    const QString &fieldName() const { return fieldName_; }
    ClientDataSet *dataSet() const;
    // the bound field; null while the dataset is closed or has no such field
    Field *field() const;
    // the characters the bound text column holds (its size in the
    // metadata); 0 when there is no such limit (not text, a blob, no field)
    int maxLength() const;

    // the control's own read-only setting
    void setReadOnly(bool on);
    bool readOnly() const { return readOnly_; }

    bool editing() const;
    // whether typing is accepted now: a writable field, and the dataset in
    // edit or insert state, or browsing a record with AutoEdit on
    bool canModify() const;
    // makes the record take values (AutoEdit); false when it cannot
    bool edit();

    // Writes a value given as text (the field converts it). False, with the
    // field cleared and the error kept as pending, when the text does not
    // convert; true otherwise.
    bool writeText(const QString &text);
    bool writeValue(const QVariant &value);
    bool writing() const { return writing_; }

    // the error of the control's text that the user has not mended yet
    bool hasPendingError() const { return bool(pending_); }
    QString pendingError() const;
    void setPendingError(std::exception_ptr e) { pending_ = std::move(e); }
    void clearPendingError() { pending_ = nullptr; }
    // throws the pending error, if there is one
    void raisePending() const;

    // Checks every control bound to `ds`: the first one with a pending error
    // gets the focus and its error is thrown (a ConvertError as a rule).
    // Forms call it before saving.
    static void UpdateRecord(DataSource *ds);

signals:
    // the control shows the field's value again
    void dataChanged();
    // the dataset's state changed: the control re-reads canModify()
    void stateChanged();

private:
    bool write(const std::function<void(Field &)> &assign, bool clearOnError);
    void connectSource();
    void onFieldChanged(const QString &name);

    QPointer<QWidget> control_;
    QPointer<DataSource> source_;
    QString fieldName_;
    std::exception_ptr pending_;
    bool readOnly_ = false;
    bool writing_ = false;
    QMetaObject::Connection c1_, c2_, c3_;
};
#pragma GCC visibility pop
