// The delimited record layer: each format as the bookkeeping files write it,
// a line written and read back through the same table, and the refusals.
#include "core/utils/delimited_record.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace RegistroDelimitado;

namespace {

// One row of the format table: campo says how to write, valor is what the caller sets, and
// esperado is the bare field text in UTF-8. std::monostate in valor stands for a field never set,
// so such a row shows what the format writes by default.
struct CasoFormato {
    const char *descricao;
    Campo campo;
    Linha::Valor valor;
    const char *esperado;
};

// Writes one value through a one-field record and returns the text between its separators. The
// type held by the variant picks the set overload; std::monostate matches no branch, so the field
// stays unset. A new type in the variant needs a branch here, or its rows would test an unset
// field.
QString escreverUm(const Campo &campo, const Linha::Valor &valor)
{
    const Registro r("T001", {campo});
    Linha l = r.nova();
    if (const auto *t = std::get_if<QString>(&valor))
        l.set(campo.nome, *t);
    else if (const auto *i = std::get_if<long long>(&valor))
        l.set(campo.nome, *i);
    else if (const auto *d = std::get_if<::Decimal>(&valor))
        l.set(campo.nome, *d);
    else if (const auto *dt = std::get_if<QDate>(&valor))
        l.set(campo.nome, *dt);
    const QString linha = r.escrever(l);
    // Six characters of opening and one closing separator go: "|T001|1234,50|" has 14 characters,
    // so mid(6, 7) gives "1234,50". An empty field leaves "|T001||" and mid(6, 0). The offset
    // relies on the code having four characters.
    return linha.mid(6, linha.size() - 7); // "|T001|" ... "|"
}

::Decimal D(const char *t) { return ::Decimal::fromString(QString::fromLatin1(t)); }

} // namespace

TEST(DelimitedRecord, EachFormatWritesItsValueAsTheFilesExpect)
{
    // Some rows differ just in the order of cutting and trimming. Limpo with 8 takes "Avenida "
    // and then drops the blank; Aparado with 3 trims "  abcdef" first and so reaches "abc";
    // Primeiros with 4 trims nothing and keeps " abc". A fill width is a minimum: "123" in two
    // places stays whole, and an empty text gets no zeros. The sign follows the rounded value, so
    // -0.001 at two places is "0,00".
    const CasoFormato casos[] = {
        {"two places", Valor("V"), D("1234.5"), "1234,50"},
        {"negative", Valor("V"), D("-2.5"), "-2,50"},
        {"zero", Valor("V"), D("0"), "0,00"},
        {"half away from zero", Valor("V"), D("2.345"), "2,35"},
        {"negative half away from zero", Valor("V"), D("-2.345"), "-2,35"},
        {"a tiny negative is no minus zero", Valor("V"), D("-0.001"), "0,00"},
        {"six places", Valor("V", 6), D("12"), "12,000000"},
        {"no places rounds", Valor("V", 0), D("2.5"), "3"},
        {"never set decimal", Valor("V"), std::monostate{}, "0,00"},
        {"whole number given to a decimal", Valor("V", 3), 15230LL, "15230,000"},
        {"date", Data("D"), QDate(2020, 1, 5), "05012020"},
        {"no date", Data("D"), std::monostate{}, ""},
        {"digits only", Digitos("C"), QString(" 12.345.678/0001-95 "), "12345678000195"},
        // a free text keeps what the code page holds, only the separator
        // and line ends go; what it lacks is written as its nearest
        {"cleaned keeps accents and punctuation", Limpo("E"), QString(" Rua São João, 10 - fundos "),
         "Rua São João, 10 - fundos"},
        {"cleaned keeps a measure's comma", Limpo("E"), QString("ARAME 2,5MM REBOUÇAS"), "ARAME 2,5MM REBOUÇAS"},
        {"cleaned drops the separator and line ends", Limpo("E"), QString("A|B\r\nC\tD"), "ABCD"},
        {"cleaned writes typographic marks plainly", Limpo("E"), QString::fromUtf8("\u201CX\u201D \u2013 Y\u2026"),
         "\"X\" - Y..."},
        {"cleaned takes a letter beyond the code page without its accent", Limpo("E"),
         QString::fromUtf8("\u0150RI \u0107"), "ORI c"},
        {"cleaned and cut to 10", Limpo("E", 10), QString("Avenida Paulista"), "Avenida Pa"},
        {"cut then trimmed", Limpo("E", 8), QString("Avenida Paulista"), "Avenida"},
        {"trimmed", Aparado("A"), QString("\t  x y \r"), "x y"},
        {"trimmed and cut to 60", Aparado("A", 3), QString("  abcdef"), "abc"},
        {"first n", {"P", Formato::Primeiros, 4}, QString(" abcdef"), " abc"},
        {"as stored", Texto("T"), QString(" a "), " a "},
        {"zero-filled number", Zeros("Z", 3), 60LL, "060"},
        {"zero-filled zero", Zeros("Z", 2), 0LL, "00"},
        {"zero-filled text", Zeros("Z", 2), QString("1"), "01"},
        {"an empty text stays empty when filled", Zeros("Z", 2), QString(""), ""},
        {"a longer value is not cut by a fill", Zeros("Z", 2), QString("123"), "123"},
        {"digits zero-filled", {"S", Formato::DigitosPreenchidos, 9}, QString("12.34"), "000001234"},
        {"digits zero-filled, empty stays empty", {"S", Formato::DigitosPreenchidos, 9}, QString(""), ""},
        {"blank-filled on the right", {"M", Formato::BrancosDireita, 2}, QString("2"), "2 "},
        {"blank-filled on the left", {"M", Formato::BrancosEsquerda, 2}, QString("2"), " 2"},
        {"whole number", Inteiro("I"), 1234LL, "1234"},
        {"whole number zero", Inteiro("I"), 0LL, "0"},
        {"whole number from its text", Inteiro("I"), QString(" 007 "), "7"},
        {"positive whole or empty: zero", {"N", Formato::InteiroPositivo}, 0LL, ""},
        {"positive whole or empty: 3", {"N", Formato::InteiroPositivo}, 3LL, "3"},
        {"positive or 0: zero", {"P", Formato::PositivoOuZero}, D("0"), "0"},
        {"positive or 0: negative", {"P", Formato::PositivoOuZero}, D("-3"), "0"},
        {"positive or 0: positive", {"P", Formato::PositivoOuZero}, D("3.456"), "3,46"},
        {"positive or empty: negative", {"P", Formato::PositivoOuVazio}, D("-3"), ""},
        {"positive or 0 with 4 places", PositivoOuZero("P", 4), D("0.65"), "0,6500"},
        {"first n, then trimmed", {"P", Formato::PrimeirosAparado, 5}, QString("abc  def"), "abc"},
        {"trimmed, then zero-filled", {"P", Formato::AparadoZeros, 3}, QString(" 9 "), "009"},
        {"empty shape field", Vazio("X"), QString("something"), ""},
        {"fixed text", Fixo("X", "0,00"), std::monostate{}, "0,00"},
    };
    // EXPECT_EQ lets the remaining rows run after a mismatch, and descricao tells which row
    // failed.
    for (const CasoFormato &c : casos)
        EXPECT_EQ(escreverUm(c.campo, c.valor), QString::fromUtf8(c.esperado)) << c.descricao;
}

