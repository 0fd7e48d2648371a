// The calculator's key logic: the display after a run of keys, the paper
// tape, the error state and the display's width.
#include "core/tools/calculator_engine.h"

#include "core/data/dberror.h"
#include "core/korvat/korvat.h"

#include <gtest/gtest.h>

namespace {

// feeds the keys ("\b" Backspace); answers whether every key was taken
bool teclas(MotorCalculadora &m, const QString &ks)
{
    bool todas = true;
    for (const QChar k : ks)
        todas = m.Tecla(k) && todas;
    return todas;
}

QString linha(const char *op, const char *valor, const char *sufixo = "")
{
    return QString::fromLatin1(op) + PadL(QString::fromLatin1(valor), 15) + QString::fromLatin1(sufixo);
}

} // namespace

TEST(MotorCalculadora, DisplayAfterKeys)
{
    struct Caso {
        const char *teclas;
        const char *visor;
        int estado;
    };
    const Caso casos[] = {
        {"", "0.0000", 0},
        {"2+3=", "5,0000", 0},
        {"200+10%", "220,0000", 0},
        {"200+10p", "220,0000", 0},      // P is "%"
        {"200*10%", "20,0000", 0},
        {"200-10%", "180,0000", 0},
        {"10-4=", "6,0000", 0},
        {"7/2=", "3,5000", 0},
        {"1/3=", "0,3333", 0},
        {"2/3=", "0,6667", 0},           // rounded half up to four places
        {"0,1+0,2=", "0,3000", 0},       // exact, no binary fractions
        {"2+3=+4=", "9,0000", 0},        // an operator right after "="
        {"2*3+4=", "10,0000", 0},        // chained from left to right
        {"12+,5=", "12,5000", 0},        // "," starts a new number after an operator
        {".5", "0,5", 1},                // "." counts as the separator
        {"1,5,", "1,5", 1},              // a second separator is refused
        {"123\b", "12", 1},
        {"5\b", "0.0000", 1},
        {"0005", "5", 1},
        {"12#", "-12", 1},
        {"12##", "12", 1},
        {"2+3=#", "-5,0000", 0},
        {"5/0=", "Error", 2},
        {"5/0=1+\b", "Error", 2},        // only "C" is taken in the error state
        {"5/0=c", "0.0000", 0},
        {"9999999*9=", "Error", 2},      // a result wider than the display
        {"2+3=C", "0.0000", 0},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.teclas);
        MotorCalculadora m(QLatin1Char(','), QLatin1Char('.'));
        teclas(m, QString::fromLatin1(c.teclas));
        EXPECT_EQ(m.GetVisor(), QString::fromLatin1(c.visor));
        EXPECT_EQ(m.GetEstado(), c.estado);
    }
}

TEST(MotorCalculadora, TapeLines)
{
    MotorCalculadora m(QLatin1Char(','), QLatin1Char('.'));
    teclas(m, QStringLiteral("2+3="));
    EXPECT_EQ(m.Fita(), QStringList({linha("+", "2,0000"), linha("+", "3,0000")}));
    EXPECT_EQ(m.LinhaSelecionada(), 1); // the "=" line
    teclas(m, QStringLiteral("+4="));
    EXPECT_EQ(m.Fita(), QStringList({linha("+", "2,0000"), linha("+", "3,0000"), linha("=", "5,0000"), linha("+", "4,0000")}));
    EXPECT_EQ(m.LinhaSelecionada(), 3);

    MotorCalculadora p(QLatin1Char(','), QLatin1Char('.'));
    teclas(p, QStringLiteral("1234567+10%"));
    EXPECT_EQ(p.Fita(), QStringList({linha("+", "1.234.567,0000"), linha("+", "10,0000", "%")}));
    teclas(p, QStringLiteral("C"));
    EXPECT_TRUE(p.Fita().isEmpty());
    EXPECT_EQ(p.LinhaSelecionada(), -1);
}

TEST(MotorCalculadora, DisplayHoldsTwelveCharacters)
{
    MotorCalculadora m(QLatin1Char(','), QLatin1Char('.'));
    EXPECT_TRUE(teclas(m, QStringLiteral("123456789012")));
    EXPECT_FALSE(m.Tecla(QLatin1Char('3'))); // the thirteenth digit: refused, the caller beeps
    EXPECT_EQ(m.GetVisor(), QStringLiteral("123456789012"));
    EXPECT_FALSE(m.Tecla(QLatin1Char(',')));
    EXPECT_FALSE(m.Tecla(QLatin1Char('#')));
    EXPECT_EQ(m.GetVisor(), QStringLiteral("123456789012"));

    EXPECT_TRUE(m.SetValor(Decimal::fromString(QStringLiteral("1234.5"))));
    EXPECT_EQ(m.GetVisor(), QStringLiteral("1234,5000"));
    EXPECT_FALSE(m.SetValor(Decimal(12345678))); // "12345678,0000" is 13 wide
    EXPECT_EQ(m.GetVisor(), QStringLiteral("1234,5000"));
    EXPECT_FALSE(m.SetVisor(QStringLiteral("1234567890123")));
}

TEST(MotorCalculadora, RoutinesForCallers)
{
    MotorCalculadora m(QLatin1Char(','), QLatin1Char('.'));
    EXPECT_EQ(m.GetValor(), Decimal(0)); // "0.0000"
    m.SetValor(Decimal::fromString(QStringLiteral("150.25")));
    EXPECT_EQ(m.GetValor(), Decimal::fromString(QStringLiteral("150.25")));
    teclas(m, QStringLiteral("*2="));
    EXPECT_EQ(m.GetVisor(), QStringLiteral("300,5000"));
    EXPECT_EQ(m.GetValor(), Decimal::fromString(QStringLiteral("300.5")));
    EXPECT_EQ(m.TextoCopia(), QStringLiteral("300,5000"));

    m.Limpar();
    EXPECT_EQ(m.GetVisor(), QStringLiteral("0.0000"));
    EXPECT_EQ(m.Fita().size(), 2); // the tape stays; only "C" empties it
    m.SetVisor(QStringLiteral("42"));
    m.SetEstado(1);
    teclas(m, QStringLiteral("7"));
    EXPECT_EQ(m.GetVisor(), QStringLiteral("427"));

    teclas(m, QStringLiteral("/0="));
    EXPECT_THROW(m.GetValor(), ConvertError);
    EXPECT_TRUE(m.TextoCopia().isEmpty());
}
