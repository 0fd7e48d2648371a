// The fixed-width record layer and the SICOOB check digits: a record table
// that does not tile its line is refused when built, every kind of field
// written and read back, values that do not fit refused instead of shifting
// the line, lines of the wrong length refused, and files written whole or
// not at all in Windows-1252 with CR LF.
#include "banking/files/record_base.h"
#include "core/utils/conversion_error.h"
#include "core/utils/fixed_record.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace RegistroFixo;

namespace
{

// One 40-column record table, exemplo(), and one filled line of it, preenchida(), feed the tests
// of writing, reading and files. A line starts from nova() with the table's preset values, takes
// the rest through set() or setComoEsta(), and becomes text in escrever(). Going back, ler() takes
// the text and the getters numero(), data(), valor(), texto() and bruto() give each field by name.
// ArquivoSaida puts such lines in a file that appears under its name only after fechar(). The
// check digit tests at the end work on plain strings and share nothing with the table.
const Registro &exemplo()
{
    // Each start column is the previous start plus the previous width: 17 + 6 = 23 for
    // "vencimento", and the last field ends at 37 + 4 - 1 = 40. Changing one width means moving
    // all later fields, the record length and the expected texts below.
    static const Registro r("exemplo", 40,
                            {{"tipo", 1, 1, Tipo::Numerico, 0, "1"},
                             {"nome", 2, 10, Tipo::Alfa, 0, nullptr, true},
                             {"código", 12, 5},
                             {"fatura", 17, 6, Tipo::Numerico},
                             {"vencimento", 23, 6, Tipo::Data},
                             {"emissão", 29, 8, Tipo::Data, 0, ""},
                             {"valor", 37, 4, Tipo::Valor, 2}});
    return r;
}

Linha preenchida()
{
    // "tipo" and "emissão" are left unset on purpose, so the written line also shows their
    // presets: "1" for the first and zeros for the empty date.
    Linha l = exemplo().nova();
    l.set("nome", QStringLiteral("José"))
        .set("código", QStringLiteral("AB"))
        .set("fatura", 56LL)
        .set("vencimento", QDate(2027, 1, 30))
        .set("valor", Decimal::fromString(QStringLiteral("12,34")));
    return l;
}

} // namespace

TEST(RegistroFixo, ATableMustTileItsLineExactly)
{
    // Fields cover columns 1-2 and 4-5, so column 3 belongs to none.
    EXPECT_THROW(Registro("lacuna", 5, {{"a", 1, 2}, {"b", 4, 2}}), std::logic_error);
    // Column 2 belongs to both fields, although the last one does end at the record length of 3.
    EXPECT_THROW(Registro("sobreposto", 3, {{"a", 1, 2}, {"b", 2, 2}}), std::logic_error);
    // The fields join without a gap but stop at column 4 of 5.
    EXPECT_THROW(Registro("curto", 5, {{"a", 1, 2}, {"b", 3, 2}}), std::logic_error);
    // The columns tile correctly here; only the repeated name is wrong, and fields are looked up
    // by name.
    EXPECT_THROW(Registro("repetido", 4, {{"a", 1, 2}, {"a", 3, 2}}), std::logic_error);
    // Five columns hold neither of the date forms used here, six digits (300127) or eight.
    EXPECT_THROW(Registro("data", 5, {{"a", 1, 5, Tipo::Data}}), std::logic_error);
    EXPECT_NO_THROW(Registro("certo", 4, {{"a", 1, 2}, {"b", 3, 2}}));
}

TEST(RegistroFixo, WritesEveryKindAndReadsItBack)
{
    const QString linha = exemplo().escrever(preenchida());
    // By field: 1, José and six blanks, AB and three blanks, 000056, 300127, eight zeros, 1234.
    // The amount 12,34 loses its comma because the table gives it two decimal places.
    EXPECT_EQ(linha, QStringLiteral("1José      AB   000056300127000000001234"));
    ASSERT_EQ(linha.size(), 40);

    const Linha lida = exemplo().ler(linha);
    EXPECT_EQ(lida.numero("tipo"), 1);
    EXPECT_EQ(lida.texto("nome"), QStringLiteral("José"));
    // bruto() keeps the padding blanks, while texto() above returned the name without them.
    EXPECT_EQ(lida.bruto("código"), QStringLiteral("AB   "));
    EXPECT_EQ(lida.numero("fatura"), 56);
    EXPECT_EQ(lida.data("vencimento"), QDate(2027, 1, 30));
    EXPECT_FALSE(lida.data("emissão").isValid()); // zeros: no date
    EXPECT_EQ(lida.valor("valor"), Decimal::fromString(QStringLiteral("12,34")));
    // what was read writes the same line again
    EXPECT_EQ(exemplo().escrever(lida), linha);
}

