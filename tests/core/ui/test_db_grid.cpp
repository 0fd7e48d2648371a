// The grid over a client dataset: rows, the current record, the even-row
// colour of the search grids and the title colours, as painted.
#include "core/ui/colors.h"
#include "core/ui/db_grid.h"

#include <QHeaderView>
#include <QImage>
#include <QTest>

#include <gtest/gtest.h>

#include "print_qt.h"

namespace {

struct Rows {
    Rows()
    {
        FieldDef code, name, value;
        code.name = QStringLiteral("CODIGO");
        code.type = FieldType::Integer;
        name.name = QStringLiteral("NOME");
        name.type = FieldType::String;
        name.size = 30;
        value.name = QStringLiteral("VALOR");
        value.type = FieldType::Decimal;
        value.scale = 2;
        ds.CreateDataSet({code, name, value});
        const char *names[] = {"ANA", "BETO", "CARLA", "DAVI", "EVA"};
        for (int i = 0; i < 5; ++i) {
            ds.Append();
            ds.FieldByName(QStringLiteral("CODIGO")).setAsInteger(i + 1);
            ds.FieldByName(QStringLiteral("NOME")).setAsString(QString::fromLatin1(names[i]));
            ds.FieldByName(QStringLiteral("VALOR")).setAsString(QStringLiteral("%1,50").arg(i));
            ds.Post();
        }
        ds.First();
        src.setDataSet(&ds);
    }
    ClientDataSet ds;
    DataSource src;
};

TEST(DBGrid, RowsColumnsAndCurrentRecord)
{
    Rows r;
    DBGrid grid(QStringLiteral("dbgPesquisa"), &r.src);
    DataSetModel *m = grid.dataModel();
    EXPECT_EQ(m->rowCount(), 5);
    EXPECT_EQ(m->columnCount(), 3); // no columns given: every field
    EXPECT_EQ(m->data(m->index(2, 1)).toString(), QStringLiteral("CARLA"));
    EXPECT_EQ(m->data(m->index(2, 2)).toString(), QStringLiteral("2,50")); // a fraction shows its cents
    EXPECT_TRUE(m->data(m->index(0, 2), Qt::TextAlignmentRole).toInt() & Qt::AlignRight);

    grid.setColumns({{QStringLiteral("NOME"), QStringLiteral("Nome"), 200, {}, {}, {}},
                     {QStringLiteral("CODIGO"), QStringLiteral("Código"), 60, {}, {}, {}}});
    EXPECT_EQ(m->columnCount(), 2);
    EXPECT_EQ(m->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Nome"));
    EXPECT_EQ(m->data(m->index(4, 0)).toString(), QStringLiteral("EVA"));
    EXPECT_EQ(grid.columnWidth(0), 200);

    // the selection follows the dataset, and the dataset the selection
    EXPECT_EQ(grid.currentIndex().row(), 0);
    r.ds.setRecNo(4);
    EXPECT_EQ(grid.currentIndex().row(), 3);
    EXPECT_TRUE(grid.selectionModel()->isRowSelected(3, QModelIndex()));
    grid.setCurrentIndex(m->index(1, 0));
    EXPECT_EQ(r.ds.RecNo(), 2);
    EXPECT_EQ(r.ds.FieldByName(QStringLiteral("NOME")).AsString(), QStringLiteral("BETO"));

    // a record being edited shows its new value; a new one is an extra row
    r.ds.Edit();
    r.ds.FieldByName(QStringLiteral("NOME")).setAsString(QStringLiteral("BETINHO"));
    EXPECT_EQ(m->data(m->index(1, 0)).toString(), QStringLiteral("BETINHO"));
    r.ds.Post();
    r.ds.Append();
    EXPECT_EQ(m->rowCount(), 6);
    EXPECT_EQ(grid.currentIndex().row(), 5);
    r.ds.Cancel();
    EXPECT_EQ(m->rowCount(), 5);
    r.ds.Close();
    EXPECT_EQ(m->rowCount(), 0);
}

TEST(DBGrid, EvenRowsAndTitlesArePainted)
{
    Rows r;
    DBGrid grid(QStringLiteral("dbgPesquisa"), &r.src);
    const QColor money = StringToColor(QStringLiteral("clMoneyGreen"));
    const QColor tint = StringToColor(QStringLiteral("$00BBFFBB"));
    grid.setColumns({{QStringLiteral("CODIGO"), QStringLiteral("Código"), 60, {}, {}, {}},
                     {QStringLiteral("NOME"), QStringLiteral("Nome"), 150, tint, {}, {}}});
    grid.setEvenRowColor(money);
    grid.setTitleColors(StringToColor(QStringLiteral("clBlue")), StringToColor(QStringLiteral("clWhite")));
    DataSetModel *m = grid.dataModel();
    for (int row = 0; row < 5; ++row) {
        SCOPED_TRACE(row);
        const bool even = (row + 1) % 2 == 0; // record numbers 2 and 4
        EXPECT_EQ(m->data(m->index(row, 0), Qt::BackgroundRole).value<QColor>(), even ? money : QColor());
        EXPECT_EQ(m->data(m->index(row, 1), Qt::BackgroundRole).value<QColor>(), even ? money : tint);
    }

    grid.resize(400, 300);
    grid.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));
    r.ds.setRecNo(4); // record 4 is even but selected: the selection wins
    const QImage img = grid.grab().toImage();
    auto pixel = [&](int row, int column) {
        const QRect cell = grid.visualRect(m->index(row, column));
        const QPoint p = grid.viewport()->mapTo(&grid, cell.topLeft() + QPoint(3, 2));
        return img.pixelColor(p);
    };
    EXPECT_EQ(pixel(1, 0), money);
    EXPECT_EQ(pixel(0, 1), tint);
    // the style shades its selection a little: near the highlight colour
    const QColor selected = pixel(3, 0), highlight = grid.palette().color(QPalette::Active, QPalette::Highlight);
    EXPECT_NE(selected, money);
    EXPECT_LE(std::abs(selected.red() - highlight.red()) + std::abs(selected.green() - highlight.green())
                  + std::abs(selected.blue() - highlight.blue()),
              30);
    const QHeaderView *h = grid.horizontalHeader();
    const QPoint title = h->mapTo(&grid, QPoint(h->sectionPosition(0) + 4, 3));
    EXPECT_EQ(img.pixelColor(title), QColor(0, 0, 255));
}

} // namespace
