// A grid over a client dataset: one row per record, the dataset's current
// record selected, row select always visible. Search grids paint the
// even-numbered records (2, 4, 6...) that are not selected in a colour of
// their own, money green as a rule.
#pragma once
#pragma GCC visibility push(default)

#include "core/data/clientdataset.h"
#include "core/data/datasource.h"

#include <QAbstractTableModel>
#include <QColor>
#include <QPointer>
#include <QTableView>

#include <vector>

struct GridColumn {
    QString fieldName;
    QString title;          // empty: the field's name
    int width = 0;          // pixels; 0: the view's default
    QColor color;           // background of the column's cells (invalid: none)
    QColor fontColor;       // text colour (invalid: the view's)
    Qt::Alignment alignment = {}; // 0: numbers right, the rest left
};

// The rows of the dataset behind a data source, for any item view. A
// dataset that reads its rows in packets (ClientDataSet::PacketRecords) is
// read on as the view asks for more (Qt's fetch-more protocol: a view asks
// when it is scrolled to its last row); the packets that come, through the
// view or through the dataset itself, are inserted as new rows at the end,
// so the view keeps its selection and its scroll position.
class DataSetModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    explicit DataSetModel(QObject *parent = nullptr);

    void setDataSource(DataSource *ds);
    DataSource *dataSource() const { return source_; }
    // no columns: every field of the dataset, in order
    void setColumns(const std::vector<GridColumn> &columns);
    const std::vector<GridColumn> &columns() const { return columns_; }
    // background of the even-numbered records (invalid: none)
    void setEvenRowColor(const QColor &c);
    QColor evenRowColor() const { return evenRow_; }

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation o, int role = Qt::DisplayRole) const override;
    bool canFetchMore(const QModelIndex &parent) const override;
    void fetchMore(const QModelIndex &parent) override;

    // the field index of a column, -1 when the dataset lacks it
    int fieldOfColumn(int column) const;
    // the row of the dataset's current record, -1 with none
    int currentRow() const;

signals:
    void currentRowChanged(int row);

private:
    void rebuild();
    void onData();
    // inserts the rows the dataset appended since the model last counted
    void appendRows();
    void noteFetchState();
    void onField(const QString &name);
    ClientDataSet *dataSet() const;
    const std::vector<GridColumn> &effectiveColumns() const;

    QPointer<DataSource> source_;
    std::vector<GridColumn> columns_;
    std::vector<GridColumn> autoColumns_;
    std::vector<int> fieldIndex_;
    QColor evenRow_;
    int rows_ = 0;
    // the dataset had rows to read, in browse mode with no pending change,
    // when last heard of: more rows after that were appended by a packet
    bool appendable_ = false;
    bool fetching_ = false;
    int lastCurrent_ = -1;
    QStringList shape_; // the field names behind the columns, to notice a new layout
};

class DBGrid : public QTableView
{
    Q_OBJECT
public:
    explicit DBGrid(QWidget *parent = nullptr);
    DBGrid(const QString &name, DataSource *ds, QWidget *parent = nullptr);

    void setDataSource(DataSource *ds);
    DataSource *dataSource() const { return model_->dataSource(); }
    DataSetModel *dataModel() const { return model_; }
    void setColumns(const std::vector<GridColumn> &columns);
    void setEvenRowColor(const QColor &c) { model_->setEvenRowColor(c); }
    // title cells: background and text
    void setTitleColors(const QColor &background, const QColor &text);
    QColor titleColor() const { return titleBg_; }
    QColor titleFontColor() const { return titleFg_; }

private:
    void applyWidths();
    void applyTitleStyle();
    void followDataSet(int row);
    void onSelectionChanged();

    DataSetModel *model_;
    QColor titleBg_;
    QColor titleFg_;
    bool syncing_ = false;
};
#pragma GCC visibility pop
