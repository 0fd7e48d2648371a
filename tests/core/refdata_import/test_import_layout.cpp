// The reading rules of the reference files: fields by position and by "|",
// the ASCII-only upper-casing, the header test and the split of a file into
// lines, with a file cut short refused.
#include "core/encoding/win1252.h"
#include "core/refdata/import_layout.h"

#include <gtest/gtest.h>

using namespace ImportacaoReferencia;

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
    for (const Caso &c : casos) {
        const QString linha = QString::fromUtf8(c.linha);
        EXPECT_EQ(ReadPipe(linha, c.n), QString::fromUtf8(c.carga)) << c.linha << " campo " << c.n;
        EXPECT_EQ(ReadPipeAparado(linha, c.n), QString::fromUtf8(c.sincronismo)) << c.linha << " campo " << c.n;
    }
}

TEST(LeiauteImportacao, CampoFixoCurtoOuAlemDaLinha)
{
    const QString linha = QStringLiteral("0000001234SAO PAULO");
    EXPECT_EQ(CampoFixo(linha, 1, 10), QStringLiteral("0000001234"));
    EXPECT_EQ(CampoFixo(linha, 11, 57), QStringLiteral("SAO PAULO")); // fewer than 57 where the line ends
    EXPECT_EQ(CampoFixo(linha, 68, 2), QString());
}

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
    const QByteArray bytes = "A\xc7\xc3O\r\nsem cr\n\r\nfim\r\n";
    EXPECT_EQ(LinhasDoArquivo(bytes),
              QStringList({QStringLiteral("AÇÃO"), QStringLiteral("sem cr"), QString(), QStringLiteral("fim")}));
    EXPECT_TRUE(LinhasDoArquivo(QByteArray()).isEmpty());
    // the 0x80-0x9F characters of the code page
    EXPECT_EQ(LinhasDoArquivo("\x80 \x93x\x94\r\n").value(0), QStringLiteral("€ “x”"));

    try {
        LinhasDoArquivo("1|a\r\n2|b\r\n3|b");
        FAIL() << "um arquivo cortado foi aceito";
    } catch (const LinhaInvalida &e) {
        EXPECT_EQ(e.linha(), 3);
    }
}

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
