#include "data_link.h"
#include "money_display.h"

#include <QDateTime>
#include <QList>
#include <QWidget>

namespace {

QList<FieldDataLink *> &allLinks()
{
    static QList<FieldDataLink *> links;
    return links;
}

constexpr const char *kAutoEdit = "AutoEdit";
constexpr const char *kMoneyFields = "MoneyFields";

} // namespace

bool AutoEdit(const DataSource *ds)
{
    if (!ds)
        return false;
    const QVariant v = ds->property(kAutoEdit);
    return v.isValid() ? v.toBool() : true;
}

void setAutoEdit(DataSource *ds, bool on) { ds->setProperty(kAutoEdit, on); }

QString FieldEditText(const Field &f) { return ValueEditText(f.Value(), f.DataType()); }

void ShowAsMoney(DataSource *ds, const QStringList &fields)
{
    QStringList money = ds->property(kMoneyFields).toStringList();
    for (const QString &name : fields)
        if (!money.contains(name.toUpper()))
            money.push_back(name.toUpper());
    ds->setProperty(kMoneyFields, money);
    // the controls already bound show their value anew
    for (FieldDataLink *link : allLinks())
        if (link->dataSource() == ds && money.contains(link->fieldName().toUpper()))
            emit link->dataChanged();
}

int ShownDecimals(const DataSource *ds, const Field &f)
{
    if (f.DataType() != FieldType::Decimal && f.DataType() != FieldType::Float)
        return -1;
    if (f.DataType() == FieldType::Decimal && f.Scale() == 2)
        return 2;
    if (ds && ds->property(kMoneyFields).toStringList().contains(f.FieldName().toUpper()))
        return 2;
    return -1;
}

QString ValueShownText(const QVariant &v, FieldType type, int decimals)
{
    if (decimals < 0 || dbvalue::isNull(v))
        return ValueEditText(v, type);
    if (type == FieldType::Decimal)
        return dbvalue::toDecimal(v).toString(decimals, QLatin1Char(','));
    if (type == FieldType::Float)
        return QString::number(dbvalue::toDouble(v), 'f', decimals).replace(QLatin1Char('.'), QLatin1Char(','));
    return ValueEditText(v, type);
}

QString FieldShownText(const DataSource *ds, const Field &f)
{
    return ValueShownText(f.Value(), f.DataType(), ShownDecimals(ds, f));
}

QString ValueEditText(const QVariant &v, FieldType type)
{
    if (dbvalue::isNull(v))
        return {};
    switch (type) {
    case FieldType::Decimal: {
        QString s = dbvalue::toDecimal(v).toString(QLatin1Char(','));
        if (s.contains(QLatin1Char(','))) {
            while (s.endsWith(QLatin1Char('0')))
                s.chop(1);
            if (s.endsWith(QLatin1Char(',')))
                s.chop(1);
            // a fraction shows at least the cents: "23,40", never "23,4"
            else if (s.indexOf(QLatin1Char(',')) == s.size() - 2)
                s += QLatin1Char('0');
        }
        return s;
    }
    case FieldType::Float:
        return QString::number(dbvalue::toDouble(v), 'g', 15).replace(QLatin1Char('.'), QLatin1Char(','));
    case FieldType::DateTime: {
        // a moment at midnight is a day: shown as its date alone
        const QDateTime d = dbvalue::toDateTime(v);
        return d.time() == QTime(0, 0) ? d.date().toString(QStringLiteral("dd/MM/yyyy")) : dbvalue::toString(v);
    }
    default:
        return dbvalue::toString(v);
    }
}

FieldDataLink::FieldDataLink(QWidget *control) : control_(control) { allLinks().push_back(this); }

FieldDataLink::~FieldDataLink() { allLinks().removeAll(this); }

void FieldDataLink::setDataSource(DataSource *ds)
{
    if (source_ == ds)
        return;
    disconnect(c1_);
    disconnect(c2_);
    disconnect(c3_);
    source_ = ds;
    connectSource();
    emit stateChanged();
    emit dataChanged();
}

