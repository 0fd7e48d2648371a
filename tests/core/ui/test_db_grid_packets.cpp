// The grid over a dataset that reads its rows in packets: the view asks for
// the next packet as it is scrolled to the end, and every packet, however
// it is read, comes in as rows inserted below the ones shown, so the
// selection and the scroll position stay.
#include "core/data/query.h"
#include "core/ui/db_grid.h"

#include "testdb.h"

#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// 45 rows "NOME 01" ... "NOME 45" read 20 at a time
class GridPackets : public ::testing::Test
{
protected:
    void SetUp() override
    {
        db.conn().ExecuteDirect(QStringLiteral("CREATE TABLE LISTA (CODIGO INTEGER NOT NULL PRIMARY KEY, NOME VARCHAR(20))"));
        Query q(&db.conn());
        q.setParamCheck(false);
        q.setSQL(QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= 45) DO BEGIN "
                                "INSERT INTO LISTA VALUES (:I, 'NOME ' || LPAD(:I, 2, '0')); I = I + 1; END END"));
        q.ExecSQL();
        sql.setSQL(QStringLiteral("SELECT * FROM LISTA ORDER BY NOME"));
        ds.PacketRecords = 20;
        ds.Open();
        src.setDataSet(&ds);
        grid.setDataSource(&src);
        m = grid.dataModel();
    }
    QStringList nomes() const
    {
        QStringList out;
        for (int r = 0; r < m->rowCount(); ++r)
            out << m->data(m->index(r, 1)).toString();
        return out;
    }
    static QString nome(int i) { return QStringLiteral("NOME %1").arg(i, 2, 10, QLatin1Char('0')); }

    TestDatabase db;
    Query sql{&db.conn()};
    DataSetProvider provider{&sql};
    ClientDataSet ds{&provider};
    DataSource src;
    DBGrid grid;
    DataSetModel *m = nullptr;
};

TEST_F(GridPackets, FetchMoreInsertsTheNextPacketBelowAndKeepsTheRecord)
{
    ASSERT_EQ(m->rowCount(), 20);
    ASSERT_TRUE(m->canFetchMore(QModelIndex()));
    ds.setRecNo(3);
    QSignalSpy resets(m, &QAbstractItemModel::modelReset);
    QSignalSpy inserts(m, &QAbstractItemModel::rowsInserted);

    m->fetchMore(QModelIndex());
    EXPECT_EQ(m->rowCount(), 40);
    ASSERT_EQ(inserts.count(), 1);
    EXPECT_EQ(inserts.at(0).at(1).toInt(), 20);
    EXPECT_EQ(inserts.at(0).at(2).toInt(), 39);
    m->fetchMore(QModelIndex());
    EXPECT_EQ(m->rowCount(), 45);
    EXPECT_FALSE(m->canFetchMore(QModelIndex()));
    EXPECT_EQ(resets.count(), 0);

    QStringList esperados;
    for (int i = 1; i <= 45; ++i)
        esperados << nome(i);
    EXPECT_EQ(nomes(), esperados);
    EXPECT_EQ(ds.RecNo(), 3);
    EXPECT_EQ(grid.currentIndex().row(), 2);
    EXPECT_TRUE(grid.selectionModel()->isRowSelected(2, QModelIndex()));

    // a new query is a new list
    ds.Close();
    ds.Open();
    EXPECT_EQ(m->rowCount(), 20);
    EXPECT_GE(resets.count(), 1);
}

TEST_F(GridPackets, ScrollingToTheEndReadsOnAndTheViewStaysThere)
{
    grid.resize(300, 200);
    grid.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));
    QCoreApplication::processEvents();
    EXPECT_EQ(m->rowCount(), 20); // the grid shows fewer rows than a packet
    for (int i = 0; i < 5 && m->canFetchMore(QModelIndex()); ++i) {
        grid.scrollToBottom();
        QCoreApplication::processEvents();
    }
    EXPECT_EQ(m->rowCount(), 45);
    EXPECT_EQ(grid.currentIndex().row(), 0);
    // still scrolled down among the rows read last, not back at the record
    EXPECT_GT(grid.rowAt(0), 20);
}

TEST_F(GridPackets, PacketsReadThroughTheDataSetComeInAsRowsToo)
{
    QSignalSpy resets(m, &QAbstractItemModel::modelReset);
    QSignalSpy inserts(m, &QAbstractItemModel::rowsInserted);
    ds.GetNextPacket();
    EXPECT_EQ(m->rowCount(), 40);
    // Locate reads the rest first and moves to the row found
    ASSERT_TRUE(ds.Locate(QStringLiteral("NOME"), {nome(44)}));
    EXPECT_EQ(m->rowCount(), 45);
    EXPECT_EQ(inserts.count(), 2);
    EXPECT_EQ(resets.count(), 0);
    EXPECT_EQ(grid.currentIndex().row(), 43);
    EXPECT_EQ(nomes().last(), nome(45));
}

// a list that grows when pending changes are undone is not a packet read:
// its rows changed too, so the view is told to read them all again
TEST_F(GridPackets, AListGrownByUndoingChangesIsShownAgainWhole)
{
    ds.Edit();
    ds.FieldByName(QStringLiteral("NOME")).setAsString(QStringLiteral("OUTRO"));
    ds.Post();
    ds.setRecNo(2);
    ds.Delete();
    EXPECT_EQ(m->rowCount(), 19);
    QSignalSpy resets(m, &QAbstractItemModel::modelReset);
    ds.CancelUpdates();
    EXPECT_EQ(m->rowCount(), 20);
    EXPECT_GE(resets.count(), 1);
    EXPECT_EQ(m->data(m->index(0, 1)).toString(), nome(1));
}

} // namespace
