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

TEST(FormatFloat, ExponentMasks)
{
    const Caso casos[] = {
        {"0.00E+00", 1234.5, "1,23E+03"},
        {"0.00E+00", 0.000123, "1,23E-04"},
        {"0.00E+00", -1234.5, "-1,23E+03"},
        {"0.00E+00", 0, "0,00E+00"},
        {"0.00E+00", 9.996, "1,00E+01"},    // rounding carries into the exponent
        {"0.00E+00", 1.005, "1,01E+00"},    // the 15-digit value, as elsewhere
        {"0.00E-00", 1234.5, "1,23E03"},    // "E-": a sign only when negative
        {"0.00E-00", 0.0123, "1,23E-02"},
        {"0.###E+0", 1500, "1,5E+3"},       // '#' after the point: trailing zeros go
        {"0.000e+000", 6.02214076e23, "6,022e+023"},
        {"00.0E+00", 1234.5, "12,3E+02"},   // two integer digits
        {"#,##0.0E+00", 1234.5, "1234,5E+00"}, // no thousands separators in a mantissa
        {"0E+0", 7, "7E+0"},
        {"0.0E+0000", 1e-120, "1,0E-0120"},
        {"0.00E+00 m", 1234.5, "1,23E+03 m"}, // text after the exponent
        {"0.00E+00;(0.00E+00)", -0.5, "(5,00E-01)"},
        {"0.00 EUR", 2, "2,00 EUR"},        // an "E" without a sign stays text
    };
    for (const Caso &c : casos)
        EXPECT_EQ(FormatFloat(QString::fromUtf8(c.mascara), c.valor), QString::fromUtf8(c.esperado))
            << c.mascara << " " << c.valor;
    EXPECT_EQ(FormatFloat(QStringLiteral("0.00E+00"), Decimal::fromString(QStringLiteral("-0,000456"))),
              QStringLiteral("-4,56E-04"));
    // the field of a text report: right-aligned in the mask's width
    EXPECT_EQ(FormatarNaMascara(QStringLiteral("0.##E+00"), 1.0), QStringLiteral("   1E+00"));
}

TEST(FormatFloat, NotANumber)
{
    EXPECT_EQ(FormatFloat(QStringLiteral("0.00"), std::nan("")), QStringLiteral("NAN"));
    EXPECT_EQ(FormatFloat(QStringLiteral("0.00"), -HUGE_VAL), QStringLiteral("-INF"));
}

} // namespace