// a writer that formats a field itself puts its text there as it stands,
// whatever the kind, but only of the field's exact width
TEST(RegistroFixo, TextAsItStandsGoesIntoAnyKindOfFieldOfItsWidth)
{
    Linha l = preenchida();
    l.setComoEsta("fatura", QStringLiteral("FAT-77")).setComoEsta("valor", QStringLiteral("    "));
    // Table columns count from 1 and QString positions from 0, so column 17 is position 16.
    EXPECT_EQ(exemplo().escrever(l).mid(16, 6), QStringLiteral("FAT-77"));
    EXPECT_EQ(exemplo().escrever(l).right(4), QStringLiteral("    "));
    l.set("fatura", 56LL); // a later set formats again
    EXPECT_EQ(exemplo().escrever(l).mid(16, 6), QStringLiteral("000056"));
    // One character short, one too many, and a text of exactly six characters that is refused for
    // its line break.
    for (const char *texto : {"12345", "1234567", "12\n345"}) {
        Linha m = preenchida();
        m.setComoEsta("fatura", QString::fromLatin1(texto));
        EXPECT_THROW(exemplo().escrever(m), CampoInvalido) << texto;
    }
}

TEST(RegistroFixo, RefusesWhatDoesNotFitInsteadOfShiftingTheLine)
{
    struct Caso {
        const char *descricao;
        std::function<void(Linha &)> mudar;
    };
    // Each change is made to a fresh valid line, so the refusal comes from that change alone.
    // "A\r\nB" has four characters and would fit its five columns; 100,00 becomes 10000, five
    // digits for four columns.
    const std::vector<Caso> casos = {
        {"text longer than its field", [](Linha &l) { l.set("código", QStringLiteral("ABCDEF")); }},
        {"number wider than its field", [](Linha &l) { l.set("fatura", 1234567LL); }},
        {"letters in a number", [](Linha &l) { l.set("fatura", QStringLiteral("12A")); }},
        {"negative number", [](Linha &l) { l.set("fatura", -5LL); }},
        {"amount wider than its field", [](Linha &l) { l.set("valor", Decimal::fromString(QStringLiteral("100,00"))); }},
        {"negative amount", [](Linha &l) { l.set("valor", Decimal::fromString(QStringLiteral("-1,00"))); }},
        {"line break inside a text", [](Linha &l) { l.set("código", QStringLiteral("A\r\nB")); }},
        {"a required field left empty", [](Linha &l) { l = exemplo().nova(); }},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.descricao);
        EXPECT_THROW(
            {
                Linha l = preenchida();
                c.mudar(l);
                exemplo().escrever(l);
            },
            CampoInvalido);
    }
    // a name may be cut to its field; an amount rounds half up to its places
    Linha l = preenchida();
    // Only "nome" carries the final true in the table, so it is cut where "código" is refused. The
    // amount 0,125 rounds to 0,13 and is written as 0013.
    l.set("nome", QStringLiteral("MERCADO BOM LTDA")).set("valor", Decimal::fromString(QStringLiteral("0,125")));
    const QString linha = exemplo().escrever(l);
    EXPECT_EQ(linha.mid(1, 10), QStringLiteral("MERCADO BO"));
    EXPECT_EQ(linha.mid(36, 4), QStringLiteral("0013"));
}

TEST(RegistroFixo, ReadingRefusesLinesOfAnotherLengthAndBadValues)
{
    const QString linha = exemplo().escrever(preenchida());
    // One column short, then one too many: even a trailing blank is refused.
    EXPECT_THROW(exemplo().ler(linha.left(39)), CampoInvalido);
    EXPECT_THROW(exemplo().ler(linha + QLatin1Char(' ')), CampoInvalido);

    QString ruim = linha;
    ruim.replace(16, 6, QStringLiteral("00A056"));
    EXPECT_THROW(exemplo().ler(ruim).numero("fatura"), CampoInvalido);
    ruim = linha;
    ruim.replace(22, 6, QStringLiteral("310227")); // 31 February
    EXPECT_THROW(exemplo().ler(ruim).data("vencimento"), CampoInvalido);
    ruim = linha;
    // A blank amount is read as zero, not refused as the letter and the impossible date are.
    ruim.replace(36, 4, QStringLiteral("    "));
    EXPECT_EQ(exemplo().ler(ruim).valor("valor"), Decimal());
}

TEST(RegistroFixo, SingleFieldRoutinesKeepTheirBehaviour)
{
    // The string starts empty and grows as fields are written; columns 4 and 5, which neither
    // field covers, are filled with blanks.
    QString l;
    Escrever(l, Campo{"banco", 1, 3, Tipo::Numerico}, QStringLiteral("756"));
    Escrever(l, Campo{"nome", 6, 4}, QStringLiteral("AB"));
    EXPECT_EQ(l, QStringLiteral("756  AB  "));
    EXPECT_EQ(Ler(l, Campo{"nome", 6, 4}), QStringLiteral("AB  "));
    EXPECT_TRUE(Numerico(l, Campo{"banco", 1, 3}));
    EXPECT_THROW(Escrever(l, Campo{"banco", 1, 3, Tipo::Numerico}, QStringLiteral("7560")), CampoInvalido);
}

