// Money in grids and data-aware edits: a column of two places, or a field
// declared as money on its data source, shows its cents; any other decimal
// shows the places it has. The text shown can be typed back as it stands.
#include "core/ui/db_controls.h"
#include "core/ui/db_grid.h"
#include "core/ui/money_display.h"

#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

#include "print_qt.h"

namespace {

struct Caso {
    const char *nome;
    FieldType tipo;
    int casas;       // the column's scale
    bool dinheiro;   // declared as money on the data source
    QVariant valor;
    const char *mostrado;
};

QVariant dec(const char *s) { return QVariant::fromValue(Decimal::fromString(QString::fromLatin1(s))); }

// one record holding the value, in a grid and an edit over one data source
struct Tela {
    explicit Tela(const Caso &c)
    {
        FieldDef d;
        d.name = QStringLiteral("VALOR");
        d.type = c.tipo;
        d.scale = c.casas;
        if (c.dinheiro) // declared before the dataset opens, in lower case
            ShowAsMoney(&src, {QStringLiteral("valor")});
        ds.CreateDataSet({d});
        ds.Append();
        ds.FieldByName(QStringLiteral("VALOR")).setValue(c.valor);
        ds.Post();
        src.setDataSet(&ds);
        grade = new DBGrid(QStringLiteral("dbgValores"), &src, &janela);
        edit = new DBEdit(QStringLiteral("dbValor"), &src, QStringLiteral("VALOR"), &janela);
    }
    QString celula() const { return grade->dataModel()->data(grade->dataModel()->index(0, 0)).toString(); }
    QWidget janela;
    ClientDataSet ds;
    DataSource src;
    DBGrid *grade = nullptr;
    DBEdit *edit = nullptr;
};

TEST(MoneyDisplay, GridsAndEditsShowTheCentsOfMoneyOnly)
{
    const Caso casos[] = {
        {"NUMERIC(15,2) whole", FieldType::Decimal, 2, false, dec("150"), "150,00"},
        {"NUMERIC(15,2) thousands", FieldType::Decimal, 2, false, dec("1234,5"), "1234,50"},
        {"NUMERIC(15,2) zero", FieldType::Decimal, 2, false, dec("0"), "0,00"},
        {"NUMERIC(15,2) negative", FieldType::Decimal, 2, false, dec("-0,5"), "-0,50"},
        {"money in NUMERIC(18,6)", FieldType::Decimal, 6, true, dec("150"), "150,00"},
        {"money rounds half up", FieldType::Decimal, 6, true, dec("2,675"), "2,68"},
        {"money of many places", FieldType::Decimal, 6, true, dec("1234,504999"), "1234,50"},
        {"money as a double", FieldType::Float, 0, true, QVariant(150.0), "150,00"},
        {"money null", FieldType::Decimal, 6, true, QVariant(), ""},
        {"quantity whole", FieldType::Decimal, 6, false, dec("100"), "100"},
        {"quantity of three places", FieldType::Decimal, 6, false, dec("0,125"), "0,125"},
        {"rate with a fraction", FieldType::Decimal, 4, false, dec("17,5"), "17,50"},
        {"double not money", FieldType::Float, 0, false, QVariant(2.5), "2,5"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        Tela t(c);
        const QString esperado = QString::fromLatin1(c.mostrado);
        EXPECT_EQ(t.celula(), esperado);
        EXPECT_EQ(t.edit->text(), esperado);
        // the record being edited shows the same text in its row
        t.ds.Edit();
        EXPECT_EQ(t.celula(), esperado);
        t.ds.Cancel();
    }
}

TEST(MoneyDisplay, TheShownMoneyTypesBackToItsValue)
{
    Tela t({"money", FieldType::Decimal, 6, true, dec("1234,5"), "1234,50"});
    ASSERT_EQ(t.edit->text(), QStringLiteral("1234,50"));
    t.ds.Edit();
    // the clerk retypes what the edit shows
    t.edit->selectAll();
    QTest::keyClicks(t.edit, QStringLiteral("1234,50"));
    EXPECT_EQ(t.ds.FieldByName(QStringLiteral("VALOR")).AsDecimal(), Decimal::fromString(QStringLiteral("1234,5")));
    t.ds.Post();
    EXPECT_EQ(t.edit->text(), QStringLiteral("1234,50"));
    EXPECT_EQ(t.celula(), QStringLiteral("1234,50"));
}

TEST(MoneyDisplay, TheDeclarationBelongsToItsDataSource)
{
    // the same dataset through a source that does not declare the field
    Tela t({"money", FieldType::Decimal, 6, true, dec("150"), "150,00"});
    DataSource outra(&t.ds);
    DBEdit bruto(QStringLiteral("dbBruto"), &outra, QStringLiteral("VALOR"), &t.janela);
    EXPECT_EQ(bruto.text(), QStringLiteral("150"));
    EXPECT_EQ(t.edit->text(), QStringLiteral("150,00"));
    // declared once the edit shows the record, it shows it again
    ShowAsMoney(&outra, {QStringLiteral("VALOR")});
    EXPECT_EQ(bruto.text(), QStringLiteral("150,00"));
}

} // namespace