TEST(DelimitedRecord, ALineReadBackGivesTheValuesWritten)
{
    // OUT is never set, yet it keeps its position: the written line ends in two separators, so six
    // fields still follow the code.
    const Registro r("X100", {Texto("COD"), Valor("VL"), Valor("QTD", 3), Inteiro("N"), Data("DT"), Vazio("OUT")});
    Linha l = r.nova();
    l.set("COD", QStringLiteral("Açúcar")).set("VL", D("-1234.5")).set("QTD", D("2.5")).set("N", 42).set("DT",
                                                                                                      QDate(2024, 2, 29));
    const QString texto = r.escrever(l);
    // Comparing with a literal before reading back keeps an error made the same way in writing and
    // reading from cancelling itself out.
    EXPECT_EQ(texto, QStringLiteral("|X100|Açúcar|-1234,50|2,500|42|29022024||"));
    const Linha lida = r.ler(texto);
    EXPECT_EQ(lida.texto("COD"), QStringLiteral("Açúcar"));
    EXPECT_EQ(lida.decimal("VL"), D("-1234.50"));
    EXPECT_EQ(lida.decimal("QTD"), D("2.5"));
    EXPECT_EQ(lida.inteiro("N"), 42);
    // The leap day fixes the order of the digits: 29022024 has no valid reading with the month
    // first.
    EXPECT_EQ(lida.data("DT"), QDate(2024, 2, 29));

    EXPECT_THROW(r.ler(QStringLiteral("|X100|a|1,00|")), CampoInvalido);             // fields missing
    // This line has the six fields X100 expects, so the code is the one thing left to refuse.
    EXPECT_THROW(r.ler(QStringLiteral("|X200|a|1,00|2,000|1|01012020||")), CampoInvalido); // another register
    // Both calls sit inside the expectation, so "x" may be refused either on splitting the line or
    // on asking for the number.
    EXPECT_THROW(r.ler(QStringLiteral("|X100|a|x|2,000|1|01012020||")).decimal("VL"), CampoInvalido);
}