void FieldDataLink::connectSource()
{
    if (!source_)
        return;
    c1_ = connect(source_, &DataSource::dataChanged, this, [this] {
        pending_ = nullptr;
        emit dataChanged();
    });
    c2_ = connect(source_, &DataSource::stateChanged, this, &FieldDataLink::stateChanged);
    c3_ = connect(source_, &DataSource::fieldChanged, this, &FieldDataLink::onFieldChanged);
}

void FieldDataLink::onFieldChanged(const QString &name)
{
    if (writing_ || name.compare(fieldName_, Qt::CaseInsensitive) != 0)
        return;
    pending_ = nullptr;
    emit dataChanged();
}

void FieldDataLink::setFieldName(const QString &name)
{
    fieldName_ = name;
    emit stateChanged();
    emit dataChanged();
}

ClientDataSet *FieldDataLink::dataSet() const { return source_ ? source_->DataSet() : nullptr; }

Field *FieldDataLink::field() const
{
    ClientDataSet *ds = dataSet();
    if (!ds || !ds->Active() || fieldName_.isEmpty())
        return nullptr;
    return ds->FindField(fieldName_);
}

int FieldDataLink::maxLength() const
{
    const Field *f = field();
    if (!f || (f->DataType() != FieldType::String && f->DataType() != FieldType::Memo))
        return 0;
    return f->Size() > 0 ? f->Size() : 0;
}

void FieldDataLink::setReadOnly(bool on)
{
    readOnly_ = on;
    emit stateChanged();
}

bool FieldDataLink::editing() const
{
    ClientDataSet *ds = dataSet();
    return ds && (ds->State() == DataSetState::Edit || ds->State() == DataSetState::Insert);
}

bool FieldDataLink::canModify() const
{
    Field *f = field();
    if (!f || readOnly_ || f->ReadOnly || f->Calculated())
        return false;
    if (editing())
        return true;
    ClientDataSet *ds = dataSet();
    return ds->State() == DataSetState::Browse && AutoEdit(source_) && !ds->IsEmpty();
}

bool FieldDataLink::edit()
{
    if (!canModify())
        return false;
    if (editing())
        return true;
    if (source_->AntesDeEditar && !source_->AntesDeEditar())
        return false;
    try {
        dataSet()->Edit();
    } catch (const DbError &) {
        return false;
    }
    return editing();
}

bool FieldDataLink::write(const std::function<void(Field &)> &assign, bool clearOnError)
{
    Field *f = field();
    if (!f || !editing())
        return false;
    writing_ = true;
    bool ok = true;
    try {
        assign(*f);
        pending_ = nullptr;
    } catch (const ConvertError &) {
        ok = false;
        pending_ = std::current_exception();
    } catch (const DbError &) {
        ok = false;
        pending_ = std::current_exception();
    }
    if (!ok && clearOnError) {
        try {
            f->Clear();
        } catch (const DbError &) {
        }
    }
    writing_ = false;
    return ok;
}

bool FieldDataLink::writeText(const QString &text)
{
    return write([&](Field &f) { f.setAsString(text); }, true);
}

bool FieldDataLink::writeValue(const QVariant &value)
{
    return write([&](Field &f) { f.setValue(value); }, false);
}

QString FieldDataLink::pendingError() const
{
    if (!pending_)
        return {};
    try {
        std::rethrow_exception(pending_);
    } catch (const ConvertError &e) {
        return e.message();
    } catch (const DbError &e) {
        return e.message();
    } catch (const std::exception &e) {
        return QString::fromStdString(e.what());
    }
}

void FieldDataLink::raisePending() const
{
    if (pending_)
        std::rethrow_exception(pending_);
}

void FieldDataLink::UpdateRecord(DataSource *ds)
{
    for (FieldDataLink *l : allLinks()) {
        if (l->source_ != ds || !l->pending_ || !l->editing())
            continue;
        if (l->control_)
            l->control_->setFocus(Qt::OtherFocusReason);
        l->raisePending();
    }
}
