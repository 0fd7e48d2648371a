#include "core/report/format_float.h"

#include <gtest/gtest.h>

namespace {

struct Caso {
    const char *mascara;
    double valor;
    const char *esperado;
};

TEST(FormatFloat, MasksWithBrazilianSeparators)
{
    const Caso casos[] = {
        {"###,##0.00", -1234.5, "-1.234,50"},
        {"###,##0.00", 1234.5, "1.234,50"},
        {"###,##0.00", 0, "0,00"},
        {"###,##0.00", 0.004, "0,00"},
        {"###,##0.00", -0.004, "0,00"}, // rounds to zero: no sign
        {"###,##0.00", 2.675, "2,68"},  // decimal rounding of the 15-digit value
        {"###,##0.00", 1.005, "1,01"},
        {"###,##0.00", -2.5, "-2,50"},
        {"###,##0.00", 999.995, "1.000,00"},
        {"#,###,##0.00", 1234567.891, "1.234.567,89"},
        {"##0.00", 123456789, "123456789,00"}, // more digits than placeholders
        {"#,##0", 123456789, "123.456.789"},
        {"0000000", 42, "0000042"},
        {"#.##", 1, "1"},
        {"#.##", 1.5, "1,5"},
        {"#.##", 0.5, ",5"},
        {"0.##", 0.5, "0,5"},
        {"#", 0, ""},
        {"0", 2.5, "3"},
        {"0", -2.5, "-3"},
        {"00000-000", 12345678, "12345-678"},
        {"00000-000", 1234, "00001-234"},
        {"R$ #,##0.00", 1500, "R$ 1.500,00"},
        {"\"Total: \"0.00", 3, "Total: 3,00"},
        {"'x'0", 7, "x7"},
        {"#,##0.00;(#,##0.00)", -1500, "(1.500,00)"},
        {"#,##0.00;(#,##0.00)", 1500, "1.500,00"},
        {"#,##0.00;;Zero", 0, "Zero"},
        {"#,##0.00;;Zero", -5, "-5,00"},     // empty negative section: the first, with a sign
        {"#,##0.00;-#,##0.00;zero", 0.001, "zero"}, // rounds to zero: the zero section
        {"##0.000", 1.23456, "1,235"},
        {"0.00", 1e15, "1000000000000000,00"},
        {"##0.00%", 12.345, "12,35%"},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(FormatFloat(QString::fromUtf8(c.mascara), c.valor), QString::fromUtf8(c.esperado))
            << c.mascara << " " << c.valor;
}

TEST(FormatFloat, DecimalValuesAreExact)
{
    EXPECT_EQ(FormatFloat(QStringLiteral("###,##0.00"), Decimal::fromString(QStringLiteral("2,675"))),
              QStringLiteral("2,68"));
    EXPECT_EQ(FormatFloat(QStringLiteral("#,###,##0.00"), Decimal::fromString(QStringLiteral("-1234567,005"))),
              QStringLiteral("-1.234.567,01"));
    EXPECT_EQ(FormatFloat(QStringLiteral("#,###,##0.00"), Decimal()), QStringLiteral("0,00"));
}

TEST(FormatFloat, FieldWidthIsTheMaskBeforeTheSemicolon)
{
    EXPECT_EQ(LarguraMascara(QStringLiteral("###,##0.00")), 10);
    EXPECT_EQ(LarguraMascara(QStringLiteral("#,##0.00;(#,##0.00)")), 8);
    EXPECT_EQ(FormatarNaMascara(QStringLiteral("###,##0.00"), -1234.5), QStringLiteral(" -1.234,50"));
    EXPECT_EQ(FormatarNaMascara(QStringLiteral("##0.00"), 123456789.0), QStringLiteral("123456789,00"));
}

TEST(FormatFloat, NotANumber)
{
    EXPECT_EQ(FormatFloat(QStringLiteral("0.00"), std::nan("")), QStringLiteral("NAN"));
    EXPECT_EQ(FormatFloat(QStringLiteral("0.00"), -HUGE_VAL), QStringLiteral("-INF"));
}

} // namespace
