/*
 * Shows the dataset behind a data source as table rows and keeps the grid's selected row and the
 * dataset's current record in step. Signals of the data source reach onData or onField, which
 * append rows, rebuild the model or just repaint cells; the record's row then goes out through
 * currentRowChanged to followDataSet. The other way, a selection made in the grid goes through
 * onSelectionChanged to setRecNo. The model holds only a row count, field indexes and field names,
 * and reads cell values from the dataset when asked, so the count must follow the dataset through
 * these paths.
 */
#include "db_grid.h"

#include "data_link.h"
#include "money_display.h"

#include <QHeaderView>

namespace {

bool isNumber(FieldType t)
{
    return t == FieldType::Integer || t == FieldType::LargeInt || t == FieldType::Decimal || t == FieldType::Float;
}

} // namespace

// ---------------------------------------------------------------- DataSetModel

DataSetModel::DataSetModel(QObject *parent) : QAbstractTableModel(parent) {}

ClientDataSet *DataSetModel::dataSet() const { return source_ ? source_->DataSet() : nullptr; }

void DataSetModel::setDataSource(DataSource *ds)
{
    // The old source is cut off first; otherwise its signals would go on driving a model that now
    // reads another dataset.
    if (source_)
        disconnect(source_, nullptr, this, nullptr);
    source_ = ds;
    if (source_) {
        connect(source_, &DataSource::dataChanged, this, &DataSetModel::onData);
        connect(source_, &DataSource::stateChanged, this, &DataSetModel::onData);
        connect(source_, &DataSource::fieldChanged, this, &DataSetModel::onField);
    }
    rebuild();
}

void DataSetModel::setColumns(const std::vector<GridColumn> &columns)
{
    columns_ = columns;
    rebuild();
}

void DataSetModel::setEvenRowColor(const QColor &c)
{
    evenRow_ = c;
    if (rows_ > 0)
        emit dataChanged(index(0, 0), index(rows_ - 1, columnCount() - 1), {Qt::BackgroundRole});
}

const std::vector<GridColumn> &DataSetModel::effectiveColumns() const { return columns_.empty() ? autoColumns_ : columns_; }

// Recomputes columns, field indexes, field names and row count from nothing, inside a model reset.
// Used when the layout changes or the row count changes in a way appendRows cannot express; the
// view loses its selection, so the current row is announced again at the end.
void DataSetModel::rebuild()
{
    beginResetModel();
    autoColumns_.clear();
    fieldIndex_.clear();
    shape_.clear();
    rows_ = 0;
    ClientDataSet *ds = dataSet();
    const bool active = ds && ds->Active();
    if (active && columns_.empty())
        for (int i = 0; i < ds->FieldCount(); ++i) {
            GridColumn c;
            c.fieldName = ds->Fields(i).FieldName();
            autoColumns_.push_back(c);
        }
    for (const GridColumn &c : effectiveColumns()) {
        Field *f = active ? ds->FindField(c.fieldName) : nullptr;
        // A column whose field is missing still gets an entry, -1, which keeps this list parallel
        // to the columns.
        fieldIndex_.push_back(f ? f->index() : -1);
        shape_ << (f ? f->FieldName() : QString());
    }
    // A record being inserted gets an extra row after the stored ones: with 5 records there are 6
    // rows, and currentRow gives 5, the last of them.
    if (active)
        rows_ = ds->RecordCount() + (ds->State() == DataSetState::Insert ? 1 : 0);
    endResetModel();
    // Listeners build indexes from the row they are given, so it is announced only after the reset
    // has ended and rows_ is valid.
    noteFetchState();
    emit currentRowChanged(lastCurrent_ = currentRow());
}

// Has to run after each update of the model: onData reads appendable_ as the state before the
// change it is being told of.
void DataSetModel::noteFetchState()
{
    ClientDataSet *ds = dataSet();
    appendable_ = ds && ds->Active() && ds->State() == DataSetState::Browse && ds->HasMoreRecords() &&
                  ds->ChangeCount() == 0;
}

void DataSetModel::appendRows()
{
    ClientDataSet *ds = dataSet();
    const int rows = ds && ds->Active() ? ds->RecordCount() : 0;
    if (rows > rows_) {
        // The range is inclusive: growing from 50 to 80 records inserts rows 50 to 79. rows_
        // changes between the begin and end calls, as Qt requires.
        beginInsertRows(QModelIndex(), rows_, rows - 1);
        rows_ = rows;
        endInsertRows();
    }
    noteFetchState();
    // the view stays where it was scrolled unless the record moved
    if (currentRow() != lastCurrent_)
        emit currentRowChanged(lastCurrent_ = currentRow());
}

