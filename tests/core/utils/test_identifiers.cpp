#include "core/utils/conversion_error.h"
#include "core/utils/identifiers.h"
#include "core/utils/masks.h"

#include <gtest/gtest.h>

namespace {

TEST(ValidarUF, AcceptsExactlyTheStateCodes)
{
    const std::pair<const char *, bool> casos[] = {
        {"SP", true}, {"MG", true}, {"DF", true}, {"FN", true}, {"RO", true}, {"TO", true},
        {"sp", true}, {"Rs", true}, {"", true},
        // parts of codes and of the list are no codes
        {"S", false}, {"P-", false}, {"SP-", false}, {"SPMG", false}, {"-", false},
        {"EX", false}, {"XX", false}, {" SP", false}, {"SP ", false},
    };
    for (const auto &[uf, aceita] : casos)
        EXPECT_EQ(ValidarUF(uf), aceita) << uf;
    int aceitas = 0;
    for (char a = 'A'; a <= 'Z'; ++a)
        for (char b = 'A'; b <= 'Z'; ++b)
            aceitas += ValidarUF(QString(QChar(a)) + QChar(b)) ? 1 : 0;
    EXPECT_EQ(aceitas, 28); // 26 states, DF and FN
}

TEST(StateTable, NamesAndIbgeCodesByExactCode)
{
    EXPECT_EQ(NomeEstado("SP"), "SAO PAULO");
    EXPECT_EQ(CodigoUF("SP"), "35");
    EXPECT_EQ(NomeEstado("RO"), "RONDONIA");
    EXPECT_EQ(CodigoUF("RO"), "11");
    EXPECT_EQ(NomeEstado("TO"), "TOCANTIS");
    EXPECT_EQ(CodigoUF("TO"), "17");
    EXPECT_EQ(CodigoUF("MG"), "31");
    EXPECT_EQ(CodigoUF("DF"), "53");
    EXPECT_EQ(NomeEstado("EX"), "EXTERIOR");
    EXPECT_EQ(CodigoUF("EX"), "00");
    // case and blanks count
    EXPECT_EQ(NomeEstado("sp"), "INVALIDO");
    EXPECT_EQ(CodigoUF("sp"), "00");
    EXPECT_EQ(NomeEstado("SP "), "INVALIDO");
    EXPECT_EQ(NomeEstado("FN"), "INVALIDO");
    EXPECT_EQ(CodigoUF(""), "00");
}

TEST(DigitoCNPJ, AnswersTheLastDigitOrTellsAnInvalidOneApart)
{
    const std::pair<const char *, const char *> casos[] = {
        {"11.222.333/0001-81", "1"},
        {"33000167000101", "1"},
        {"07.526.557/0001-00", "0"}, // valid, ending in 0
        {"12.ABC.345/01DE-35", "5"}, // alphanumeric
        {"11.222.333/0001-80", ""},
        {"11.222.333/0001-90", ""},  // first digit wrong although the second matches
        {"1122233300018", ""},
        {"", ""},
    };
    for (const auto &[cnpj, digito] : casos)
        EXPECT_EQ(DigitoCNPJ(cnpj), digito) << cnpj;
}

TEST(PlacaArmazenada, KeepsTheMercosulPlateAsTypedAndTheFormerOneWithItsHyphen)
{
    const std::pair<const char *, const char *> casos[] = {
        {"ABC1D23", "ABC1D23"},   // Mercosul
        {"abc1d23", "ABC1D23"},
        {" ABC1D23 ", "ABC1D23"},
        {"ABC-1D23", "ABC1D23"},  // written with the former hyphen
        {"ABC-1234", "ABC-1234"}, // the former national plate
        {"abc1234", "ABC-1234"},
        {"AB1D234", ""},
        {"ABC1DD3", ""},
        {"ABCD123", ""},
        {"ABC12345", ""},
        {"ABC-12D3", ""},
        {"ÁBC1D23", ""},
        {"", ""},
    };
    for (const auto &[digitada, armazenada] : casos)
        EXPECT_EQ(PlacaArmazenada(QString::fromUtf8(digitada)), QString::fromLatin1(armazenada)) << digitada;
}

TEST(ValidarEAN13, ChecksThirteenDigitCodes)
{
    const std::pair<const char *, bool> casos[] = {
        {"7891000315507", true},  {"7894900011517", true},  {"4006381333931", true},
        {"5901234123457", true},  {" 7891000315507 ", true},
        {"7891000315508", false}, {"4006381333930", false}, {"789100031550X", false},
        // other lengths always pass
        {"789100031550", true}, {"78910003155070", true}, {"", true}, {"ABC", true},
    };
    for (const auto &[codigo, valido] : casos)
        EXPECT_EQ(ValidarEAN13(codigo), valido) << codigo;
    EXPECT_THROW(ValidarEAN13("78910A0315507"), ErroConversao);
}

TEST(Masks, FormatByPosition)
{
    EXPECT_EQ(FormatarCNPJ("11222333000181"), "11.222.333/0001-81");
    EXPECT_EQ(FormatarCNPJ("12ABC34501DE35"), "12.ABC.345/01DE-35");
    EXPECT_EQ(FormatarCNPJ("12abc34501de35"), "12.ABC.345/01DE-35");
    EXPECT_EQ(FormatarCNPJ("1122233300018199"), "11.222.333/0001-81");
    EXPECT_EQ(FormatarCEP("12345678"), "12.345-678");
    EXPECT_EQ(FormatarCEP("1234"), "12.34-");
    EXPECT_EQ(FormatarCEP("123456789"), "12.345-678");
    EXPECT_EQ(FormatarNCM("84713012"), "84.713.012");
    EXPECT_EQ(FormatarNCM(""), "");
    EXPECT_EQ(FormatarNCM("   "), "");
}

} // namespace
