// The reading rules of the reference files: fields by position and by "|",
// the ASCII-only upper-casing, the header test and the split of a file into
// lines, with a file cut short refused.
#include "core/encoding/win1252.h"
#include "core/refdata/import_layout.h"

#include <gtest/gtest.h>

using namespace ImportacaoReferencia;

// Both readers get the same line and field number, so each row shows where they part.
// ReadPipeAparado trims the line and passes over a leading bar before it counts: "  |101|Desc  "
// gives 101 as field 1 and Desc as field 2. ReadPipe takes the line as it stands, so there 101 is
// field 2 and field 3 keeps its trailing blanks. A field number past the last one gives an empty
// text in both.
TEST(LeiauteImportacao, CamposSeparadosPorBarra)
{
    struct Caso {
        const char *linha;
        int n;
        const char *carga;      // ReadPipe
        const char *sincronismo; // ReadPipeAparado
    };
    const Caso casos[] = {
        {"101|Desc|01012010", 2, "Desc", "Desc"},
        {"101|Desc|01012010", 5, "", ""},
        {"101|Desc|01012010", 1, "101", "101"},
        {"|101|Desc", 1, "Desc", "101"},
        {"|101|Desc", 2, "", "Desc"},
        {"101||X", 2, "", ""},
        {"101||X", 3, "X", "X"},
        {"  |101|Desc  ", 1, "  ", "101"}, // the loader's reading keeps the blanks as field 1
        {"  |101|Desc  ", 3, "Desc  ", ""},
        {"  |101|Desc  ", 2, "101", "Desc"},
        {"", 1, "", ""},
        {"|", 1, "", ""},
    };
    // Several rows share one line and differ only in the field number, so the message needs both.
    for (const Caso &c : casos) {
        const QString linha = QString::fromUtf8(c.linha);
        EXPECT_EQ(ReadPipe(linha, c.n), QString::fromUtf8(c.carga)) << c.linha << " campo " << c.n;
        EXPECT_EQ(ReadPipeAparado(linha, c.n), QString::fromUtf8(c.sincronismo)) << c.linha << " campo " << c.n;
    }
}

// The start column counts from 1 and the second number is a length. The cuts are those of a
// municipality line: code in 1 to 10, name in 11 to 67, state from 68. The sample has 19
// characters, so the name comes back short and the state empty, with no error.
TEST(LeiauteImportacao, CampoFixoCurtoOuAlemDaLinha)
{
    const QString linha = QStringLiteral("0000001234SAO PAULO");
    EXPECT_EQ(CampoFixo(linha, 1, 10), QStringLiteral("0000001234"));
    EXPECT_EQ(CampoFixo(linha, 11, 57), QStringLiteral("SAO PAULO")); // fewer than 57 where the line ends
    EXPECT_EQ(CampoFixo(linha, 68, 2), QString());
}

// The word is compared after lowering ASCII letters only, so the V may have either case but the ã
// must already be small. An unaccented "Versao" is no header.
TEST(LeiauteImportacao, CabecalhoDeVersao)
{
    EXPECT_TRUE(LinhaDeVersao(QStringLiteral("Versão 1.0|x")));
    EXPECT_TRUE(LinhaDeVersao(QStringLiteral("versão")));
    EXPECT_FALSE(LinhaDeVersao(QStringLiteral("VERSÃO 1.0"))); // Ã is not lowered
    EXPECT_FALSE(LinhaDeVersao(QStringLiteral("Versao 1.0")));
    EXPECT_FALSE(LinhaDeVersao(QStringLiteral("|Versão"))); // the header stands at the start
}

TEST(LeiauteImportacao, LinhasDoArquivo)
{
    // The bytes are Windows-1252 (0xC7 is Ç, 0xC3 is Ã). A lone LF ends a line as CR LF does, and
    // the empty line in the middle stays in the list, which keeps list positions equal to line
    // numbers. The end of the last line adds no empty entry after it.
    const QByteArray bytes = "A\xc7\xc3O\r\nsem cr\n\r\nfim\r\n";
    EXPECT_EQ(LinhasDoArquivo(bytes),
              QStringList({QStringLiteral("AÇÃO"), QStringLiteral("sem cr"), QString(), QStringLiteral("fim")}));
    EXPECT_TRUE(LinhasDoArquivo(QByteArray()).isEmpty());
    // the 0x80-0x9F characters of the code page
    EXPECT_EQ(LinhasDoArquivo("\x80 \x93x\x94\r\n").value(0), QStringLiteral("€ “x”"));

    // The third line has no line end, so it is taken as cut even though its text looks complete.
    // Lines count from 1.
    try {
        LinhasDoArquivo("1|a\r\n2|b\r\n3|b");
        FAIL() << "um arquivo cortado foi aceito";
    } catch (const LinhaInvalida &e) {
        EXPECT_EQ(e.linha(), 3);
    }
}