bool DataSetModel::canFetchMore(const QModelIndex &parent) const
{
    ClientDataSet *ds = dataSet();
    return !parent.isValid() && ds && ds->Active() && ds->State() == DataSetState::Browse && ds->HasMoreRecords();
}

void DataSetModel::fetchMore(const QModelIndex &parent)
{
    if (!canFetchMore(parent))
        return;
    // While the packet is read, onData ignores the source's signals, so the new rows are inserted
    // once, by appendRows below. If the read fails, the flag is lowered before onData runs, which
    // brings the model level with whatever the dataset now holds, and the exception goes on to the
    // caller.
    fetching_ = true;
    try {
        dataSet()->GetNextPacket();
    } catch (...) {
        fetching_ = false;
        onData();
        throw;
    }
    fetching_ = false;
    appendRows();
}

void DataSetModel::onData()
{
    if (fetching_)
        return; // fetchMore inserts the rows once the packet is in
    ClientDataSet *ds = dataSet();
    const bool active = ds && ds->Active();
    const int rows = active ? ds->RecordCount() + (ds->State() == DataSetState::Insert ? 1 : 0) : 0;
    QStringList shape;
    for (const GridColumn &c : effectiveColumns()) {
        Field *f = active ? ds->FindField(c.fieldName) : nullptr;
        shape << (f ? f->FieldName() : QString());
    }
    // Automatic columns also need a count check, because the name comparison looks only at columns
    // already known. When a dataset opens, both name lists are empty and equal; only 0 columns
    // against its FieldCount shows the change.
    const bool autoShapeChanged = columns_.empty() && active && int(autoColumns_.size()) != ds->FieldCount();
    const bool sameShape = shape == shape_ && !autoShapeChanged;
    // Growth counts as an appended packet only if the dataset was waiting for one beforehand and
    // is still browsing. Other changes of the count may have put rows anywhere, so they take the
    // rebuild below.
    if (sameShape && rows > rows_ && appendable_ && ds->State() == DataSetState::Browse) {
        appendRows();
        return;
    }
    if (rows != rows_ || !sameShape) {
        rebuild();
        return;
    }
    if (rows_ > 0)
        emit dataChanged(index(0, 0), index(rows_ - 1, columnCount() - 1));
    noteFetchState();
    emit currentRowChanged(lastCurrent_ = currentRow());
}

void DataSetModel::onField(const QString &)
{
    const int r = currentRow();
    // The current row may not be counted in rows_ yet, for example when an insert has just begun;
    // onData adds it.
    if (r >= 0 && r < rows_)
        emit dataChanged(index(r, 0), index(r, columnCount() - 1));
}

int DataSetModel::rowCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : rows_; }

int DataSetModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(effectiveColumns().size());
}

int DataSetModel::fieldOfColumn(int column) const
{
    return column >= 0 && column < int(fieldIndex_.size()) ? fieldIndex_[column] : -1;
}

int DataSetModel::currentRow() const
{
    ClientDataSet *ds = dataSet();
    if (!ds || !ds->Active())
        return -1;
    if (ds->State() == DataSetState::Insert)
        return ds->RecordCount();
    // RecNo counts from 1 and rows from 0, so record 3 is row 2.
    return ds->IsEmpty() ? -1 : ds->RecNo() - 1;
}

QVariant DataSetModel::data(const QModelIndex &index, int role) const
{
    ClientDataSet *ds = dataSet();
    if (!index.isValid() || !ds || !ds->Active() || index.row() >= rows_)
        return {};
    const int r = index.row();
    const int fi = fieldOfColumn(index.column());
    const GridColumn &col = effectiveColumns()[index.column()];
    const FieldType type = fi >= 0 ? ds->Fields(fi).DataType() : FieldType::Unknown;

    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole: {
        if (fi < 0)
            return {};
        // The record being edited or inserted is read through its fields, so pending values show;
        // other rows come from the stored cells.
        const bool buffered = (ds->State() == DataSetState::Edit || ds->State() == DataSetState::Insert) && r == currentRow();
        if (buffered)
            return FieldShownText(source_, ds->Fields(fi));
        // After an insert ends, rows_ still counts its row until onData runs, and no stored cell
        // stands behind it.
        if (r >= ds->RecordCount())
            return {};
        return ValueShownText(ds->cell(r, fi), type, ShownDecimals(source_, ds->Fields(fi)));
    }
    case Qt::BackgroundRole:
        // Row 1 is record 2, hence the + 1. This colour wins over the column's own.
        if (evenRow_.isValid() && (r + 1) % 2 == 0)
            return evenRow_;
        if (col.color.isValid())
            return col.color;
        return {};
    case Qt::ForegroundRole:
        return col.fontColor.isValid() ? QVariant(col.fontColor) : QVariant();
    case Qt::TextAlignmentRole: {
        Qt::Alignment a = col.alignment;
        if (!(a & Qt::AlignHorizontal_Mask))
            a |= isNumber(type) ? Qt::AlignRight : Qt::AlignLeft;
        return QVariant(int(a | Qt::AlignVCenter));
    }
    default:
        return {};
    }
}

