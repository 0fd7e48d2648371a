#include "core/data/decimal.h"

#include <gtest/gtest.h>

namespace {

Decimal D(const char *s) { return Decimal::fromString(QString::fromLatin1(s)); }

struct RoundCase {
    const char *value;
    int places;
    const char *halfEven;
    const char *halfUp;
};

class DecimalRounding : public ::testing::TestWithParam<RoundCase> {};

TEST_P(DecimalRounding, HalfEvenAndHalfUp)
{
    const RoundCase &c = GetParam();
    EXPECT_EQ(D(c.value).roundHalfEven(c.places).toString(), QString::fromLatin1(c.halfEven)) << c.value;
    EXPECT_EQ(D(c.value).roundHalfUp(c.places).toString(), QString::fromLatin1(c.halfUp)) << c.value;
}

// 2.675 and 2.665 are the values binary floating point gets wrong
INSTANTIATE_TEST_SUITE_P(TrickyCases, DecimalRounding,
                         ::testing::Values(RoundCase{"2.675", 2, "2.68", "2.68"}, RoundCase{"2.665", 2, "2.66", "2.67"},
                                           RoundCase{"-0.005", 2, "0.00", "-0.01"}, RoundCase{"0.125", 2, "0.12", "0.13"},
                                           RoundCase{"-2.675", 2, "-2.68", "-2.68"}, RoundCase{"1.005", 2, "1.00", "1.01"},
                                           RoundCase{"2.5", 0, "2", "3"}, RoundCase{"3.5", 0, "4", "4"},
                                           RoundCase{"1.23", 4, "1.23", "1.23"}));

TEST(Decimal, ParsesBothSeparators)
{
    EXPECT_EQ(D("1.234,56").toString(), QStringLiteral("1234.56"));
    EXPECT_EQ(D("1,234.56").toString(), QStringLiteral("1234.56"));
    EXPECT_EQ(D("1234,5").toString(QLatin1Char(',')), QStringLiteral("1234,5"));
    EXPECT_EQ(D("-0,005").toString(), QStringLiteral("-0.005"));
    EXPECT_EQ(D(" 12 ").toString(), QStringLiteral("12"));
    EXPECT_FALSE(Decimal::parse(QStringLiteral("12a")).has_value());
    EXPECT_FALSE(Decimal::parse(QStringLiteral("")).has_value());
    EXPECT_FALSE(Decimal::parse(QStringLiteral("-")).has_value());
    EXPECT_THROW(Decimal::fromString(QStringLiteral("abc")), std::invalid_argument);
}

TEST(Decimal, ArithmeticIsExact)
{
    Decimal sum;
    for (int i = 0; i < 10; ++i)
        sum += D("0.1");
    EXPECT_EQ(sum, D("1"));
    EXPECT_EQ((D("19.99") * D("3")).toString(), QStringLiteral("59.97"));
    EXPECT_EQ((D("10") - D("0.01")).toString(2, QLatin1Char(',')), QStringLiteral("9,99"));
    EXPECT_EQ(D("100").divide(D("3"), 2).toString(), QStringLiteral("33.33"));
    EXPECT_EQ(D("-2").divide(D("3"), 2).toString(), QStringLiteral("-0.67"));
    EXPECT_THROW(D("1").divide(Decimal(), 2), std::domain_error);
    EXPECT_TRUE(D("1.50") == D("1.5"));
    EXPECT_LT(D("-1"), D("0.001"));
}

TEST(Decimal, FirebirdScaledValuesAndDoubles)
{
    // NUMERIC(15,2) stores 123456 with scale 2
    Decimal d = Decimal::fromScaled(123456, 2);
    EXPECT_EQ(d.toString(QLatin1Char(',')), QStringLiteral("1234,56"));
    EXPECT_EQ(static_cast<long long>(d.scaledTo(4)), 12345600LL);
    EXPECT_EQ(static_cast<long long>(D("2.675").scaledTo(2)), 268LL);
    EXPECT_EQ(Decimal::fromDouble(2.675).toString(), QStringLiteral("2.675"));
    EXPECT_EQ(Decimal::fromDouble(0.1).toString(), QStringLiteral("0.1"));
    EXPECT_EQ(Decimal::fromDouble(1e-7).toString(), QStringLiteral("0.0000001"));
    EXPECT_EQ(D("7.9").toLongLong(), 7);
    EXPECT_EQ(D("-7.9").toLongLong(), -7);
}

} // namespace