TEST(ArquivoFixo, WritesWholeInWindows1252WithCrLfOrNotAtAll)
{
    QTemporaryDir pasta;
    const QString caminho = QDir(pasta.path()).filePath(QStringLiteral("remessa.txt"));
    {
        ArquivoSaida a(caminho, 40);
        a.gravar(exemplo(), preenchida());
        a.gravar(exemplo(), preenchida());
        EXPECT_FALSE(QFile::exists(caminho)); // nothing under the name before it is closed
        a.fechar();
    }
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    // Two lines of 40 characters plus two bytes of line end each: 2 x 42 = 84. This holds only
    // while é takes a single byte.
    EXPECT_EQ(bytes.size(), 84);
    EXPECT_EQ(bytes.mid(40, 2), QByteArray("\r\n"));
    EXPECT_EQ(bytes.at(4), char(0xE9)); // é in Windows-1252
    f.close();
    EXPECT_EQ(LerLinhasArquivo(caminho), QStringList(2, exemplo().escrever(preenchida())));

    // a second file of that name, stopped midway, leaves the first one whole
    {
        ArquivoSaida a(caminho, 40);
        a.gravar(exemplo(), preenchida());
        // Five characters against the declared 40. The block then ends without fechar(), so the
        // good line written before it is dropped too.
        EXPECT_THROW(a.gravar(QStringLiteral("curta")), ArquivoInvalido);
    }
    EXPECT_EQ(LerLinhasArquivo(caminho).size(), 2);
    // The abandoned file leaves no temporary file behind in the folder.
    EXPECT_EQ(QDir(pasta.path()).entryList(QDir::Files), QStringList{QStringLiteral("remessa.txt")});

    EXPECT_THROW(ArquivoSaida(QDir(pasta.path()).filePath(QStringLiteral("nao/existe.txt"))), ArquivoInvalido);
    EXPECT_THROW(LerLinhasArquivo(QDir(pasta.path()).filePath(QStringLiteral("ausente.ret"))), ArquivoInvalido);
}

TEST(ArquivoFixo, ReadsLinesEndedByLfOrCrLfAndDropsTheEndMark)
{
    QTemporaryDir pasta;
    const QString caminho = QDir(pasta.path()).filePath(QStringLiteral("retorno.ret"));
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The bytes mix both line ends and hold ê as the single byte EA. The final 1A must not come
    // back as a fourth line.
    f.write("um\r\ndois\ntr\xeas\r\n\x1a");
    f.close();
    EXPECT_EQ(LerLinhasArquivo(caminho),
              (QStringList{QStringLiteral("um"), QStringLiteral("dois"), QStringLiteral("três")}));
}

TEST(SicoobBase, Modulo11AndTheNossoNumeroDigit)
{
    struct Caso {
        const char *texto;
        const char *comResto, *semResto;
    };
    // With weights 2, 3, 4 from the right, "123" gives 3x2 + 2x3 + 1x4 = 16, remainder 5, and 11 -
    // 5 = 6 without the remainder flag. For "6", 12 leaves 1, and 11 - 1 = 10 becomes "0". Leading
    // zeros change nothing.
    for (const Caso &c : {Caso{"123", "5", "6"}, Caso{"6", "1", "0"}, Caso{"000123", "5", "6"}, Caso{"", "0", "0"}}) {
        SCOPED_TRACE(c.texto);
        EXPECT_EQ(TSicoob::Modulo11(QString::fromLatin1(c.texto), 7, true), QString::fromLatin1(c.comResto));
        EXPECT_EQ(TSicoob::Modulo11(QString::fromLatin1(c.texto), 7, false), QString::fromLatin1(c.semResto));
    }
    EXPECT_THROW(TSicoob::Modulo11(QStringLiteral("12A"), 7, true), ErroConversao);

    // Remainder 1 gives the letter P here, where Modulo11 without the flag gives "0"; a digit
    // column must therefore accept a letter.
    EXPECT_EQ(TSicoob::DigitoNossoNumero(QStringLiteral("6")), QStringLiteral("P"));
    EXPECT_EQ(TSicoob::DigitoNossoNumero(QStringLiteral("123")), QStringLiteral("6"));
    // 5 x 2 = 10: the remainder 10 gives the digit "1"
    EXPECT_EQ(TSicoob::Modulo11(QStringLiteral("5"), 7, true), QStringLiteral("10"));
    EXPECT_EQ(TSicoob::DigitoNossoNumero(QStringLiteral("5")), QStringLiteral("1"));

    // Twelve digits into eleven: the leftmost is dropped without an error, unlike the record
    // fields above, which refuse a number that is too wide.
    EXPECT_EQ(TSicoob::FormatarCampo(QStringLiteral("123456789012"), 11, true, QLatin1Char('0')),
              QStringLiteral("23456789012"));
    EXPECT_EQ(TSicoob::FormatarCampo(QStringLiteral("São João"), 10, false, QLatin1Char(' ')),
              QStringLiteral("SAO JOAO  "));
}
