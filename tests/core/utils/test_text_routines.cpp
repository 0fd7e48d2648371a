#include "core/utils/conversion_error.h"
#include "core/utils/number_routines.h"
#include "core/utils/text_routines.h"

#include <QVariant>

#include <gtest/gtest.h>

namespace {

QString u(const char16_t *s) { return QString::fromUtf16(s); }

TEST(DigitFilters, KeepTheirCharactersInOrder)
{
    EXPECT_EQ(SomenteNumeros("12.345/67-8"), "12345678");
    EXPECT_EQ(SomenteNumeros(""), "");
    EXPECT_EQ(SomenteNumeros(u(u"R$ 1.234,5¹")), "12345"); // superscript is no digit
    EXPECT_EQ(SomenteNumerosBarra("12/05-2019"), "12/052019");
    EXPECT_EQ(SomenteNumerosEspacos("A 1-2"), " 12");
    EXPECT_EQ(SomenteNumerosEspacos(" 1 "), " 1 ");
}

TEST(SomenteNumerosInteiro, ReadsTheDigitsAsAnInteger)
{
    EXPECT_EQ(SomenteNumerosInteiro("  12"), 12);
    EXPECT_EQ(SomenteNumerosInteiro("abc"), 0);
    EXPECT_EQ(SomenteNumerosInteiro(""), 0);
    EXPECT_EQ(SomenteNumerosInteiro("NF 000123-4"), 1234);
    EXPECT_EQ(SomenteNumerosInteiro("2147483647"), 2147483647);
    EXPECT_THROW(SomenteNumerosInteiro("2147483648"), ErroConversao);
    EXPECT_THROW(SomenteNumerosInteiro("123456789012345678901234567890"), ErroConversao);
}

TEST(Aparar, RemovesControlCharactersAndBlanksAtTheEnds)
{
    EXPECT_EQ(Aparar("\t  abc \r\n"), "abc");
    EXPECT_EQ(Aparar(u(u"\u00A0abc")), u(u"\u00A0abc")); // no-break space is no blank here
    EXPECT_EQ(Aparar("   "), "");
}

TEST(TrocarVirgulaPorPonto, TurnsEveryCommaAndTrims)
{
    EXPECT_EQ(TrocarVirgulaPorPonto("  1.234,56 "), "1.234.56");
    EXPECT_EQ(TrocarVirgulaPorPonto("12,5"), "12.5");
    EXPECT_EQ(TrocarVirgulaPorPonto(""), "");
}

TEST(TextoParaValor, ReadsDotOrCommaAsTheDecimalSeparator)
{
    const std::pair<const char *, const char *> casos[] = {
        {"12.5", "12.5"}, {"12,5", "12.5"}, {" -3,25 ", "-3.25"}, {"+7", "7"},
        {",5", "0.5"}, {"10,", "10"}, {"0,10", "0.1"}, {"000150", "150"},
    };
    for (const auto &[texto, esperado] : casos)
        EXPECT_EQ(TextoParaValor(texto), Decimal::fromString(esperado)) << texto;

    for (const char *ruim : {"", "   ", "1.234,56", "abc", ",", "-", "1,2,3", "12 5", "1e3"})
        EXPECT_THROW(TextoParaValor(ruim), ErroConversao) << ruim;
}

TEST(ValorComDecimais, ReadsFixedPointFields)
{
    EXPECT_EQ(ValorComDecimais("000150", 2), Decimal::fromString("1.5"));
    EXPECT_EQ(ValorComDecimais("12345", 2), Decimal::fromString("123.45"));
    EXPECT_EQ(ValorComDecimais("150", 0), Decimal(150));
    EXPECT_EQ(ValorComDecimais("0001234", 3), Decimal::fromString("1.234"));
    // a field shorter than its decimals still has them: 5 with 2 decimals is 0,05
    EXPECT_EQ(ValorComDecimais("5", 2), Decimal::fromString("0.05"));
    EXPECT_THROW(ValorComDecimais("00A150", 2), ErroConversao);
    EXPECT_THROW(ValorComDecimais("", 2), ErroConversao);
}

TEST(RemoverCaracteresEspeciais, KeepsPlainLettersDigitsAndBlanks)
{
    EXPECT_EQ(RemoverCaracteresEspeciais(u(u"São Paulo - SP")), "So Paulo  SP");
    EXPECT_EQ(RemoverCaracteresEspeciais(u(u" Rua 7, nº 12 ")), "Rua 7 n 12");
    EXPECT_EQ(RemoverCaracteresEspeciais("!@#"), "");
}

TEST(RemoverAcentos, ReplacesAccentedLettersByPlainOnes)
{
    const std::pair<const char16_t *, const char16_t *> casos[] = {
        {u"São João", u"Sao Joao"},
        {u"AÇÃO ÓTICA ÊXITO", u"ACAO OTICA EXITO"},
        {u"pé, avó; müller ñ à è ì ò ù", u"pe, avo; muller n a e i o u"},
        {u"  ã  ", u"a"},
        // every other character stays
        {u"Nº 1ª - R$ 10,00 / 50% & <x>", u"Nº 1ª - R$ 10,00 / 50% & <x>"},
        {u"Straße Æsir", u"Straße Æsir"},
        {u"", u""},
    };
    for (const auto &[texto, esperado] : casos)
        EXPECT_EQ(RemoverAcentos(u(texto)), u(esperado)) << qPrintable(u(texto));
}

TEST(NomeProprio, CapitalisesEachWord)
{
    EXPECT_EQ(NomeProprio("  MARIA DA SILVA  "), "Maria Da Silva");
    // accented letters take the case of their place in the word
    EXPECT_EQ(NomeProprio(u(u"JOSÉ")), u(u"José"));
    EXPECT_EQ(NomeProprio(u(u"TRANSPORTE PRÓPRIO")), u(u"Transporte Próprio"));
    EXPECT_EQ(NomeProprio(u(u"ÉRICA ÇÃO")), u(u"Érica Ção"));
    EXPECT_EQ(NomeProprio("joao  de-souza"), "Joao  De-souza");
    EXPECT_EQ(NomeProprio(""), "");
}

TEST(ColunaCentralizada, CentresOnThePrintedLine)
{
    const QString dez(10, 'x');
    EXPECT_EQ(ColunaCentralizada(dez, 96), 42);
    EXPECT_EQ(ColunaCentralizada(QString(13, 'x'), 96), 40); // 40,5 to the even 40
    EXPECT_EQ(ColunaCentralizada(QString(11, 'x'), 96), 42); // 41,5 to the even 42
    EXPECT_EQ(ColunaCentralizada("   " + dez + "   ", 96), 42); // trimmed first
    EXPECT_EQ(ColunaCentralizada(QString(96, 'x'), 96), 1);
    EXPECT_EQ(ColunaCentralizada(QString(120, 'x'), 96), 1);
    // one or two characters short of the line: column 1, never 0
    EXPECT_EQ(ColunaCentralizada(QString(95, 'x'), 96), 1);
    EXPECT_EQ(ColunaCentralizada(QString(94, 'x'), 96), 1);
    EXPECT_EQ(ColunaCentralizada("", 96), 47);
}

TEST(IIf, PicksByTheCondition)
{
    EXPECT_EQ(IIf(true, QStringLiteral("S"), "N"), "S");
    EXPECT_EQ(IIf(false, QStringLiteral("S"), "N"), "N");
    EXPECT_EQ(IIf(false, QVariant(1), QVariant("x")), QVariant("x"));
    EXPECT_EQ(IIf(true, 10, 20), 10);
}

} // namespace
