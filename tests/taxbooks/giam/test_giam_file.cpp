// The GIAM file from its data: every line of a month with inbound and
// outbound CFOPs, the assessment and four adjustment entries, golden; a
// month without invoices; a DARE of 13 characters and a negative amount
// refused; the file's name.
#include "taxbooks/giam/giam_file.h"

#include "core/utils/fixed_record.h"

#include <gtest/gtest.h>

#include <ostream>

// Builds a month in memory with marco(), turns it into text with LinhasGIAM and compares complete
// lines, so that a field moved, widened or dropped shows up as a difference. The refusal test
// starts from the same month and spoils one value per case, calling marco() again each time so
// that an earlier change cannot cause a later throw. The file name is checked apart from the
// contents. PrintTo makes a failed comparison show the QString as readable text.
inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }

namespace
{

Decimal d(const char *v) { return Decimal::fromString(QString::fromLatin1(v)); }
// An amount of zero: 17 digits, in cents and without a separator. In the same form 1234.56 is
// 00000000000123456.
const QString Z = QStringLiteral("00000000000000000");
QString b(int n) { return QString(n, QLatin1Char(' ')); }

// The outbound 6102 stands ahead of 5102 on purpose: the expected lines keep the order of the
// list, not the order of the CFOP.
DadosGIAM marco()
{
    DadosGIAM g;
    g.inscricao = QStringLiteral("123.456.789");
    g.mes = 3;
    g.ano = 2024;
    g.entradas = {{1102, QStringLiteral("COMPRA"), d("1234.56"), d("1000"), d("180"), d("0"), d("234.56")}};
    g.saidas = {{6102, QStringLiteral("A VENDA"), d("500"), d("500"), d("60"), d("0"), d("0")},
                {5102, QStringLiteral("VENDA"), d("0.5"), d("0"), d("0"), d("0.5"), d("0")}};
    g.apuracao = ApuracaoGIAM{d("1"), d("10"), d("0"), d("5"), d("15"), d("2"), d("1"), d("2"), d("3")};
    // Code 2 carries a DARE. Entry 9 has no revenue code and is written with 1658; entry 11 has
    // blanks around its DARE, which are trimmed to 14 characters, and of 1234-ICMS just 1234 is
    // written.
    g.ajustes = {{7, QDate(2024, 3, 2), 1, d("100"), {}, {}, {}},
                 {8, QDate(2024, 3, 5), 3, d("50"), {}, {}, {}},
                 {9, QDate(2024, 3, 9), 2, d("25.5"), QStringLiteral("12345678901234"), QStringLiteral("1"), {}},
                 {10, QDate(2024, 3, 20), 4, d("7"), {}, {}, {}},
                 {11, QDate(2024, 3, 25), 2, d("3"), QStringLiteral(" 98765432109876 "), QStringLiteral("12"),
                  QStringLiteral("1234-ICMS")}};
    return g;
}

TEST(ArquivoGIAM, AMonthLineByLine)
{
    const QStringList l = LinhasGIAM(marco());
    // Expected text of 25 lines: 18 that do not depend on the lists, three CFOP lines and four
    // adjustment lines. The prefixes 10 and 30 occur twice, first as zero lines of the fixed part
    // and again for adjustments, so a line must be found by its index and not by its prefix.
    const QStringList esperadas = {
        QStringLiteral("ukqwqyt3_m"),
        QStringLiteral("{01" "00000123456789" "202403") + b(8 + 17 + 17) + QStringLiteral("}"),
        QStringLiteral("{02" "0000") + b(8 + 17 + 17) + QStringLiteral("N}"),
        QStringLiteral("{03" "1102" "00000000000123456" "00000000000100000" "00000000000018000") + Z +
            QStringLiteral("00000000000023456}"),
        QStringLiteral("{03" "6102" "00000000000050000" "00000000000050000" "00000000000006000") + Z + Z +
            QStringLiteral("}"),
        QStringLiteral("{03" "5102" "00000000000000050") + Z + Z + QStringLiteral("00000000000000050") + Z +
            QStringLiteral("}"),
        QStringLiteral("{04" "00000000000001000") + Z + Z + QStringLiteral("00000000000000500" "00000000000001500}"),
        QStringLiteral("{05" "00000000000000100" "00000000000000200}"),
        QStringLiteral("{06") + Z + Z + QStringLiteral("}"),
        QStringLiteral("{07") + Z + Z + Z + QStringLiteral("0000}"),
        QStringLiteral("{08") + Z + Z + Z + QStringLiteral("0000}"),
        QStringLiteral("{09") + Z + Z + Z + QStringLiteral("0000}"),
        QStringLiteral("{10") + Z + Z + Z + QStringLiteral("0000}"),
        QStringLiteral("{11") + Z + Z + Z + QStringLiteral("0000}"),
        QStringLiteral("{12") + Z + Z + Z + QStringLiteral("}"),
        QStringLiteral("{30") + Z + Z + Z + QStringLiteral("}"),
        QStringLiteral("{31") + Z + Z + Z + QStringLiteral("}"),
        QStringLiteral("{32") + Z + Z + Z + QStringLiteral("}"),
        QStringLiteral("{33") + Z + Z + Z + QStringLiteral("}"),
        QStringLiteral("{34") + Z + Z + Z + QStringLiteral("}"),
        // the adjustments in date order: code 1 a 10, code 3 nothing, code 2 a 90, code 4 a 30
        QStringLiteral("{10" "00000000000010000") + Z + Z + QStringLiteral("0000}"),
        QStringLiteral("{90" "12345678901234" "01" "1658" "N" "00000000000002550}"),
        QStringLiteral("{30" "00000000000000700") + Z + Z + QStringLiteral("0000}"),
        QStringLiteral("{90" "98765432109876" "12" "1234" "N" "00000000000000300}"),
        QStringLiteral("yhijeqp2_k"),
    };
    EXPECT_EQ(l, esperadas);
    // the lengths inside the braces of each kind
    const std::pair<int, int> comprimentos[] = {{1, 64}, {2, 49}, {3, 91}, {6, 87}, {7, 36},
                                                {8, 36}, {9, 57}, {14, 53}, {20, 57}, {21, 40}};
    for (const auto &[linha, dentro] : comprimentos)
        EXPECT_EQ(l[linha].size() - 2, dentro) << linha;
}

TEST(ArquivoGIAM, NoInvoicesNoAssessmentAndWhatIsRefused)
{
    DadosGIAM g = marco();
    g.entradas.clear();
    g.saidas.clear();
    g.apuracao.reset();
    g.ajustes.clear();
    const QStringList l = LinhasGIAM(g);
    // The 25 lines of the full month less three CFOP lines and four adjustments.
    ASSERT_EQ(l.size(), 18);
    EXPECT_TRUE(l[2].startsWith(QLatin1String("{02")));
    // With no 03 line the 04 moves up to index 3, and a missing assessment gives five zero amounts
    // instead of an error.
    EXPECT_EQ(l[3], QStringLiteral("{04") + Z + Z + Z + Z + Z + QStringLiteral("}"));

    // a DARE of 13 characters, even after a good one: nothing is built
    g = marco();
    // Index 4 is the second DARE entry; the one at index 2 is still valid.
    g.ajustes[4].dare = QStringLiteral("1234567890123");
    try {
        LinhasGIAM(g);
        ADD_FAILURE() << "a DARE of 13 characters was taken";
    } catch (const GIAMInvalida &e) {
        EXPECT_EQ(e.motivo(), QStringLiteral("O DARE Esta Lançado erro !!!Deve possuir 14 caracteres.\r"
                                            "Corrija o Lançamento e gere novamente a GIAM."));
    }
    // a negative amount has no sign in the file
    g = marco();
    // The message must name the record, the CFOP and the side, so that the user can find the entry
    // to correct.
    g.entradas[0].outras = d("-10");
    try {
        LinhasGIAM(g);
        ADD_FAILURE() << "a negative amount was written";
    } catch (const RegistroFixo::CampoInvalido &e) {
        EXPECT_TRUE(e.motivo().startsWith(QStringLiteral("GIAM, registro 03 (CFOP 1102 das entradas)")))
            << e.motivo().toStdString();
    }
    g = marco();
    g.ajustes[0].valor = d("-1");
    EXPECT_THROW(LinhasGIAM(g), RegistroFixo::CampoInvalido);
}

TEST(ArquivoGIAM, FileName)
{
    // The dots of the registration are dropped, but its leading zeros stay, as 0012 below shows.
    EXPECT_EQ(NomeArquivoGIAM(QStringLiteral("123.456.789"), QStringLiteral("2024"), 3),
              QStringLiteral("GIAM-123456789-2024-Março.txt"));
    EXPECT_EQ(NomeArquivoGIAM(QStringLiteral("0012"), QStringLiteral("2017"), 12),
              QStringLiteral("GIAM-0012-2017-Dezembro.txt"));
}

} // namespace