QVariant DataSetModel::headerData(int section, Qt::Orientation o, int role) const
{
    if (o != Qt::Horizontal || section < 0 || section >= columnCount())
        return QAbstractTableModel::headerData(section, o, role);
    if (role == Qt::DisplayRole) {
        const GridColumn &c = effectiveColumns()[section];
        return c.title.isEmpty() ? c.fieldName : c.title;
    }
    return {};
}

// ---------------------------------------------------------------- DBGrid

DBGrid::DBGrid(QWidget *parent) : QTableView(parent), model_(new DataSetModel(this))
{
    setModel(model_);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    verticalHeader()->hide();
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    // the selected row stays marked when the grid does not have the focus
    QPalette p = palette();
    p.setColor(QPalette::Inactive, QPalette::Highlight, p.color(QPalette::Active, QPalette::Highlight));
    p.setColor(QPalette::Inactive, QPalette::HighlightedText, p.color(QPalette::Active, QPalette::HighlightedText));
    setPalette(p);

    // setColumns and setDataSource both end in a model reset, which is how new widths reach the
    // view.
    connect(model_, &QAbstractItemModel::modelReset, this, &DBGrid::applyWidths);
    connect(model_, &DataSetModel::currentRowChanged, this, &DBGrid::followDataSet);
    // setModel creates the selection model, so this connection must come after it.
    connect(selectionModel(), &QItemSelectionModel::currentRowChanged, this, &DBGrid::onSelectionChanged);
}

DBGrid::DBGrid(const QString &name, DataSource *ds, QWidget *parent) : DBGrid(parent)
{
    setObjectName(name);
    setDataSource(ds);
}

void DBGrid::setDataSource(DataSource *ds) { model_->setDataSource(ds); }

void DBGrid::setColumns(const std::vector<GridColumn> &columns) { model_->setColumns(columns); }

void DBGrid::setTitleColors(const QColor &background, const QColor &text)
{
    titleBg_ = background;
    titleFg_ = text;
    applyTitleStyle();
}

void DBGrid::applyTitleStyle()
{
    QString css;
    if (titleBg_.isValid() || titleFg_.isValid()) {
        css = QStringLiteral("QHeaderView::section { border: 1px solid #808080; padding: 2px;");
        if (titleBg_.isValid())
            css += QStringLiteral(" background-color: %1;").arg(titleBg_.name());
        if (titleFg_.isValid())
            css += QStringLiteral(" color: %1;").arg(titleFg_.name());
        css += QStringLiteral(" }");
    }
    // With neither colour valid the text is empty, which takes an earlier title style off again.
    horizontalHeader()->setStyleSheet(css);
}

void DBGrid::applyWidths()
{
    const auto &cols = model_->columns();
    for (int i = 0; i < int(cols.size()); ++i)
        if (cols[i].width > 0)
            setColumnWidth(i, cols[i].width);
}

void DBGrid::followDataSet(int row)
{
    if (syncing_)
        return;
    // Setting the current index fires onSelectionChanged; the flag keeps that from moving the
    // dataset in turn.
    syncing_ = true;
    if (row < 0 || row >= model_->rowCount()) {
        selectionModel()->clear();
    } else {
        // Keeps the column the user was in; without a current index the column is -1, which
        // becomes 0.
        const QModelIndex idx = model_->index(row, std::max(0, currentIndex().column()));
        selectionModel()->setCurrentIndex(idx, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        scrollTo(idx);
    }
    syncing_ = false;
}

void DBGrid::onSelectionChanged()
{
    if (syncing_)
        return;
    ClientDataSet *ds = model_->dataSource() ? model_->dataSource()->DataSet() : nullptr;
    const int row = currentIndex().row();
    // The row of a record being inserted lies at RecordCount, so selecting it moves nothing.
    if (!ds || !ds->Active() || row < 0 || row >= ds->RecordCount() || row == model_->currentRow())
        return;
    syncing_ = true;
    try {
        ds->setRecNo(row + 1);
    } catch (...) {
        // the move was refused (a pending record that cannot be posted):
        // the selection goes back to the dataset's record
        syncing_ = false;
        followDataSet(model_->currentRow());
        throw;
    }
    // Lowered before the call, since followDataSet returns at once while it is up. The dataset may
    // have ended on another record than the one asked for, and this brings the selection to it.
    syncing_ = false;
    followDataSet(model_->currentRow());
}
