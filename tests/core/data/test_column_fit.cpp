// A value that does not fit its column is refused where it is set, with the
// field named, instead of wrapping around ("4294967299" instalments stored
// as 3) or failing at the save in the engine's words; a field's declared
// bounds hold what is typed and what a form saves.
#include "core/data/clientdataset.h"
#include "core/data/connection.h"
#include "core/data/query.h"

#include "testdb.h"

#include <gtest/gtest.h>

namespace {

class ColumnFit : public ::testing::Test
{
protected:
    TestDatabase db;
    Query query{&db.conn()};
    DataSetProvider provider{&query};
    ClientDataSet ds{&provider};

    void SetUp() override
    {
        db.conn().ExecuteDirect(QStringLiteral(
            "CREATE TABLE MEDIDA_TESTE (ID INTEGER NOT NULL PRIMARY KEY, PEQUENO SMALLINT, PARCELAS INTEGER, "
            "GRANDE BIGINT, PRECO NUMERIC(15,2), QTD NUMERIC(18,6), TAXA DECIMAL(9,2), NOME VARCHAR(10), "
            "SIGLA CHAR(2), EMISSAO DATE, MOMENTO TIMESTAMP)"));
        db.conn().clearMetadataCache();
        query.setSQL(QStringLiteral("SELECT * FROM MEDIDA_TESTE WHERE ID = :ID"));
        query.setParam(0, 1);
        ds.Name = QStringLiteral("MEDIDA_TESTE");
    }

    QString stored(const QString &column)
    {
        Query q(&db.conn());
        q.setSQL(QStringLiteral("SELECT CAST(%1 AS VARCHAR(40)) FROM MEDIDA_TESTE WHERE ID = 1").arg(column));
        q.Open();
        return q.rows().empty() ? QStringLiteral("<sem linha>") : dbvalue::toString(q.rows()[0][0]).trimmed();
    }

    // the refusal's text, empty when the field took the value
    static QString refusal(const std::function<void()> &set)
    {
        try {
            set();
        } catch (const DbError &e) {
            return e.message();
        }
        return {};
    }
};

TEST_F(ColumnFit, ATypedValueBeyondItsColumnIsRefusedNamingTheFieldAndWhatFitsIsStoredExactly)
{
    const struct {
        const char *column, *typed;
        const char *refused; // a part of the refusal; null: taken and stored as typed
        const char *storedAs;
    } cases[] = {
        {"PEQUENO", "32767", nullptr, "32767"},
        {"PEQUENO", "32768", "O valor 32768 não cabe no campo PEQUENO (de -32768 a 32767)", nullptr},
        {"PEQUENO", "-32769", "(de -32768 a 32767)", nullptr},
        {"PARCELAS", "2147483647", nullptr, "2147483647"},
        {"PARCELAS", "4294967299", "O valor 4294967299 não cabe no campo Parcelas (de -2147483648 a 2147483647)", nullptr},
        {"PARCELAS", "99999999999", "não cabe no campo Parcelas", nullptr},
        {"GRANDE", "-9223372036854775808", nullptr, "-9223372036854775808"},
        {"GRANDE", "9223372036854775808", "(de -9223372036854775808 a 9223372036854775807)", nullptr},
        {"GRANDE", "123456789012345678901234567890123456789012", "não cabe no campo GRANDE", nullptr},
        // the precision the table declares, not the 18 digits of its storage
        {"PRECO", "9.999.999.999.999,99", nullptr, "9999999999999.99"},
        {"PRECO", "10.000.000.000.000", "não cabe no campo PRECO (no máximo 13 dígitos antes da vírgula)", nullptr},
        {"QTD", "999999999999,5", nullptr, "999999999999.500000"},
        {"QTD", "-1000000000000", "(no máximo 12 dígitos antes da vírgula)", nullptr},
        {"TAXA", "9999999,99", nullptr, "9999999.99"},
        {"TAXA", "10000000", "(no máximo 7 dígitos antes da vírgula)", nullptr},
        // characters, not bytes; blanks past the end are dropped as the engine drops them
        {"NOME", "ÇÃOÇÃOÇÃOÇ", nullptr, "ÇÃOÇÃOÇÃOÇ"},
        {"NOME", "ABCDEFGHIJ   ", nullptr, "ABCDEFGHIJ"},
        {"NOME", "ABCDEFGHIJK", "O campo NOME aceita no máximo 10 caracteres (foram informados 11)", nullptr},
        {"SIGLA", "PRR", "O campo SIGLA aceita no máximo 2 caracteres", nullptr},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.column) + " = " + c.typed);
        query.Close();
        ds.Close();
        ds.Open();
        ds.FieldByName(QStringLiteral("PARCELAS")).DisplayLabel = QStringLiteral("Parcelas");
        ds.Append();
        ds.FieldByName(QStringLiteral("ID")).setAsInteger(1);
        Field &f = ds.FieldByName(QString::fromLatin1(c.column));
        const QString texto = refusal([&] { f.setAsString(QString::fromUtf8(c.typed)); });
        if (c.refused) {
            EXPECT_TRUE(texto.contains(QString::fromUtf8(c.refused))) << texto.toStdString();
            EXPECT_TRUE(f.IsNull()); // nothing of the refused value is kept
            ds.Cancel();
            continue;
        }
        EXPECT_EQ(texto, QString());
        ASSERT_EQ(ds.ApplyUpdates(0), 0);
        EXPECT_EQ(stored(QString::fromLatin1(c.column)), QString::fromUtf8(c.storedAs));
        query.Close();
        ds.Close();
        db.conn().ExecuteDirect(QStringLiteral("DELETE FROM MEDIDA_TESTE"));
    }
}