// UTF-8 and Windows-1252 told apart, and what neither is refused with its line
TEST(LeiauteImportacao, LinhasEmUtf8OuWindows1252)
{
    const QStringList acao{QStringLiteral("AÇÃO|Crédito"), QStringLiteral("fim")};
    // The literal is split before "dito" because d is a hex digit and would otherwise be read as
    // part of the \xa9 escape.
    EXPECT_EQ(LinhasDoArquivo("A\xc3\x87\xc3\x83O|Cr\xc3\xa9" "dito\r\nfim\r\n"), acao);
    EXPECT_EQ(LinhasDoArquivo("\xef\xbb\xbf" "A\xc3\x87\xc3\x83O|Cr\xc3\xa9" "dito\r\nfim\r\n"), acao); // with its mark
    EXPECT_EQ(LinhasDoArquivo("A\xc7\xc3O|Cr\xe9" "dito\r\nfim\r\n"), acao);
    EXPECT_EQ(LinhasDoArquivo("\xef\xbb\xbf" "fim\r\n"), QStringList{QStringLiteral("fim")});
    // the DOS end-of-file mark is not a line cut short
    EXPECT_EQ(LinhasDoArquivo("fim\r\n\x1a"), QStringList{QStringLiteral("fim")});

    // Content with null bytes needs an explicit length, or the array would end at the first null.
    // The column in a message counts bytes and leaves out the encoding mark: in "A\xc3\x87\xc3O"
    // the valid Ç takes columns 2 and 3, so the stray 0xc3 is in column 4.
    const struct {
        QByteArray bytes;
        int linha;
        const char *motivo;
    } recusados[] = {
        {QByteArray("\xfe\xff\0a\0\r\0\n", 8), 1, "o arquivo está em UTF-16 ou UTF-32"},
        {QByteArray("ok\r\na\0b\0\r\n", 10), 2, "a linha tem bytes nulos"},
        {"ok\r\nA\xc3\x87\xc3O\r\n", 2, "o byte 0xc3 da coluna 4 não é UTF-8"},
        {"\xef\xbb\xbf" "Cr\xe9" "dito\r\n", 1, "o byte 0xe9 da coluna 3 não é UTF-8"},
        {"um\r\ndois\x8d\r\n", 2, "a coluna 5 tem um byte que não é um caractere em Windows-1252 nem em UTF-8"},
        {"um\x7f\r\n", 1, "a coluna 3 tem um caractere de controle (código 127)"},
        {"um\rdois\r\n", 1, "a coluna 3 tem um caractere de controle (código 13)"},
        {"\xc2\x85" "a\r\n", 1, "a coluna 1 tem um caractere de controle (código 133)"},
    };
    for (const auto &c : recusados) {
        SCOPED_TRACE(c.motivo);
        try {
            LinhasDoArquivo(c.bytes);
            ADD_FAILURE() << "aceito";
        } catch (const LinhaInvalida &e) {
            EXPECT_EQ(e.linha(), c.linha);
            // Only the start of the reason is compared, so text after it may change without
            // breaking the row.
            EXPECT_TRUE(e.motivo().startsWith(QString::fromUtf8(c.motivo))) << e.motivo().toStdString();
        }
    }
}

// Unlike Inteiro below, this reader throws, with the line number it was handed and the field's
// name in the reason. Blanks around the number and leading zeros are accepted. A digit limit of 0
// sets none: 1000000000 is refused for its range, while 51020 is within the range and fails only
// on the limit of 4.
TEST(LeiauteImportacao, CodigoDoArquivoDizOQueEstaFora)
{
    EXPECT_EQ(CodigoDoArquivo(QStringLiteral(" 0042 "), 1, QStringLiteral("o CFOP")), 42);
    EXPECT_EQ(CodigoDoArquivo(QStringLiteral("999999999"), 1, QStringLiteral("o CFOP")), 999999999);
    const struct {
        const char *texto;
        int digitos;
        const char *motivo;
    } casos[] = {
        {"x1", 0, "o CFOP \"x1\" não é um número inteiro"},
        {"", 0, "o CFOP \"\" não é um número inteiro"},
        {"-5", 0, "o CFOP \"-5\" está fora da faixa (de 0 a 999999999)"},
        {"1000000000", 0, "o CFOP \"1000000000\" está fora da faixa"},
        {"51020", 4, "o CFOP \"51020\" tem mais de 4 dígitos"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.texto);
        try {
            CodigoDoArquivo(QString::fromLatin1(c.texto), 7, QStringLiteral("o CFOP"), c.digitos);
            ADD_FAILURE() << "aceito";
        } catch (const LinhaInvalida &e) {
            EXPECT_EQ(e.linha(), 7);
            EXPECT_TRUE(e.motivo().startsWith(QString::fromUtf8(c.motivo))) << e.motivo().toStdString();
        }
    }
}

// An unreadable text gives no value instead of 0, so a real "0" stays distinct from a blank field.
// Leading zeros do not count towards the nine digits: "0000003550" is read, while "1234567890" is
// refused although it would fit in an int.
TEST(LeiauteImportacao, CodigosInteiros)
{
    struct Caso {
        const char *texto;
        std::optional<int> valor;
    };
    const Caso casos[] = {
        {"0000003550", 3550}, {" 101", 101}, {"101 ", 101}, {"-5", -5}, {"0", 0},
        {"", std::nullopt}, {"  ", std::nullopt}, {"12a", std::nullopt}, {"1.5", std::nullopt},
        {"1234567890", std::nullopt}, // beyond nine significant digits
    };
    for (const Caso &c : casos)
        EXPECT_EQ(Inteiro(QString::fromLatin1(c.texto)), c.valor) << c.texto;
}
