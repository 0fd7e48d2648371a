#include "core/data/decimal.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>

namespace {

Decimal D(const char *s) { return Decimal::fromString(QString::fromLatin1(s)); }

// the largest mantissa: 38 nines
constexpr const char *Largest = "99999999999999999999999999999999999999";

struct RoundCase {
    const char *value;
    int places;
    const char *halfEven;
    const char *halfUp;
};

void PrintTo(const RoundCase &c, std::ostream *os) { *os << c.value << " to " << c.places << " places"; }

class DecimalRounding : public ::testing::TestWithParam<RoundCase> {};

TEST_P(DecimalRounding, HalfEvenAndHalfUp)
{
    const RoundCase &c = GetParam();
    EXPECT_EQ(D(c.value).roundHalfEven(c.places).toString(), QString::fromLatin1(c.halfEven)) << c.value;
    EXPECT_EQ(D(c.value).roundHalfUp(c.places).toString(), QString::fromLatin1(c.halfUp)) << c.value;
}

std::string roundCaseName(const ::testing::TestParamInfo<RoundCase> &info)
{
    std::string name;
    for (const char *p = info.param.value; *p; ++p)
        name += *p == '-' ? std::string("minus") : *p == '.' ? std::string("_") : std::string(1, *p);
    return name + "_to_" + std::to_string(info.param.places);
}

// 2.675 and 2.665 are the values binary floating point gets wrong
INSTANTIATE_TEST_SUITE_P(TrickyCases, DecimalRounding,
                         ::testing::Values(RoundCase{"2.675", 2, "2.68", "2.68"}, RoundCase{"2.665", 2, "2.66", "2.67"},
                                           RoundCase{"-0.005", 2, "0.00", "-0.01"}, RoundCase{"0.125", 2, "0.12", "0.13"},
                                           RoundCase{"-2.675", 2, "-2.68", "-2.68"}, RoundCase{"1.005", 2, "1.00", "1.01"},
                                           RoundCase{"2.5", 0, "2", "3"}, RoundCase{"3.5", 0, "4", "4"},
                                           RoundCase{"1.23", 4, "1.23", "1.23"}),
                         roundCaseName);

// value: the number in the machine form, or nullptr when the text is refused
struct TextCase {
    const char *text;
    const char *value;
};

void expectReads(std::optional<Decimal> (*read)(const QString &), std::initializer_list<TextCase> cases)
{
    for (const TextCase &c : cases) {
        const auto d = read(QString::fromUtf8(c.text));
        if (!c.value) {
            EXPECT_FALSE(d.has_value()) << '"' << c.text << "\" read as " << d->toString().toStdString();
        } else if (!d) {
            ADD_FAILURE() << '"' << c.text << "\" refused";
        } else {
            EXPECT_EQ(d->toString(), QString::fromLatin1(c.value)) << '"' << c.text << '"';
        }
    }
}

TEST(DecimalParse, BrazilianTextHasTheCommaForDecimalsAndTheDotForThousands)
{
    expectReads(Decimal::parse, {
                                    {"1.234", "1234"},
                                    {"1.234.567", "1234567"},
                                    {"1.234,56", "1234.56"},
                                    {"1234,56", "1234.56"},
                                    {"-0,005", "-0.005"},
                                    {"12", "12"},
                                    {" +12,50 ", "12.50"},
                                    {"-999.999,9", "-999999.9"},
                                    {",5", "0.5"},
                                    {"12,", "12"},
                                    {"0,10", "0.10"},
                                    {"1.000.000.000.000.000.000,000000000000000001",
                                     "1000000000000000000.000000000000000001"},
                                });
    expectReads(Decimal::parse, {
                                    {"1.2,3", nullptr},    // group of one digit
                                    {"12,34.5", nullptr},  // dot after the decimal comma
                                    {"1.23", nullptr},     // group of two digits
                                    {"1234.56", nullptr},  // the machine form is not typed text
                                    {"1234.567", nullptr}, // four digits before the first dot
                                    {"1.2345", nullptr},   // group of four digits
                                    {"1.234.56", nullptr}, // last group short
                                    {"0.123", nullptr},    // no grouped number starts with 0
                                    {"1,2,3", nullptr},
                                    {",", nullptr},
                                    {"1..2", nullptr},
                                    {".123", nullptr},
                                    {"1.", nullptr},
                                    {"1 234", nullptr},
                                    {"--1", nullptr},
                                    {"12a", nullptr},
                                    {"", nullptr},
                                    {"-", nullptr},
                                    {"\u0661\u0662", nullptr}, // digits of another script
                                });
}

TEST(DecimalParse, InvariantTextHasTheDotForDecimalsAndNoGrouping)
{
    expectReads(Decimal::parseInvariant, {
                                             {"1234.56", "1234.56"},
                                             {"-0.005", "-0.005"},
                                             {"1.234", "1.234"},
                                             {"0.10", "0.10"},
                                             {"  7 ", "7"},
                                             {"+3", "3"},
                                             {"-0.000000000000000001", "-0.000000000000000001"},
                                             {Largest, Largest},
                                         });
    expectReads(Decimal::parseInvariant, {
                                             {"1,234.56", nullptr},
                                             {"1.234,56", nullptr},
                                             {"1,5", nullptr},
                                             {"1.2.3", nullptr},
                                             {"1e3", nullptr},
                                             {".", nullptr},
                                             {"", nullptr},
                                             {"+", nullptr},
                                             {"0x10", nullptr},
                                             {"12 5", nullptr},
                                         });
    // every value survives its own text, at any scale
    for (const char *v : {"1234.56", "-0.005", "0.000000000000000001", Largest, "-12345678901234567890.123456789012345678"})
        EXPECT_EQ(Decimal::parseInvariant(D(v).toString())->toString(), QString::fromLatin1(v));
}

TEST(DecimalParse, FromStringReadsLiteralsOfBothForms)
{
    // a comma makes the text pt-BR, anything else is the machine form
    EXPECT_EQ(D("1.234,56").toString(), QStringLiteral("1234.56"));
    EXPECT_EQ(D("1.234").toString(), QStringLiteral("1.234"));
    EXPECT_EQ(D("1234,5").toString(QLatin1Char(',')), QStringLiteral("1234,5"));
    EXPECT_EQ(D("-0,005").toString(), QStringLiteral("-0.005"));
    EXPECT_EQ(D(" 12 ").toString(), QStringLiteral("12"));
    EXPECT_THROW(D("1,234.56"), std::invalid_argument);
    EXPECT_THROW(D("abc"), std::invalid_argument);
    EXPECT_THROW(Decimal::fromInvariantString(QStringLiteral("1,5")), std::invalid_argument);
    // doubles go through the machine form: 1.234 stays 1.234
    EXPECT_EQ(Decimal::fromDouble(1.234).toString(), QStringLiteral("1.234"));
    EXPECT_EQ(Decimal::fromDouble(-1234.5).toString(), QStringLiteral("-1234.5"));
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

TEST(Decimal, ProductsAtEighteenPlacesAreExactWhenTheyFit)
{
    const Decimal cem = D("100.000000000000000000");
    const Decimal produto = cem * cem; // mantissa product 10^40, result 10000
    EXPECT_EQ(produto, Decimal(10000));
    EXPECT_EQ(produto.toString(), QStringLiteral("10000.000000000000000000"));

    const Decimal meio = D("0.500000000000000000");
    EXPECT_EQ((D("12345678901234567890.123456789012345678") * meio).toString(),
              QStringLiteral("6172839450617283945.061728394506172839"));
    // a tie beyond 18 places goes to the even digit, also on the wide path
    EXPECT_EQ((D("12345678901234567890.123456789012345677") * meio).toString(),
              QStringLiteral("6172839450617283945.061728394506172838"));
    EXPECT_EQ((D("-12345678901234567890.123456789012345677") * meio).toString(),
              QStringLiteral("-6172839450617283945.061728394506172838"));
    EXPECT_EQ((D("99999999999999999999.999999999999999999") * D("0.1")).toString(),
              QStringLiteral("10000000000000000000.000000000000000000"));
}

TEST(Decimal, QuotientsStayExactWhenTheShiftedOperandsAreWide)
{
    const Decimal a = D("12345678901234567890.123456789012345678");
    EXPECT_EQ(a.divide(a, 18).toString(), QStringLiteral("1.000000000000000000"));
    EXPECT_EQ(a.divide(D("-2"), 18).toString(), QStringLiteral("-6172839450617283945.061728394506172839"));
    // the divisor shifted by 18 places needs more than 128 bits; the quotient
    // is 0.50000000000000000000249...
    const Decimal n = D("99999999999999999999.999999999999999999");
    const Decimal d = D("199999999999999999999");
    EXPECT_EQ(n.divide(d, 0), Decimal(1));
    EXPECT_EQ(n.divide(d, 0, Decimal::Rounding::Down), Decimal(0));
}

// one rounding rule per operation; callers rely on these
TEST(Decimal, EachOperationRoundsByItsOwnRule)
{
    const std::pair<QString, const char *> casos[] = {
        {(D("0.000000000000000005") * D("0.5")).toString(), "0.000000000000000002"}, // * half even
        {(D("0.000000000000000015") * D("0.5")).toString(), "0.000000000000000008"},
        {Decimal::parse(QStringLiteral("0,0000000000000000025"))->toString(), "0.000000000000000002"}, // text half even
        {Decimal::parseInvariant(QStringLiteral("0.00000000000000000250001"))->toString(), "0.000000000000000003"},
        {Decimal::fromScaled(35, 19).toString(), "0.000000000000000004"}, // fromScaled half even
        {D("2.665").toString(2, QLatin1Char(',')), "2,67"},                  // toString(places) half up
        {D("-0.005").toString(2, QLatin1Char('.')), "-0.01"},
        {D("1.5").toString(3, QLatin1Char(',')), "1,500"},
        {D("1").toString(2, QLatin1Char(',')), "1,00"},
        {D("2.665").round(2).toString(), "2.67"},                             // round half up by default
        {D("1").divide(D("8"), 2).toString(), "0.13"},                        // divide half up by default
        {D("1").divide(D("8"), 2, Decimal::Rounding::HalfEven).toString(), "0.12"},
        {QString::number(static_cast<long long>(D("2.665").scaledTo(2))), "267"}, // scaledTo half up by default
        {QString::number(D("-7.9").toLongLong()), "-7"},                           // toLongLong toward zero
    };
    for (const auto &[obtido, esperado] : casos)
        EXPECT_EQ(obtido, QString::fromLatin1(esperado));
}

TEST(DecimalRange, EveryOperationThatCanOverflowSaysSo)
{
    const __int128 beyond = D(Largest).mantissa() + 1;
    const std::pair<const char *, std::function<void()>> casos[] = {
        {"fromScaled mantissa", [&] { Decimal::fromScaled(beyond, 2); }},
        {"fromScaled negative scale", [] { Decimal::fromScaled(1, -38); }},
        {"fromScaled negative scale, large mantissa", [] { Decimal::fromScaled(100000000000000000LL, -22); }},
        {"sum", [] { D(Largest) + D("1"); }},
        {"sum aligning the scales", [] { D("10000000000000000000000000000000000000") + D("0.1"); }},
        {"difference", [] { -D(Largest) - D("1"); }},
        {"product of integers", [] { D("10000000000000000000") * D("10000000000000000000"); }},
        {"product at 18 places", [] { D("10000000000000000000.000000000000000000") * D("10"); }},
        {"product of wide operands", [] { D(Largest) * D("12345678901234567890.5"); }},
        {"quotient", [] { D("1000000000000000000000").divide(D("3"), 18); }},
        {"quotient by a small divisor", [] { D("1000000000000000000000").divide(D("0.000000000000000001"), 0); }},
        {"scaledTo", [] { D(Largest).scaledTo(1); }},
        {"scaledTo many places", [] { D("1").scaledTo(39); }},
        {"toLongLong", [] { D("1000000000000000000000").toLongLong(); }},
        {"parse of 39 digits", [] { Decimal::parse(QStringLiteral("999.999.999.999.999.999.999.999.999.999.999.999.999")); }},
        {"parseInvariant of 39 digits", [] { Decimal::parseInvariant(QStringLiteral("1000000000000000000000000000000000000000")); }},
        {"parse rounding up to 39 digits", [] { Decimal::parseInvariant(QStringLiteral("99999999999999999999.9999999999999999995")); }},
        {"fromString", [] { D("-1000000000000000000000000000000000000000,5"); }},
        {"fromDouble", [] { Decimal::fromDouble(1e300); }},
    };
    for (const auto &[oque, operacao] : casos) {
        try {
            operacao();
            ADD_FAILURE() << oque << ": no error";
        } catch (const std::overflow_error &e) {
            EXPECT_NE(dynamic_cast<const DecimalOverflow *>(&e), nullptr) << oque;
            EXPECT_STREQ(e.what(), "Valor numérico fora da faixa suportada") << oque;
        }
    }
}

TEST(DecimalRange, ValuesAtTheLimitsStillWork)
{
    const Decimal maior = D(Largest);
    EXPECT_EQ((maior - D("1")) + D("1"), maior);
    EXPECT_EQ((-maior).toString(), QStringLiteral("-") + QLatin1String(Largest));
    EXPECT_EQ(Decimal::fromScaled(1, -37).toString(), QStringLiteral("1") + QString(37, QLatin1Char('0')));
    EXPECT_EQ(D("1").toString(30, QLatin1Char(',')), QStringLiteral("1,") + QString(30, QLatin1Char('0')));
    // comparing never overflows, however far apart the scales are
    EXPECT_GT(maior, D("99999999999999999999.999999999999999999"));
    EXPECT_LT(-maior, D("-0.000000000000000001"));
    EXPECT_GT(D("0.000000000000000001"), -maior);
    EXPECT_EQ(D("10000000000000000000.000000000000000000"), D("10000000000000000000"));
}

TEST(DecimalRange, ToLongLongTakesTheIntegerPartWhenItFitsIn64Bits)
{
    const std::pair<const char *, long long> cabem[] = {
        {"9223372036854775807", LLONG_MAX},       {"9223372036854775807.99", LLONG_MAX},
        {"-9223372036854775808", LLONG_MIN},      {"-9223372036854775808.99", LLONG_MIN},
        {"7.9", 7},                               {"-7.9", -7},
    };
    for (const auto &[texto, valor] : cabem)
        EXPECT_EQ(D(texto).toLongLong(), valor) << texto;
    for (const char *texto : {"9223372036854775808", "-9223372036854775809", "100000000000000000000.5"})
        EXPECT_THROW(D(texto).toLongLong(), DecimalOverflow) << texto;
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
    EXPECT_EQ(Decimal::fromScaled(-5, -2).toString(), QStringLiteral("-500")); // positive sqlscale
}

} // namespace