TEST(DelimitedRecord, ATextThatWouldShiftTheFieldsOrThatTheCodePageLacksIsRefusedNamingTheField)
{
    const Registro r("0150", {Texto("COD_PART"), Texto("NOME")});
    // The same euro text stands under both code pages because Windows-1252 has the sign and ISO
    // 8859-1 does not. A separator or a line break inside a value would make a reader split the
    // line elsewhere, so Texto refuses them where Limpo drops them.
    const struct {
        const char *nome;
        Codificacao codificacao;
        bool aceito;
    } casos[] = {
        {"Pão | Cia", Codificacao::Latin1, false},
        {"linha\r\nquebrada", Codificacao::Latin1, false},
        {"Preço € alto", Codificacao::Latin1, false},  // the euro sign is not in ISO 8859-1
        {"Preço € alto", Codificacao::Windows1252, true},
        {"São José — filial", Codificacao::Windows1252, true},
        {"Ação ✓", Codificacao::Windows1252, false},
        {"Ação e Cia", Codificacao::Latin1, true},
    };
    for (const auto &c : casos) {
        Linha l = r.nova();
        l.set("COD_PART", QStringLiteral("1")).set("NOME", QString::fromUtf8(c.nome));
        if (c.aceito) {
            EXPECT_NO_THROW(r.escrever(l, c.codificacao)) << c.nome;
            continue;
        }
        // A try block rather than EXPECT_THROW, because the message is examined too: it must name
        // both the record and the field.
        try {
            r.escrever(l, c.codificacao);
            // Reached when escrever returns without throwing; ADD_FAILURE records it and lets the
            // loop go on.
            ADD_FAILURE() << "aceito: " << c.nome;
        } catch (const CampoInvalido &e) {
            EXPECT_TRUE(e.motivo().contains("0150")) << e.motivo().toStdString();
            EXPECT_TRUE(e.motivo().contains("NOME")) << e.motivo().toStdString();
        }
    }
    // a date in a number field is a caller's mistake, named too
    const Registro n("X001", {Valor("VL")});
    Linha l = n.nova();
    l.set("VL", QDate(2020, 1, 1));
    // set has already taken the date without throwing; the mismatch with the field's format is
    // found on writing.
    EXPECT_THROW(n.escrever(l), CampoInvalido);
}

TEST(DelimitedRecord, AShapeWritesTheValuesOfItsBaseLine)
{
    const Registro base("C100", {Texto("A"), Texto("B"), Valor("C")});
    // A shape gives the fields of its base other formats. This one blanks B and fixes C, although
    // the line written below holds "y" and 5 for them; the three positions stay.
    const Registro curto(base, {Texto("A"), Vazio("B"), Fixo("C", "0,00")});
    Linha l = base.nova();
    l.set("A", QStringLiteral("x")).set("B", QStringLiteral("y")).set("C", D("5"));
    EXPECT_EQ(base.escrever(l), QStringLiteral("|C100|x|y|5,00|"));
    EXPECT_EQ(curto.escrever(l), QStringLiteral("|C100|x||0,00|"));
    // These are errors in a table, not in a value, so they surface as std::logic_error on
    // construction: a field the base lacks, a code of three characters, a name used twice.
    EXPECT_THROW(Registro(base, {Texto("Z")}), std::logic_error);
    EXPECT_THROW(Registro("C10", {Texto("A")}), std::logic_error);
    EXPECT_THROW(Registro("C100", {Texto("A"), Texto("A")}), std::logic_error);
}

TEST(DelimitedRecord, ALatin1FileHoldsOneByteACharacterAndRefusesWhatItCannotHold)
{
    QTemporaryDir dir;
    const QString caminho = dir.filePath("a.txt");
    {
        RegistroFixo::ArquivoSaida a(caminho, 0, Codificacao::Latin1);
        a.gravar(QStringLiteral("|0005|Praça|"));
        // The refused line must leave no bytes behind and the file must stay usable: fechar still
        // works, and the content read below is the first line alone.
        EXPECT_THROW(a.gravar(QStringLiteral("|0005|€|")), RegistroFixo::ArquivoInvalido);
        a.fechar();
    }
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The literal is split after \xE7 because a hex escape takes in the hex digits that follow,
    // and "a" is one. The CR LF comes from the writer, as gravar was given none.
    EXPECT_EQ(f.readAll(), QByteArray("|0005|Pra\xE7""a|\r\n"));
}

TEST(DelimitedRecord, AWindows1252FileRefusesALineItCannotHoldInsteadOfWritingAQuestionMark)
{
    QTemporaryDir dir;
    const QString caminho = dir.filePath("w.txt");
    {
        // No code page is passed; the byte 0x80 expected below for the euro sign shows that the
        // default is Windows-1252.
        RegistroFixo::ArquivoSaida a(caminho);
        a.gravar(QStringLiteral("|0005|Praça €|"));
        // Windows-1252 has the ó but neither Ł nor ź, and the whole line is refused for them.
        EXPECT_THROW(a.gravar(QStringLiteral("|0005|Łódź|")), RegistroFixo::ArquivoInvalido);
        a.fechar();
    }
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("|0005|Pra\xE7""a \x80|\r\n"));
}