TEST_F(ColumnFit, ValuesSetInCodeAreHeldToTheColumnToo)
{
    ds.Open();
    ds.Append();
    const struct {
        const char *column;
        QVariant value;
        const char *refused;
    } cases[] = {
        {"PARCELAS", QVariant::fromValue<qlonglong>(4294967299LL), "O valor 4294967299 não cabe no campo PARCELAS"},
        {"PEQUENO", QVariant(70000), "não cabe no campo PEQUENO"},
        {"PRECO", QVariant::fromValue(Decimal::fromString(QStringLiteral("12345678901234.5"))), "12345678901234,5"},
        {"EMISSAO", QVariant(QDate(10000, 1, 1)), "A data do campo EMISSAO está fora do intervalo aceito (01/01/0001 a 31/12/9999)"},
        {"MOMENTO", QVariant(QDateTime(QDate(-1, 12, 31), QTime(10, 0))), "A data do campo MOMENTO está fora do intervalo"},
        {"EMISSAO", QVariant(QDate(9999, 12, 31)), nullptr},
        {"PARCELAS", QVariant(-2147483647 - 1), nullptr},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.column);
        Field &f = ds.FieldByName(QString::fromLatin1(c.column));
        const QString texto = refusal([&] { f.setValue(c.value); });
        if (c.refused) {
            EXPECT_TRUE(texto.contains(QString::fromUtf8(c.refused))) << texto.toStdString();
            EXPECT_TRUE(f.IsNull());
        } else {
            EXPECT_EQ(texto, QString());
            EXPECT_FALSE(f.IsNull());
        }
    }
}

// A quantity above 0 with at most 4 decimals, a price never negative: what
// is typed is refused at once; a value set in code is held to them by
// CheckRules (the save of a form); the rules outlive Close and Open.
TEST_F(ColumnFit, DeclaredBoundsHoldWhatIsTypedAndWhatIsSaved)
{
    FieldRules qtd;
    qtd.displayLabel = QStringLiteral("Quantidade");
    qtd.minValue = Decimal();
    qtd.minExclusive = true;
    qtd.maxDecimals = 4;
    ds.SetFieldRules(QStringLiteral("QTD"), qtd);
    FieldRules preco;
    preco.displayLabel = QStringLiteral("Preço");
    preco.minValue = Decimal();
    ds.SetFieldRules(QStringLiteral("PRECO"), preco);
    FieldRules taxa;
    taxa.minValue = Decimal::fromString(QStringLiteral("1,5"));
    ds.SetFieldRules(QStringLiteral("TAXA"), taxa);
    ds.Open();
    ds.Close();
    ds.Open(); // made anew: the rules stay
    ds.Append();

    const struct {
        const char *column, *typed;
        const char *refused;
    } cases[] = {
        {"QTD", "-1", "Atenção: O campo Quantidade deve ser maior que zero !"},
        {"QTD", "0", "Atenção: O campo Quantidade deve ser maior que zero !"},
        {"QTD", "1,23456", "Atenção: O campo Quantidade aceita no máximo 4 casas após a vírgula !"},
        {"QTD", "1,2345", nullptr},
        {"PRECO", "-0,01", "Atenção: O campo Preço não pode ser negativo !"},
        {"PRECO", "0", nullptr},
        {"TAXA", "1,49", "Atenção: O campo TAXA não pode ser menor que 1,5 !"},
        {"TAXA", "1,5", nullptr},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.column) + " = " + c.typed);
        const QString texto = refusal([&] { ds.FieldByName(QString::fromLatin1(c.column)).setAsString(QString::fromUtf8(c.typed)); });
        EXPECT_EQ(texto, c.refused ? QString::fromUtf8(c.refused) : QString());
    }
    EXPECT_EQ(ds.FieldByName(QStringLiteral("QTD")).AsDecimal(), Decimal::fromString(QStringLiteral("1.2345")));
    EXPECT_NO_THROW(ds.CheckRules());

    // a computed value is set as it comes; the save holds it to the bounds
    ds.FieldByName(QStringLiteral("QTD")).setAsDecimal(Decimal());
    EXPECT_TRUE(ds.FieldByName(QStringLiteral("QTD")).AsDecimal().isZero());
    EXPECT_EQ(refusal([&] { ds.CheckRules(); }), QStringLiteral("Atenção: O campo Quantidade deve ser maior que zero !"));
}

} // namespace
