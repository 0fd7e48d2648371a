#pragma once
#pragma GCC visibility push(default)

#include "clientdataset.h"

#include <QObject>

#include <functional>

// Links data-aware controls to a client dataset: they hear of new data,
// state changes and field changes through its signals.
class DataSource : public QObject
{
    Q_OBJECT
public:
    explicit DataSource(ClientDataSet *ds = nullptr, QObject *parent = nullptr);
    ~DataSource() override;

    void setDataSet(ClientDataSet *ds);
    ClientDataSet *DataSet() const { return ds_; }
    DataSetState State() const { return ds_ ? ds_->State() : DataSetState::Inactive; }

    // called by the dataset
    void notifyState() { emit stateChanged(); }
    void notifyData() { emit dataChanged(); }
    void notifyField(const QString &field) { emit fieldChanged(field); }
    void detach() { ds_ = nullptr; }

    // asked before typing puts a browsed record into edit (AutoEdit): the
    // same checks as the form's own "alter"; false keeps the record as it is
    std::function<bool()> AntesDeEditar;

signals:
    void stateChanged();
    void dataChanged();                    // rows reloaded, cursor moved, record posted or cancelled
    void fieldChanged(const QString &field);

private:
    ClientDataSet *ds_ = nullptr;
};
#pragma GCC visibility pop
