#include "slip_test_support.h"

#include "banking/slipkit/slip_codes.h"
#include "banking/slipkit/slip_error.h"
#include "banking/slipkit/slip_title.h"

#include <gtest/gtest.h>

#include <QImage>

namespace {

struct CasoFormatar
{
    QString texto;
    int largura;
    bool esquerda;
    QChar fill;
    QString esperado;
};

TEST(FormatarCampo, CutsFillsAndCleans)
{
    const CasoFormatar casos[] = {
        {"1234", 3, false, '0', "234"},
        {" 41 ", 3, false, '0', "041"},
        {QStringLiteral("ação"), 6, true, ' ', "ACAO  "},
        {"abc", 5, true, 'x', "ABCXX"},
        {"qualquer", 0, true, ' ', ""},
        {"12", 4, false, '*', "  12"},
        {"12", 4, false, QChar(), "  12"},
        // control characters trimmed, a "?" and Å become blanks, the accent
        // table covers every listed letter
        {"\t\n x?y\x01", 5, true, '0', "X Y00"},
        {QStringLiteral("ÀÁÂÃÄÇÈÉÊËÌÍÎÏÑÒÓÔÕÖÙÚÛÜ"), 24, true, ' ', "AAAAACEEEEIIIINOOOOOUUUU"},
        {QStringLiteral("Åb"), 3, false, '0', "0 B"},
        // a replaced last character leaves a blank at the end
        {QStringLiteral("nº"), 3, true, '-', "N  "},
        {"7", 2, true, ' ', "7 "},
    };
    for (const auto &c : casos)
        EXPECT_EQ(FormatarCampo(c.texto, c.largura, c.esquerda, c.fill), c.esperado) << c.texto.toStdString();
}

TEST(CheckDigits, Modulo10AndModulo11)
{
    EXPECT_EQ(Modulo10(u"123"), "0");
    EXPECT_EQ(Modulo10(u"4"), "2");
    EXPECT_EQ(Modulo10(u"5"), "9");
    EXPECT_EQ(Modulo11(u"123", 7, true), "5");
    EXPECT_EQ(Modulo11(u"123", 7, false), "6");
    EXPECT_EQ(Modulo11(u"6", 7, true), "1");
    EXPECT_EQ(Modulo11(u"6", 7, false), "0");
    EXPECT_EQ(Modulo11(u"001", 9, false), "9");
    EXPECT_EQ(Modulo11(u"756", 9, false), "0");
    // the remainder 10 comes back as "10"
    EXPECT_EQ(Modulo11(u"00000000001", 9, true), "2");
    EXPECT_EQ(Modulo11(u"5", 9, true), "10");
    // the weights restart after the maximum: 2..7 then 2 again
    EXPECT_EQ(Modulo11(u"1000000", 7, true), "2");
    EXPECT_EQ(Modulo11(u"1000000", 10, true), "8");

    EXPECT_THROW(Modulo10(u"12a"), ErroConversao);
    EXPECT_THROW(Modulo11(u"1 2", 9, false), ErroConversao);
}

TEST(FatorVencimento, RestartsAt1000On22February2025)
{
    const struct {
        QDate data;
        const char *fator;
    } casos[] = {
        {QDate(1997, 10, 8), "0001"},
        {QDate(2000, 7, 3), "1000"},
        {QDate(2008, 2, 1), "3769"},
        {QDate(2025, 2, 21), "9999"},
        {QDate(2025, 2, 22), "1000"},
        {QDate(2025, 2, 23), "1001"},
        {QDate(2026, 1, 1), "1313"},
        {QDate(2026, 6, 15), "1478"},
        {QDate(2027, 3, 10), "1746"},
        // the next turn, 9000 days later
        {QDate(2049, 10, 13), "9999"},
        {QDate(2049, 10, 14), "1000"},
        // a slip without due date
        {QDate(), "0000"},
    };
    for (const auto &c : casos)
        EXPECT_EQ(CalcularFatorVencimento(c.data), c.fator) << c.data.toString().toStdString();

    EXPECT_THROW(CalcularFatorVencimento(QDate(1997, 10, 6)), ErroBoleto);
}

// a Banco do Brasil title whose free field is 25 zeros (7-digit agreement
// of zeros, nosso número 0, wallet 00)
TgbTitulo *tituloZero(TgbTitulo &t)
{
    preencher(t, {.banco = "1", .carteira = "00", .convenio = "0000000", .nossoNumero = "0",
                  .vencimento = QDate(2000, 7, 3), .valor = "100,00"});
    return &t;
}

TEST(CodigoBarra, LayoutCheckDigitAndTypeableLine)
{
    TgbTitulo t;
    tituloZero(t);
    const TgbCobCodBar codigo = t.GerarCodigoBarra();
    EXPECT_EQ(codigo.Codigo, "00191100000000100000000000000000000000000000");
    EXPECT_EQ(codigo.GerarLinhaDigitavel(), "00190.00009 00000.000000 00000.000000 1 10000000010000");

    // value in cents from the four-place amount, rounded half up
    t.ValorDocumento = Decimal::fromString("1234,5650");
    EXPECT_EQ(t.GerarCodigoBarra().Codigo.mid(9, 10), "0000123457");
    t.ValorDocumento = Decimal::fromString("99999999,99");
    EXPECT_EQ(t.GerarCodigoBarra().Codigo.size(), 44);
}

TEST(CodigoBarra, RefusesWhatTheBankCannotRead)
{
    TgbTitulo t;
    tituloZero(t);
    t.ValorDocumento = Decimal::fromString("100000000,00");
    EXPECT_THROW(t.GerarCodigoBarra(), ErroBoleto);
    t.ValorDocumento = Decimal::fromString("-1");
    EXPECT_THROW(t.GerarCodigoBarra(), ErroBoleto);

    tituloZero(t);
    t.DataVencimento = QDate(1997, 1, 1);
    EXPECT_THROW(t.GerarCodigoBarra(), ErroBoleto);

    // a one-character wallet leaves a blank in the free field
    tituloZero(t);
    t.Carteira = "7";
    try {
        t.GerarCodigoBarra();
        FAIL() << "a blank in the free field must not give a bar code";
    } catch (const ErroBoleto &e) {
        EXPECT_TRUE(e.mensagem().contains("001")) << e.mensagem().toStdString();
    }

    EXPECT_THROW(TgbCobCodBar("123").GerarLinhaDigitavel(), ErroBoleto);
    EXPECT_THROW(TgbCobCodBar("0019110000000010000000000000000000000000000X").GerarLinhaDigitavel(), ErroConversao);
}

TEST(Barras, Interleaved2of5Pattern)
{
    EXPECT_EQ(TgbCobCodBar("12").GerarBarras(), "00001001000011100");
    EXPECT_EQ(TgbCobCodBar("1").GerarBarras(), "00000100101001100");
    EXPECT_EQ(TgbCobCodBar("").GerarBarras(), "0000100");
    EXPECT_EQ(TgbCobCodBar("1a").GerarBarras(), "Erro");
    EXPECT_TRUE(TgbCobCodBar("1a").GerarImagem().isNull());

    TgbTitulo t;
    tituloZero(t);
    const TgbCobCodBar codigo = t.GerarCodigoBarra();
    EXPECT_EQ(codigo.GerarBarras().size(), 227);
    const QImage imagem = codigo.GerarImagem();
    EXPECT_EQ(imagem.width(), 405);
    EXPECT_EQ(imagem.height(), 50);
}

// Reads a row of the bar image back into digits: runs of one colour are
// narrow (1 pixel) or wide (3 pixels); after the start code each pair of
// digits is five bars (first digit) interleaved with five spaces (second).
QString lerImagem(const QImage &imagem, int linha)
{
    QString elementos;
    int x = 0;
    while (x < imagem.width()) {
        const QRgb cor = imagem.pixel(x, linha);
        int largura = 0;
        while (x < imagem.width() && imagem.pixel(x, linha) == cor) {
            ++largura;
            ++x;
        }
        if (largura == 1)
            elementos += '0';
        else if (largura == 3)
            elementos += '1';
        else
            return QStringLiteral("largura %1").arg(largura);
    }
    return elementos;
}

QString decodificarBarras(const QString &barras)
{
    static const char *padroes[10] = {"00110", "10001", "01001", "11000", "00101",
                                      "10100", "01100", "00011", "10010", "01010"};
    if (!barras.startsWith("0000") || !barras.endsWith("100") || (barras.size() - 7) % 10 != 0)
        return QStringLiteral("moldura");
    QString digitos;
    for (qsizetype i = 4; i + 10 <= barras.size() - 3; i += 10) {
        QString barra, espaco;
        for (int k = 0; k < 10; k += 2) {
            barra += barras[i + k];
            espaco += barras[i + k + 1];
        }
        for (const QString &p : {barra, espaco}) {
            int digito = -1;
            for (int d = 0; d < 10; ++d)
                if (p == QLatin1String(padroes[d]))
                    digito = d;
            if (digito < 0)
                return QStringLiteral("padrão %1").arg(p);
            digitos += QChar('0' + digito);
        }
    }
    return digitos;
}

TEST(Barras, ImageOfAGeneratedSlipReadsBackAsItsCode)
{
    TgbTitulo t;
    preencher(t, {.banco = "237", .agencia = "1172", .conta = "0403005", .carteira = "06", .nossoNumero = "75896452",
                  .vencimento = QDate(2026, 6, 15), .valor = "2952,95"});
    const TgbCobCodBar codigo = t.GerarCodigoBarra();
    const QString barras = codigo.GerarBarras();
    EXPECT_EQ(decodificarBarras(barras), codigo.Codigo);

    const QImage imagem = codigo.GerarImagem();
    ASSERT_EQ(imagem.width(), 405);
    for (int y : {0, 25, 49})
        EXPECT_EQ(decodificarBarras(lerImagem(imagem, y)), codigo.Codigo) << "linha " << y;
    // the quiet start: the first pixel is a narrow bar, black
    EXPECT_EQ(imagem.pixel(0, 0), qRgb(0, 0, 0));
    EXPECT_EQ(imagem.pixel(1, 0), qRgb(255, 255, 255));
}

} // namespace
