// The padding, words, CPF/CNPJ and password routines of core/korvat as our callers use them.
#include "core/korvat/korvat.h"

#include <gtest/gtest.h>

namespace {

Decimal valor(const char *texto) { return Decimal::fromString(QString::fromLatin1(texto)); }

TEST(PadL, FillsOnTheSideAsked)
{
    struct Caso { QString texto; int largura; QChar fill; int lado; QString esperado; };
    const Caso casos[] = {
        {"7", 5, '0', PadEsquerda, "00007"},     // zero-filled code
        {"AB", 4, '.', PadDireita, "AB.."},       // dot leader
        {"12,50", 8, ' ', PadEsquerda, "   12,50"},
        {"NOME", 6, '*', PadDireita, "NOME**"},
        {"", 3, '0', PadEsquerda, "000"},         // empty numeric field
        {"", 3, ' ', PadDireita, "   "},          // empty text field
        {"ABC", 3, '0', PadEsquerda, "ABC"},      // exactly the width
        {"ABCDE", 3, '0', PadEsquerda, "ABCDE"},  // longer: whole, nothing cut
        {"ABCDE", 3, ' ', PadDireita, "ABCDE"},
        {"X", 3, QChar(), PadDireita, "X  "},     // empty fill: blanks, width kept
        {"X", 0, '0', PadEsquerda, "X"},
        {"X", -2, '0', PadEsquerda, "X"},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(PadL(c.texto, c.largura, c.fill, c.lado), c.esperado)
            << qPrintable(c.texto) << " " << c.largura;
}

TEST(PadL, DefaultsToBlanksOnTheLeft)
{
    EXPECT_EQ(PadL("42", 5), "   42");
    EXPECT_EQ(PadL("42", 5, '0'), "00042");
}

TEST(PadL, TakesTheFillAsAOneCharacterText)
{
    EXPECT_EQ(PadL("42", 5, QStringLiteral("0"), PadEsquerda), "00042");
    EXPECT_EQ(PadL("CEP", 6, QStringLiteral("."), PadDireita), "CEP...");
    EXPECT_EQ(PadL("X", 3, QString(), PadDireita), "X  "); // empty: blanks
    EXPECT_EQ(PadL("X", 3, QStringLiteral("*-"), PadEsquerda), "**X");
}

TEST(Replicate, RepeatsTheCharacter)
{
    EXPECT_EQ(Replicate('-', 96).size(), 96);
    EXPECT_EQ(Replicate('-', 3), "---");
    EXPECT_EQ(Replicate('=', 0), "");
    EXPECT_EQ(Replicate('=', -1), "");
}

TEST(Extenso, WritesAmountsInWords)
{
    const std::pair<const char *, const char16_t *> casos[] = {
        {"0,01", u"UM CENTAVO"},
        {"1,00", u"UM REAL"},
        {"2,00", u"DOIS REAIS"},
        {"10,50", u"DEZ REAIS E CINQUENTA CENTAVOS"},
        {"100,00", u"CEM REAIS"},
        {"101,00", u"CENTO E UM REAIS"},
        {"1.000,00", u"UM MIL REAIS"},
        {"1.001,00", u"UM MIL E UM REAIS"},
        {"1.234,56", u"UM MIL, DUZENTOS E TRINTA E QUATRO REAIS E CINQUENTA E SEIS CENTAVOS"},
        {"1.000.000,00", u"UM MILHÃO DE REAIS"},
        {"2.500.000,00", u"DOIS MILHÕES E QUINHENTOS MIL REAIS"},
        {"1.000.000.000,00", u"UM BILHÃO DE REAIS"},
        // zero, cents only, singular cents
        {"0", u"ZERO REAIS"},
        {"0,00", u"ZERO REAIS"},
        {"0,5", u"CINQUENTA CENTAVOS"},
        {"1,01", u"UM REAL E UM CENTAVO"},
        // words of every kind
        {"3,00", u"TRÊS REAIS"},
        {"14,00", u"QUATORZE REAIS"},
        {"17,19", u"DEZESSETE REAIS E DEZENOVE CENTAVOS"},
        {"110,00", u"CENTO E DEZ REAIS"},
        {"999,99", u"NOVECENTOS E NOVENTA E NOVE REAIS E NOVENTA E NOVE CENTAVOS"},
        {"1.100,00", u"UM MIL E CEM REAIS"},
        {"2.000,00", u"DOIS MIL REAIS"},
        {"21.015,00", u"VINTE E UM MIL E QUINZE REAIS"},
        {"1.000.001,00", u"UM MILHÃO E UM REAIS"},
        {"1.001.000,00", u"UM MILHÃO E UM MIL REAIS"},
        {"1.234.567,89", u"UM MILHÃO, DUZENTOS E TRINTA E QUATRO MIL, QUINHENTOS E SESSENTA E SETE "
                         u"REAIS E OITENTA E NOVE CENTAVOS"},
        {"2.000.000,50", u"DOIS MILHÕES DE REAIS E CINQUENTA CENTAVOS"},
        {"3.000.000.000,00", u"TRÊS BILHÕES DE REAIS"},
        {"1.000.000.000.000,00", u"UM TRILHÃO DE REAIS"},
        // rounded half up to centavos
        {"0,005", u"UM CENTAVO"},
        {"10,994", u"DEZ REAIS E NOVENTA E NOVE CENTAVOS"},
        {"-5,00", u"MENOS CINCO REAIS"},
    };
    for (const auto &[texto, esperado] : casos)
        EXPECT_EQ(Extenso(valor(texto)), QString::fromUtf16(esperado)) << texto;
}

TEST(Extenso, TakesIntegersAsWholeReais)
{
    EXPECT_EQ(Extenso(Decimal(250)), "DUZENTOS E CINQUENTA REAIS");
}

TEST(DatesInWords, MonthsWeekdaysAndDates)
{
    EXPECT_EQ(MesExtenso(1), "Janeiro");
    EXPECT_EQ(MesExtenso(3), QString::fromUtf16(u"Março"));
    EXPECT_EQ(MesExtenso(12), "Dezembro");
    EXPECT_EQ(MesExtenso(0), "");
    EXPECT_EQ(MesExtenso(13), "");
    // the SPED file names take the first three letters in upper case
    EXPECT_EQ(MesExtenso(2).left(3).toUpper(), "FEV");

    EXPECT_EQ(DiaSemana(QDate(2018, 4, 29)), "Domingo");
    EXPECT_EQ(DiaSemana(QDate(2024, 1, 1)), "Segunda-feira");
    EXPECT_EQ(DiaSemana(QDate(2024, 1, 2)), QString::fromUtf16(u"Terça-feira"));
    EXPECT_EQ(DiaSemana(QDate(2024, 1, 6)), QString::fromUtf16(u"Sábado"));
    EXPECT_EQ(DiaSemana(QDate()), "");

    EXPECT_EQ(ExtensoMes(QDate(2018, 4, 29)), "29 de abril de 2018");
    EXPECT_EQ(ExtensoMes(QDate(2020, 3, 1)), QString::fromUtf16(u"1 de março de 2020"));
    EXPECT_EQ(ExtensoMes(QDate()), "");

    EXPECT_EQ(ExtensoDia(QDate(2018, 4, 29)), "vinte e nove de abril de dois mil e dezoito");
    EXPECT_EQ(ExtensoDia(QDate(2001, 3, 1)), QString::fromUtf16(u"primeiro de março de dois mil e um"));
    EXPECT_EQ(ExtensoDia(QDate(1999, 12, 31)),
              "trinta e um de dezembro de mil novecentos e noventa e nove");
    EXPECT_EQ(ExtensoDia(QDate(2100, 2, 10)), "dez de fevereiro de dois mil e cem");
    EXPECT_EQ(ExtensoDia(QDate(2345, 7, 16)),
              "dezesseis de julho de dois mil trezentos e quarenta e cinco");
    EXPECT_EQ(ExtensoDia(QDate()), "");
}

TEST(CHKCpf, ChecksTheDigitsOfTheStoredForm)
{
    const std::pair<const char *, bool> casos[] = {
        {"529.982.247-25", true},
        {"52998224725", true},
        {"111.444.777-35", true},
        {"123.456.789-09", true},
        {" 123 456 789 09 ", true},
        {"529.982.247-24", false}, // second digit wrong
        {"529.982.247-15", false}, // first digit wrong
        {"111.111.111-11", false}, // equal digits pass the arithmetic but are no CPF
        {"000.000.000-00", false},
        {"5299822472", false},     // ten digits
        {"529982247250", false},   // twelve digits
        {"", false},
        {"CPF", false},
        // stray characters are typing errors, not punctuation to skip
        {"529.982.247-25x", false},
        {"CPF 529.982.247-25", false},
        {"529,982,247-25", false},
        {"529.982.247_25", false},
    };
    for (const auto &[cpf, valido] : casos)
        EXPECT_EQ(CHKCpf(cpf), valido) << cpf;
}

TEST(CHKCgc, ChecksNumericAndAlphanumericCnpjs)
{
    const std::pair<const char *, bool> casos[] = {
        {"11.222.333/0001-81", true},
        {"11222333000181", true},
        {"33.000.167/0001-01", true},
        {"00.000.000/0001-91", true},
        {"00.360.305/0001-04", true},
        {"60.701.190/0001-04", true},
        {"47.960.950/0001-21", true},
        {"07.526.557/0001-00", true},
        {"11.222.333/0001-80", false},
        {"11.222.333/0001-90", false}, // first digit wrong, second matches the others
        {"1122233300018", false},      // thirteen digits
        {"112223330001810", false},    // fifteen digits
        {"00.000.000/0000-00", false},
        {"", false},
        // alphanumeric CNPJs (issued since July 2026): letters count as code - 48
        {"12.ABC.345/01DE-35", true},
        {"12ABC34501DE35", true},
        {"12.ABC.345/01DE-36", false},
        {"12.ABC.345/01DE-53", false},
        // typed in small letters: the same CNPJ, its letters upper-cased
        {"12abc34501de35", true},
        {"12.aBc.345/01dE-35", true},
        {"12abc34501de36", false},
        {"12.ABC.345/01DE-3A", false}, // the check digits are digits
        {"1ABC34501DE35", false},      // thirteen characters
        // stray characters around a valid number are refused, not skipped
        {"11.222.333/0001-81X", false},
        {"CNPJ 11.222.333/0001-81", false},
        {"11.222.333/0001-81;", false},
        {"11,222,333/0001-81", false},
        {"12.ABC.345/01DE-35*", false},
    };
    for (const auto &[cnpj, valido] : casos)
        EXPECT_EQ(CHKCgc(cnpj), valido) << cnpj;
}

TEST(CheckDigits, ComputedFromTheBase)
{
    EXPECT_EQ(DigitosVerificadoresCPF(u"529982247"), "25");
    EXPECT_EQ(DigitosVerificadoresCPF(u"52998224"), "");
    EXPECT_EQ(DigitosVerificadoresCPF(u"52998224X"), "");
    EXPECT_EQ(DigitosVerificadoresCNPJ(u"112223330001"), "81");
    EXPECT_EQ(DigitosVerificadoresCNPJ(u"12ABC34501DE"), "35");
    EXPECT_EQ(DigitosVerificadoresCNPJ(u"12abc34501de"), "");
    EXPECT_EQ(DigitosVerificadoresCNPJ(u"12ABC34501D"), "");
}

TEST(NormalizarCNPJ, KeepsLettersOnlyOfAnAlphanumericCnpj)
{
    EXPECT_EQ(NormalizarCNPJ("11.222.333/0001-81"), "11222333000181");
    EXPECT_EQ(NormalizarCNPJ("12.ABC.345/01DE-35"), "12ABC34501DE35");
    EXPECT_EQ(NormalizarCNPJ("12.abc.345/01de-35"), "12ABC34501DE35");
    // a text that is no alphanumeric CNPJ is read by its digits, as before
    EXPECT_EQ(NormalizarCNPJ("CNPJ 11.222.333/0001-81"), "11222333000181");
    EXPECT_EQ(NormalizarCPF("529.982.247-25"), "52998224725");
}

TEST(Descriptografar, LeavesTheStoredFormUnchanged)
{
    const QString hash = "pbkdf2-sha256$60000$c2FsdA==$aGFzaA==";
    EXPECT_EQ(Descriptografar(hash), hash);
    EXPECT_EQ(Descriptografar(""), "");
}

} // namespace

TEST(DocumentoArmazenado, OneFormWhateverThePunctuationTyped)
{
    const std::pair<const char *, const char *> cpfs[] = {
        {"52998224725", "529.982.247-25"},
        {"529.982.247-25", "529.982.247-25"},
        {" 529 982 247 25 ", "529.982.247-25"},
        {"529982247-25", "529.982.247-25"},
        {"00.000.00-00", "00.000.00-00"}, // a placeholder of ten digits stays as it is
        {"5299822472x", "5299822472x"},   // stray characters: left for the check to refuse
        {"", ""},
    };
    for (const auto &[digitado, armazenado] : cpfs)
        EXPECT_EQ(CPFArmazenado(QString::fromLatin1(digitado)), QString::fromLatin1(armazenado)) << digitado;
    const std::pair<const char *, const char *> cnpjs[] = {
        {"11222333000181", "11.222.333/0001-81"},
        {"11.222.333/0001-81", "11.222.333/0001-81"},
        {"11222333/0001-81", "11.222.333/0001-81"},
        {"12abc34501de35", "12.ABC.345/01DE-35"},
        {"12.ABC.345/01DE-35", "12.ABC.345/01DE-35"},
        {"12ABC34501DEAB", "12ABC34501DEAB"}, // letters where the check digits stand
        {"1122233300018", "1122233300018"},
        {" 11.222.333/0001-81x ", "11.222.333/0001-81x"},
    };
    for (const auto &[digitado, armazenado] : cnpjs)
        EXPECT_EQ(CNPJArmazenado(QString::fromLatin1(digitado)), QString::fromLatin1(armazenado)) << digitado;
}
