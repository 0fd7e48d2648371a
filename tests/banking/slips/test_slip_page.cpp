// The printed slip page: its layout (every part's elements at their places,
// the part-only captions), the kit's own instruction lines before the
// title's, the logos beside the program, the monochrome picture and a PDF
// of several slips read back as text.
#include "tests/banking/slip_test_support.h"

#include "banking/slipkit/slip_error.h"
#include "banking/slips/slip_page.h"

#include "core/kernel/startup.h"

#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

void titulo(TgbTitulo &t, const char *sacado, const char *fatura)
{
    DadosTitulo d;
    d.banco = "237";
    d.agencia = "1234";
    d.digitoAgencia = "5";
    d.conta = "12345";
    d.digitoConta = "6";
    d.carteira = "09";
    d.nossoNumero = "00000000345";
    d.seuNumero = fatura;
    d.vencimento = QDate(2026, 2, 4);
    d.valor = "1234.50";
    preencher(t, d);
    t.Sacado.Nome = QString::fromLatin1(sacado);
    t.Cedente.Nome = QStringLiteral("Loja Teste Ltda");
    t.DataDocumento = QDate(2026, 1, 5);
    t.NumeroDocumento = QString::fromLatin1(fatura);
}

} // namespace

TEST(SlipPage, LayoutHoldsEveryPartAtItsPlace)
{
    const TBoleto b;
    const struct {
        const char *nome;
        QRect caixa;
        const char *texto;
    } casos[] = {
        {"lblReciboSacado", {224, 14, 481, 19}, "Recibo do Sacado"},
        {"lblFichaCaixa", {224, 376, 481, 19}, "Ficha de Caixa"},
        {"lblLocalPagamento3", {0, 755, 510, 11}, "Local de Pagamento"},
        {"lblDataVencimento", {516, 36, 53, 11}, "Vencimento"},
        {"lblDataVencimento2", {516, 396, 190, 11}, "Vencimento"},
        {"txtNomeBanco", {0, 16, 136, 19}, ""},
        {"txtNomeBanco3", {8, 737, 136, 17}, ""},
        {"txtValorDocumento", {512, 118, 177, 23}, ""},
        {"txtValorDocumento2", {510, 478, 179, 16}, ""},
        {"lblValorMoraMulta", {516, 181, 190, 11}, "(+) Mora/Multa"},
        {"lblMoraMulta3", {516, 899, 190, 11}, "(+) Mora/Multa"},
        {"LogoEmpresa2", {376, 504, 130, 40}, ""},
        {"LogoMarca3", {4, 723, 130, 30}, ""},
        {"txtInstrucoes3", {8, 862, 502, 105}, ""},
        {"lblRecebidoComChequeC", {0, 326, 233, 11}, "banco sacado."},
        {"lblAutenticacaoMecanica2", {516, 670, 190, 11}, "Autenticação mecânica"},
        {"lblAutenticacaoMecanica3", {516, 1029, 190, 11}, "Autenticação mecânica - Ficha de Compensação"},
        {"shpCorte1", {0, 360, 721, 0}, ""},
        {"shpV512_36_3", {512, 755, 0, 216}, ""},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        const ElementoBoleto &e = b.elemento(QString::fromLatin1(c.nome));
        EXPECT_EQ(e.caixa, c.caixa);
        EXPECT_EQ(e.texto, QString::fromUtf8(c.texto));
    }
    // the part-only elements stand in their part alone
    for (const char *nome : {"lblReciboSacado2", "lblFichaCaixa2", "lblFichaCaixa3", "txtLinhaDigitavel",
                             "imgCodigoBarras", "lblRecebidoComCheque2", "lblValorMoraMulta2"})
        EXPECT_EQ(b.procurar(QString::fromLatin1(nome)), nullptr) << nome;
    EXPECT_FALSE(b.elemento(QStringLiteral("LogoEmpresa1")).esticar);
    EXPECT_TRUE(b.elemento(QStringLiteral("LogoEmpresa2")).esticar);
}

