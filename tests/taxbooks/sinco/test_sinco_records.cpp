// The SINCO record layouts: a header line's fields at their positions, the
// formats of amounts, rates, codes and dates, a negative amount refused
// (the layouts have no sign), and the participant's document rules.
#include "taxbooks/sinco/sinco_records.h"

#include <gtest/gtest.h>

#include <ostream>

// Checks the fixed-width SINCO layouts in memory, without a database or files. A record hands out
// a new line, set() fills its fields by name and escrever() joins them into text, which the tests
// cut up by the positions of the layout. The other tests take the formatting helpers one by one,
// since their results go into those fields, and compare the line length of each output file. A
// value that does not fit or has a sign must throw, never be cut or changed silently.
inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }

namespace
{

using namespace Sinco;
using RegistroFixo::CampoInvalido;

Decimal d(const char *t) { return Decimal::fromString(QString::fromLatin1(t)); }
// Positions count from 1 and include both ends, as in the table below: 2 to 3 is mid(1, 2).
QString at(const QString &linha, int de, int ate) { return linha.mid(de - 1, ate - de + 1); }

TEST(SincoRegistros, AnOutboundHeaderLineHoldsEachFieldAtItsPlace)
{
    const RegistroFixo::Registro &r = TNOTA();
    RegistroFixo::Linha l = r.nova();
    // The kind of value decides the padding: the text 1 is filled with blanks on the right, the
    // number 123 with zeros on the left.
    l.set("MODELO", ZerosEsquerda(QStringLiteral("1"), 2)).set("SERIE", QStringLiteral("1")).set("NF", 123LL);
    l.set("EMISSAO", QDate(2024, 5, 2)).set("PARTICIPANTE", CodigoParticipante("CLI", 45));
    l.set("DATA_MOVIMENTO", QDate(2024, 5, 3)).set("VALOR_PRODUTOS", d("1234.56")).set("DESCONTO", d("0.005"));
    l.set("TOTAL", d("1234.56")).set("TRANSPORTADOR", QString(14, QLatin1Char(' ')));
    l.set("PLACA", QString()).set("PESO_BRUTO", d("12.5"));
    const QString linha = r.escrever(l);
    // Fatal, because positions read from a line of another length would fail one after the other
    // without telling more.
    ASSERT_EQ(linha.size(), 440);
    // DIVERSOS, CIF and N2 are not set above: they come from the layout's defaults. The stretches
    // between the listed positions are not compared.
    const struct {
        int de, ate;
        const char *texto;
    } campos[] = {
        {1, 1, "S"},
        {2, 3, "01"},
        {4, 8, "1    "},
        {9, 17, "000000123"},
        {18, 25, "02052024"},
        {26, 39, "CLI00000000045"},
        {40, 47, "03052024"},
        {48, 64, "00000000000123456"},
        {65, 81, "00000000000000001"}, // half a cent rounds up
        {82, 98, "00000000000000000"},
        {184, 212, "                             "},
        {213, 226, "              "},
        {227, 243, "00000000000000000"},
        {244, 253, "DIVERSOS  "},
        {254, 270, "00000000000001250"},
        {288, 290, "CIF"},
        {306, 307, "N2"},
        {410, 418, "000000000"},
        {419, 440, "                      "},
    };
    for (const auto &c : campos) {
        SCOPED_TRACE(c.de);
        EXPECT_EQ(at(linha, c.de, c.ate), QString::fromLatin1(c.texto));
    }
}

TEST(SincoRegistros, FormatsOfRatesQuantitiesAndCodes)
{
    EXPECT_EQ(Montante(d("18"), 2, 5), QStringLiteral("01800"));
    EXPECT_EQ(Montante(d("2.5"), 3, 17), QStringLiteral("00000000000002500"));
    // Four decimals make 1234.5, and the half rounds up to 1235.
    EXPECT_EQ(Montante(d("0.12345"), 4, 17), QStringLiteral("00000000000001235"));
    EXPECT_EQ(CodigoParticipante("TRA", 7), QStringLiteral("TRA00000000007"));
    // The padding works on text, so a model with a letter passes; the length alone is limited.
    EXPECT_EQ(ZerosEsquerda(QStringLiteral("1B"), 2), QStringLiteral("1B"));
    EXPECT_EQ(BrancosEsquerda(QStringLiteral("12"), 3), QStringLiteral(" 12"));
    EXPECT_THROW(ZerosEsquerda(QStringLiteral("123"), 2), CampoInvalido);
    // Three letters leave 11 digits of the 14, and this code has 12.
    EXPECT_THROW(CodigoParticipante("CLI", 123456789012LL), CampoInvalido);
}

TEST(SincoRegistros, ANegativeAmountIsRefusedNotWrittenWithoutItsSign)
{
    EXPECT_THROW(Montante(d("-12.34"), 2, 17), CampoInvalido);
    RegistroFixo::Linha l = TNOTA().nova();
    // The throw comes from set() itself, before a line is written.
    EXPECT_THROW(l.set("TOTAL", d("-12.34")), CampoInvalido);
}

TEST(SincoRegistros, TheParticipantsDocument)
{
    const QString cnpj = QStringLiteral("12.345.678/0001-95"), cpf = QStringLiteral("123.456.789-09");
    const struct {
        const char *pessoa;
        QString cnpj;
        bool exterior;
        const char *esperado;
    } casos[] = {
        {"J", cnpj, false, "12345678000195"},
        {"J", QStringLiteral("123"), false, "12300000000000"},
        {"F", cnpj, false, "12345678909   "},
        {"J", cnpj, true, "              "},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.esperado);
        EXPECT_EQ(DocumentoParticipante(QString::fromLatin1(c.pessoa), c.cnpj, cpf, c.exterior),
                  QString::fromLatin1(c.esperado));
    }
    // Blanks and case do not matter, and an empty country counts as Brazil.
    EXPECT_FALSE(Exterior(QStringLiteral(" BRASIL ")));
    EXPECT_FALSE(Exterior(QStringLiteral("Brasil")));
    EXPECT_FALSE(Exterior(QString()));
    EXPECT_TRUE(Exterior(QStringLiteral("ARGENTINA")));
}

TEST(SincoRegistros, EachFileHasItsRecordAndLineLength)
{
    const struct {
        const char *arquivo;
        int comprimento;
    } casos[] = {{"saidas.txt", 440},        {"propria.txt", 440},       {"saida_item.txt", 302},
                 {"propria_item.txt", 302},  {"saida_compl.txt", 123},   {"entradas.txt", 330},
                 {"entrada_item.txt", 315},  {"entrada_compl.txt", 239}, {"propria_compl.txt", 239},
                 {"participante.txt", 264},  {"produto.txt", 73},        {"natureza.txt", 59},
                 {"exportacao.txt", 48},     {"importacao.txt", 34},     {"ecf.txt", 111},
                 {"ecf_compl.txt", 126}};
    // A file added to the list without a row here fails at this count.
    ASSERT_EQ(ArquivosSinco().size(), std::size(casos));
    for (const auto &c : casos)
        EXPECT_EQ(RegistroDoArquivo(QString::fromLatin1(c.arquivo)).comprimento(), c.comprimento) << c.arquivo;
}

} // namespace
