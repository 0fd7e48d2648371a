// The cheque layout: where amount, words, payee, place and date and the due
// date stand, and the file copy's signature box.
#include "cash/cheques/cheque_layout.h"

#include "core/report/text_report.h"

#include <gtest/gtest.h>

namespace {

Decimal dec(const char *s)
{
    // Built from text so that the cents are exact, without passing through a double.
    return Decimal::fromString(QString::fromLatin1(s));
}

// Issue and due date are the same day, the case that prints no due date; tests change the fields
// they need.
DadosCheque exemplo()
{
    DadosCheque d;
    d.valor = dec("1234.56");
    d.nominal = QStringLiteral("FORNECEDOR LTDA");
    d.cidade = QStringLiteral("Curitiba");
    d.emissao = QDate(2024, 3, 5);
    d.vencimento = QDate(2024, 3, 5);
    return d;
}

QStringList cheque(const DadosCheque &d)
{
    TextReport r;
    AbrirRelatorioCheque(r);
    ImprimirCheque(r, d);
    // A non-fatal check, because the ASSERT macros cannot be used in a function that returns a
    // value. Asking for 20 lines lets the tests index blank lines after the last printed one.
    EXPECT_EQ(r.Documento().pageCount(), 1);
    return r.Documento().pages.front().lines(20);
}

TEST(ChequeLayout, LinesOfTheCheque)
{
    const QString extenso = ExtensoCheque(dec("1234.56"));
    // The words are filled with "*" to a fixed 180 characters, of which the cheque takes 67 on its
    // first line and the next 77 on the second.
    ASSERT_EQ(extenso.size(), 180);
    EXPECT_TRUE(extenso.startsWith(QStringLiteral("UM MIL, DUZENTOS E TRINTA E QUATRO REAIS E CINQUENTA E SEIS")));
    EXPECT_TRUE(extenso.endsWith(QStringLiteral("****")));

    const QStringList l = cheque(exemplo());
    EXPECT_EQ(l[0], QString(61, QLatin1Char(' ')) + QStringLiteral(" 1.234,56"));
    EXPECT_EQ(l[1], QString(12, QLatin1Char(' ')) + extenso.left(67));
    EXPECT_EQ(l[2], QString());
    EXPECT_EQ(l[3], QStringLiteral(" ") + extenso.mid(67, 77));
    EXPECT_EQ(l[3].size(), 78); // the "*" run on to character 144
    EXPECT_EQ(l[4], QStringLiteral("  FORNECEDOR LTDA"));
    // The city is filled to 20 places and the month to 9, but the day is not filled: a two-digit
    // day moves the month and year one column to the right.
    EXPECT_EQ(l[6], QString(34, QLatin1Char(' ')) + QStringLiteral("Curitiba            ,5   MARCO           2024"));
    // due the same day: no "PARA O DIA"
    EXPECT_EQ(l[12], QString());
    EXPECT_EQ(l[13], QString());
}

TEST(ChequeLayout, DueDateAndNames)
{
    DadosCheque d = exemplo();
    d.vencimento = d.emissao.addDays(1);
    d.emissao = QDate(2024, 12, 25);
    d.vencimento = QDate(2024, 12, 26);
    d.cidade = QStringLiteral("São José dos Pinhais do Sul"); // longer than its 20 places
    const QStringList l = cheque(d);
    // The city is cut after "Pinhais", its twentieth character, so the comma keeps its column.
    EXPECT_EQ(l[6].mid(34), QStringLiteral("São José dos Pinhais,25   DEZEMBRO        2024"));
    EXPECT_EQ(l[12], QString(64, QLatin1Char(' ')) + QStringLiteral("PARA O DIA"));
    EXPECT_EQ(l[13], QString(64, QLatin1Char(' ')) + QStringLiteral("26/12/2024"));

    // Nine is the length of FEVEREIRO, the longest name. The equal width keeps the distance from
    // month to year the same in every month.
    for (int m = 1; m <= 12; ++m)
        EXPECT_EQ(MesCheque(m).size(), 9);
    EXPECT_EQ(MesCheque(3), QStringLiteral("MARCO    "));

    // Each refusal is tested with only one item lacking. A number made of blanks counts as not
    // given, and an empty result means that the cheque can be printed.
    EXPECT_EQ(ChequeSemDadosParaImprimir(QDate(), QStringLiteral("1")),
              QStringLiteral("Atenção: Informe o vencimento do cheque !"));
    EXPECT_EQ(ChequeSemDadosParaImprimir(QDate(2024, 1, 1), QStringLiteral(" ")),
              QStringLiteral("Atenção: Informe o número do cheque !"));
    EXPECT_EQ(ChequeSemDadosParaImprimir(QDate(2024, 1, 1), QStringLiteral("7")), QString());
}

TEST(ChequeLayout, FileCopy)
{
    DadosCheque d = exemplo();
    // A due date other than the issue date makes the cheque part print "PARA O DIA" at l[12],
    // above the copy's own lines, which start at l[15].
    d.vencimento = QDate(2024, 4, 4);
    TextReport r;
    AbrirRelatorioCopiaCheque(r);
    // The texts go in by position: cheque number, bank, branch, account and purpose.
    ImprimirCopiaCheque(r, d,
                        {QStringLiteral("41"), QStringLiteral("BANCO A"), QStringLiteral("0123"),
                         QStringLiteral("12345-6"), QStringLiteral("PAGTO REF: NF 77")});
    const QStringList l = r.Documento().pages.front().lines(34);
    EXPECT_EQ(l[12].trimmed(), QStringLiteral("PARA O DIA"));
    const QString regua(95, QLatin1Char('-'));
    EXPECT_EQ(l[15], regua);
    EXPECT_EQ(l[16], QStringLiteral("COPIA DE CHEQUE NUMERO : 41"));
    EXPECT_EQ(l[17], regua);
    EXPECT_EQ(l[18].left(17), QStringLiteral("  BANCO : BANCO A"));
    EXPECT_EQ(l[18].mid(39, 14), QStringLiteral("AGENCIA : 0123"));
    EXPECT_EQ(l[18].mid(59), QStringLiteral("  CONTA : 12345-6"));
    EXPECT_EQ(l[20], QStringLiteral("UTILIZADO PARA :PAGTO REF: NF 77"));
    // the box: 95 wide, its separators at the same columns on every line
    for (int i = 22; i <= 32; ++i) {
        SCOPED_TRACE(i + 1);
        // Fatal, because the fixed columns up to 94 are read next and a shorter line would be
        // indexed past its end.
        ASSERT_EQ(l[i].size(), 95);
        // The line's first character sets what its other separators must be, "+" or "|", so one
        // loop checks both kinds of line.
        const QChar sep = l[i][0];
        EXPECT_TRUE(sep == QLatin1Char('+') || sep == QLatin1Char('|'));
        EXPECT_EQ(l[i][53], sep);
        EXPECT_EQ(l[i][94], sep);
        // The box's first two lines are not checked for the inner separators at 14 and 33: the top
        // rule runs unbroken from column 1 to 52.
        if (i != 22 && i != 23) {
            EXPECT_EQ(l[i][14], sep);
            EXPECT_EQ(l[i][33], sep);
        }
    }
    EXPECT_EQ(l[22], QStringLiteral("+") + QString(52, QLatin1Char('-')) + QStringLiteral("+") +
                         QString(40, QLatin1Char('-')) + QStringLiteral("+"));
    // The right-hand cell, 40 wide from column 54, has a rule on this line and blank space on the
    // line above it.
    EXPECT_EQ(l[29].mid(54, 40), QString(40, QLatin1Char('-')));
    EXPECT_EQ(l[28].mid(54, 40), QString(40, QLatin1Char(' ')));
}

} // namespace