TEST(SlipPage, KitInstructionsComeFirstAndAmountsUseTheBrazilianFormat)
{
    TgbTitulo t;
    titulo(t, "Mercado Bom", "345");
    t.DataProtesto = QDate(2026, 3, 10);
    t.ValorAbatimento = Decimal::fromString(QStringLiteral("1234.50"));
    t.ValorMoraJuros = Decimal::fromString(QStringLiteral("0.41"));
    t.Instrucoes = {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")};
    EXPECT_EQ(LinhasInstrucao(t).join(QLatin1Char('|')),
              QStringLiteral("Protestar em 10/03/2026|Conceder abatimento de R$ 1.234,50 para pagamento até 04/02/2026|"
                             "Cobrar juros de R$ 0,41 por dia de atraso|A|B|C"));
    TBoleto b;
    PrepararBoleto(t, b);
    EXPECT_EQ(b.elemento(QStringLiteral("txtValorDocumento2")).texto, QStringLiteral("1.234,50"));
    EXPECT_EQ(b.elemento(QStringLiteral("txtInstrucoes")).texto, LinhasInstrucao(t).join(QLatin1Char('\n')));
    EXPECT_EQ(b.elemento(QStringLiteral("txtSacadoNome3")).texto, QStringLiteral("MERCADO BOM"));
    EXPECT_EQ(b.elemento(QStringLiteral("txtSacadoCPFCGC")).texto, QStringLiteral("CPF: "));
    t.Sacado.TipoInscricao = tiOutro;
    t.Sacado.NumeroCPFCGC = QStringLiteral("123");
    PrepararBoleto(t, b);
    EXPECT_EQ(b.elemento(QStringLiteral("txtSacadoCPFCGC2")).texto, QStringLiteral("123"));
}

TEST(SlipPage, LogosComeFromBesideTheProgram)
{
    QTemporaryDir pasta;
    DefinirPastaDoPrograma(pasta.path());
    auto imagem = [&](const char *nome, int largura) {
        QImage i(largura, 10, QImage::Format_RGB32);
        i.fill(Qt::black);
        ASSERT_TRUE(i.save(QDir(pasta.path()).filePath(QString::fromLatin1(nome)), "BMP"));
    };
    imagem("237.bmp", 11);
    imagem("logo_boleto.bmp", 12);
    imagem("minha.bmp", 13);
    TgbTitulo t;
    titulo(t, "X", "1");
    TBoleto b;
    t.LogoMarcaEmpresa = QStringLiteral("minha.bmp");
    PrepararBoleto(t, b);
    EXPECT_EQ(b.elemento(QStringLiteral("LogoMarca2")).imagem.width(), 11);
    EXPECT_EQ(b.elemento(QStringLiteral("LogoEmpresa3")).imagem.width(), 13);
    t.LogoMarcaEmpresa = QStringLiteral("falta.bmp");
    PrepararBoleto(t, b);
    EXPECT_EQ(b.elemento(QStringLiteral("LogoEmpresa1")).imagem.width(), 12);
    // a name never leads out of the program's folder
    t.LogoMarcaEmpresa = QStringLiteral("../") + QFileInfo(pasta.path()).fileName() + QStringLiteral("/minha.bmp");
    PrepararBoleto(t, b);
    EXPECT_EQ(b.elemento(QStringLiteral("LogoEmpresa1")).imagem.width(), 13);
    // a bank without a logo: empty boxes, name and code still there
    t.Cedente.ContaBancaria.Banco.setCodigo(QStringLiteral("341"));
    t.Carteira = QStringLiteral("109");
    PrepararBoleto(t, b);
    EXPECT_TRUE(b.elemento(QStringLiteral("LogoMarca1")).imagem.isNull());
    EXPECT_EQ(b.elemento(QStringLiteral("txtCodigoBanco")).texto, QStringLiteral("341-7"));
    EXPECT_FALSE(b.elemento(QStringLiteral("txtNomeBanco")).texto.isEmpty());
    DefinirPastaDoPrograma(QString());
}

TEST(SlipPage, PictureIsGreyAndPdfOfThreeSlipsReadsBack)
{
    TgbTitulo t1, t2, t3;
    titulo(t1, "Mercado Um", "341");
    titulo(t2, "Mercado Dois", "342");
    titulo(t3, "Mercado Tres", "343");
    const QImage img = GerarImagemBoleto(t1, 100);
    EXPECT_EQ(img.format(), QImage::Format_Grayscale8);
    EXPECT_EQ(img.size(), QSize(827, 1169)); // A4 at 100 per inch
    // the small print keeps its shades: not only black and white
    bool cinza = false, preto = false;
    for (int y = 0; y < img.height() && !(cinza && preto); y += 3)
        for (int x = 0; x < img.width(); ++x) {
            const int v = qGray(img.pixel(x, y));
            cinza = cinza || (v > 40 && v < 215);
            preto = preto || v < 20;
        }
    EXPECT_TRUE(cinza);
    EXPECT_TRUE(preto);

    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("boletos.pdf"));
    GerarPDFBoletos({&t1, &t2, &t3}, pdf);
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    ASSERT_TRUE(p.waitForFinished(20000));
    const QStringList paginas = QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\f'), Qt::SkipEmptyParts);
    ASSERT_EQ(paginas.size(), 3);
    const TgbTitulo *titulos[] = {&t1, &t2, &t3};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const QString &texto = paginas[i];
        EXPECT_TRUE(texto.contains(titulos[i]->GerarCodigoBarra().GerarLinhaDigitavel())) << texto.toStdString();
        EXPECT_EQ(texto.count(titulos[i]->Sacado.Nome.toUpper()), 3);
        EXPECT_TRUE(texto.contains(QStringLiteral("Recibo do Sacado")));
        EXPECT_TRUE(texto.contains(QStringLiteral("Ficha de Caixa")));
        EXPECT_TRUE(texto.contains(QStringLiteral("1.234,50")));
    }
    // a slip that cannot be made leaves no file
    TgbTitulo semBanco;
    titulo(semBanco, "Y", "9");
    semBanco.Cedente.ContaBancaria.Banco.setCodigo(QStringLiteral("999"));
    const QString outro = dir.filePath(QStringLiteral("outro.pdf"));
    EXPECT_THROW(GerarPDFBoletos({&t1, &semBanco}, outro), ErroBoleto);
    EXPECT_FALSE(QFileInfo::exists(outro));
}

