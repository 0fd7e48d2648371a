// The rows of a client dataset kept by column: every value reads back as it
// was written, of its own type, through edits, deletions and the change log.
#include "core/data/clientdataset.h"
#include "core/data/clientdataset_rows.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>

namespace {

struct Caso {
    const char *nome;
    FieldType coluna;
    QVariant valor;
};

bool mesmoValor(const QVariant &a, const QVariant &b)
{
    if (a.metaType() != b.metaType() || a.isValid() != b.isValid() || a.isNull() != b.isNull())
        return false;
    if (!a.isValid())
        return true;
    if (a.metaType() == QMetaType::fromType<Decimal>())
        return a.value<Decimal>() == b.value<Decimal>() && a.value<Decimal>().scale() == b.value<Decimal>().scale();
    if (a.metaType() == QMetaType::fromType<QString>())
        return a.toString() == b.toString() && a.toString().isNull() == b.toString().isNull();
    if (a.metaType() == QMetaType::fromType<QDateTime>())
        return a.toDateTime() == b.toDateTime() && a.toDateTime().timeSpec() == b.toDateTime().timeSpec();
    if (a.metaType() == QMetaType::fromType<double>() && std::isnan(a.toDouble()))
        return std::isnan(b.toDouble());
    return a == b;
}

std::vector<Caso> casos()
{
    const Decimal grande = Decimal::fromString(QStringLiteral("12345678901234567890123,45"));
    return {
        {"inteiro", FieldType::Integer, QVariant(-2147483647 - 1)},
        {"inteiro longo", FieldType::LargeInt, QVariant::fromValue<qlonglong>(std::numeric_limits<qlonglong>::max())},
        {"real", FieldType::Float, QVariant(-0.1)},
        {"real NaN", FieldType::Float, QVariant(std::nan(""))},
        {"decimal de 2 casas", FieldType::Decimal, QVariant::fromValue(Decimal::fromString(QStringLiteral("-1234,50")))},
        {"decimal sem casas", FieldType::Decimal, QVariant::fromValue(Decimal(7))},
        {"decimal de 38 dígitos", FieldType::Decimal, QVariant::fromValue(grande)},
        {"data", FieldType::Date, QVariant(QDate(2026, 12, 31))},
        {"data do ano 1", FieldType::Date, QVariant(QDate(1, 1, 1))},
        {"data vazia", FieldType::Date, QVariant(QDate())},
        {"hora", FieldType::Time, QVariant(QTime(23, 59, 59, 999))},
        {"data e hora", FieldType::DateTime, QVariant(QDateTime(QDate(2026, 3, 8), QTime(2, 30), Qt::UTC))},
        {"data e hora local", FieldType::DateTime, QVariant(QDateTime(QDate(2026, 3, 8), QTime(2, 30), Qt::LocalTime))},
        {"lógico", FieldType::Boolean, QVariant(true)},
        {"texto", FieldType::String, QVariant(QStringLiteral("AÇÃO É PREÇO"))},
        {"texto além do Latin-1", FieldType::String, QVariant(QStringLiteral("ação ✓ €"))},
        {"texto vazio", FieldType::String, QVariant(QString::fromLatin1("", 0))},
        {"texto nulo", FieldType::Memo, QVariant(QString())},
        {"bytes numa coluna de texto", FieldType::String, QVariant(QByteArray("\x00\xff", 2))},
        {"número numa coluna de texto", FieldType::String, QVariant(12)},
        {"texto numa coluna de número", FieldType::Integer, QVariant(QStringLiteral("12"))},
        {"nulo com tipo", FieldType::Integer, QVariant(QMetaType::fromType<int>())},
        {"nulo", FieldType::Decimal, QVariant()},
        {"bytes", FieldType::Blob, QVariant(QByteArray("PDF"))},
    };
}

TEST(DataSetRows, EveryValueReadsBackAsWrittenThroughEditsAndDeletions)
{
    const std::vector<Caso> cs = casos();
    std::vector<FieldType> tipos;
    Row linha;
    for (const Caso &c : cs) {
        tipos.push_back(c.coluna);
        linha.push_back(c.valor);
    }
    DataSetRows rows;
    rows.reset(tipos);
    // rows 0 and 2 hold nothing; row 1 every value; row 3 every value again
    std::vector<Row> lidas{Row(), linha, Row(cs.size()), linha};
    rows.appendAll(lidas);
    ASSERT_EQ(rows.size(), 4);
    for (int r : {1, 3})
        for (size_t i = 0; i < cs.size(); ++i)
            EXPECT_TRUE(mesmoValor(rows.get(r, int(i)), cs[i].valor)) << cs[i].nome << " na linha " << r;
    for (size_t i = 0; i < cs.size(); ++i)
        EXPECT_FALSE(rows.get(0, int(i)).isValid()) << cs[i].nome;

    // each value written over an empty row and over another value
    for (size_t i = 0; i < cs.size(); ++i) {
        rows.set(0, int(i), cs[i].valor);
        rows.set(3, int(i), cs[(i + 1) % cs.size()].valor);
        rows.set(3, int(i), cs[i].valor);
    }
    rows.erase(1); // what is kept beside a column follows its row
    ASSERT_EQ(rows.size(), 3);
    for (int r : {0, 2})
        for (size_t i = 0; i < cs.size(); ++i)
            EXPECT_TRUE(mesmoValor(rows.get(r, int(i)), cs[i].valor)) << cs[i].nome << " na linha " << r;
    rows.eraseWhere({true, false, false});
    ASSERT_EQ(rows.size(), 2);
    for (size_t i = 0; i < cs.size(); ++i) {
        EXPECT_FALSE(rows.get(0, int(i)).isValid()) << cs[i].nome;
        EXPECT_TRUE(mesmoValor(rows.get(1, int(i)), cs[i].valor)) << cs[i].nome;
    }
}

TEST(DataSetRows, TextsRewrittenManyTimesStayWithTheirRows)
{
    DataSetRows rows;
    rows.reset({FieldType::Integer, FieldType::String});
    std::vector<Row> lidas;
    for (int i = 0; i < 300; ++i)
        lidas.push_back({i, QStringLiteral("LINHA %1").arg(i)});
    rows.appendAll(lidas);
    // enough rewriting for the texts' buffer to be packed again on the way
    for (int volta = 0; volta < 40; ++volta)
        for (int i = 0; i < rows.size(); i += 3)
            rows.set(i, 1, QString(QStringLiteral("ĀÉ %1 ").arg(volta)).repeated(8 + i % 5));
    for (int i = 10; i < 20; ++i)
        rows.erase(10);
    for (int r = 0; r < rows.size(); ++r) {
        const int i = rows.get(r, 0).toInt();
        const QString esperado = i % 3 == 0 ? QString(QStringLiteral("ĀÉ 39 ")).repeated(8 + i % 5) : QStringLiteral("LINHA %1").arg(i);
        ASSERT_EQ(rows.get(r, 1).toString(), esperado) << "linha " << i;
    }
}

// the change log over the rows kept by column: edits keep the values read,
// deletions and cancellations give them back
TEST(DataSetRows, TheChangeLogKeepsWhatEachRowHeldWhenRead)
{
    ClientDataSet ds;
    FieldDef codigo, nome, valor;
    codigo.name = QStringLiteral("CODIGO");
    codigo.type = FieldType::Integer;
    nome.name = QStringLiteral("NOME");
    nome.type = FieldType::String;
    valor.name = QStringLiteral("VALOR");
    valor.type = FieldType::Decimal;
    ds.CreateDataSet({codigo, nome, valor});
    for (int i = 1; i <= 4; ++i) {
        ds.Append();
        ds.FieldByName(QStringLiteral("CODIGO")).setAsInteger(i);
        ds.FieldByName(QStringLiteral("NOME")).setAsString(QStringLiteral("NOME %1").arg(i));
        ds.FieldByName(QStringLiteral("VALOR")).setAsDecimal(Decimal::fromString(QStringLiteral("%1,25").arg(i)));
        ds.Post();
    }
    ds.MergeChangeLog();
    EXPECT_EQ(ds.ChangeCount(), 0);

    ds.setRecNo(2);
    ds.Edit();
    ds.FieldByName(QStringLiteral("NOME")).setAsString(QStringLiteral("JOÃO ✓"));
    EXPECT_EQ(ds.FieldByName(QStringLiteral("NOME")).OldValue().toString(), QStringLiteral("NOME 2"));
    ds.Post();
    EXPECT_EQ(ds.FieldByName(QStringLiteral("NOME")).AsString(), QStringLiteral("JOÃO ✓"));
    EXPECT_EQ(ds.FieldByName(QStringLiteral("NOME")).OldValue().toString(), QStringLiteral("NOME 2"));
    ds.Edit(); // a second edit keeps the values first read
    ds.FieldByName(QStringLiteral("VALOR")).setAsDecimal(Decimal(9));
    ds.Post();
    EXPECT_EQ(ds.FieldByName(QStringLiteral("VALOR")).OldValue().value<Decimal>(), Decimal::fromString(QStringLiteral("2,25")));
    EXPECT_EQ(ds.cell(1, 2).value<Decimal>(), Decimal(9));

    ds.setRecNo(3);
    ds.Edit();
    ds.FieldByName(QStringLiteral("NOME")).setAsString(QStringLiteral("TROCADO"));
    ds.Post();
    ds.Delete(); // a modified row deleted is kept as it was read
    ds.Append();
    ds.FieldByName(QStringLiteral("CODIGO")).setAsInteger(5);
    ds.Post();
    EXPECT_EQ(ds.RecordCount(), 4);
    EXPECT_EQ(ds.ChangeCount(), 3);

    ds.CancelUpdates();
    EXPECT_EQ(ds.ChangeCount(), 0);
    ASSERT_EQ(ds.RecordCount(), 4);
    std::map<int, std::pair<QString, Decimal>> linhas;
    for (int r = 0; r < ds.RecordCount(); ++r)
        linhas[ds.cell(r, 0).toInt()] = {ds.cell(r, 1).toString(), ds.cell(r, 2).value<Decimal>()};
    for (int i = 1; i <= 4; ++i) {
        EXPECT_EQ(linhas[i].first, QStringLiteral("NOME %1").arg(i));
        EXPECT_EQ(linhas[i].second, Decimal::fromString(QStringLiteral("%1,25").arg(i)));
    }
}

} // namespace