// The slip is read by people and by the bank's cashier: due date, amount,
// nosso número, the instructions and the typeable line at the sizes of a
// bank slip, as the PDF's own word boxes say (heights in points).
TEST(SlipPage, TheFieldsAreReadableInThePdf)
{
    TgbTitulo t;
    titulo(t, "Mercado Um", "341");
    t.Instrucoes = QStringList{QStringLiteral("APOS O VENCIMENTO COBRAR MULTA")};
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("boleto.pdf"));
    GerarPDFBoletos({&t}, pdf);
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    ASSERT_TRUE(p.waitForFinished(20000));
    const QString html = QString::fromUtf8(p.readAllStandardOutput());
    // the tallest box of a word, in points
    const auto altura = [&](const QString &palavra) {
        static const QRegularExpression caixa(
            QStringLiteral("<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" yMax=\"([0-9.]+)\">([^<]*)</word>"));
        double maior = 0;
        for (auto it = caixa.globalMatch(html); it.hasNext();) {
            const QRegularExpressionMatch m = it.next();
            if (m.captured(5) == palavra)
                maior = std::max(maior, m.captured(4).toDouble() - m.captured(2).toDouble());
        }
        return maior;
    };
    const QString linhaDigitavel = t.GerarCodigoBarra().GerarLinhaDigitavel();
    // a word's box is its font's ascent and descent, some 1.15 to 1.2 times
    // its size in points: a size is taken as between 1.1 and 1.3 times it
    const auto pontos = [](QString palavra, double minimo, double maximo) {
        return std::tuple{std::move(palavra), minimo * 1.1, maximo * 1.3};
    };
    const std::tuple<QString, double, double> casos[] = {
        pontos(QStringLiteral("04/02/2026"), 9, 10),                          // due date
        pontos(QStringLiteral("1.234,50"), 9, 10),                            // the amount
        pontos(t.TextosDoBanco().NossoNumero.section(QLatin1Char(' '), -1), 9, 10), // nosso número
        pontos(QStringLiteral("R$"), 8, 8),                                   // the currency's box
        pontos(QStringLiteral("COBRAR"), 7, 7),                               // instructions
        pontos(linhaDigitavel.section(QLatin1Char(' '), 0, 0), 11, 12),       // typeable line
    };
    for (const auto &[palavra, minimo, maximo] : casos) {
        SCOPED_TRACE(palavra.toStdString());
        const double h = altura(palavra);
        EXPECT_GE(h, minimo) << html.left(3000).toStdString();
        EXPECT_LE(h, maximo);
    }
}
