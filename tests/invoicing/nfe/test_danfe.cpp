// The DANFE of an NF-e: a document of many items over three pages read back
// from the PDF, the options of the call, its failures; the Code 128C of the
// key; the indentation of an XML text.
#include "invoicing/nfe/danfe.h"
#include "invoicing/nfe/nfe_xml_writer.h"

#include "core/utils/code128.h"
#include "core/utils/conversion_error.h"
#include "core/utils/nfe_key.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// The fields agree with those documento() writes: state 41, June 2025, the issuer's CNPJ, model
// 55, series 001, number 000001234, then 1, the code 00001234 and the check digit 9.
const QString Chave = QStringLiteral("41250612345678000195550010000012341000012349");

QString descricao(int n) { return QStringLiteral("PRODUTO DE TESTE NUMERO %1").arg(n); }

// an NF-e of `itens` items, each of value n
QByteArray documento(int itens)
{
    // The document under construction is held by TNFe, and each Gerar adds its group to it. The
    // order of the calls is therefore the order of the elements, and two documents cannot be built
    // at the same time.
    QString arquivo;
    TNFe::CriarXML(QString(), Chave, QString(), QStringLiteral("4.00"), arquivo);
    TIDENTIFICACAO ide;
    ide.cUF = QStringLiteral("41");
    ide.natOp = QStringLiteral("VENDA DE MERCADORIA");
    ide.mod = QStringLiteral("55");
    ide.serie = QStringLiteral("1");
    ide.nNF = QStringLiteral("1234");
    ide.dhEmi = ide.dhSaiEnt = QStringLiteral("2025-06-10T10:20:30-03:00");
    ide.tpNF = QStringLiteral("1");
    ide.tpAmb = QStringLiteral("1");
    ide.Gerar();
    TEMITENTE e;
    e.CNPJ = QStringLiteral("12345678000195");
    e.xNome = QStringLiteral("FERRAGENS MODELO LTDA");
    e.xLgr = QStringLiteral("RUA DAS FLORES");
    e.nro = QStringLiteral("100");
    e.xBairro = QStringLiteral("CENTRO");
    e.xMun = QStringLiteral("Maringá");
    e.UF = QStringLiteral("PR");
    e.CEP = QStringLiteral("87010000");
    e.IE = QStringLiteral("9012345678");
    e.Gerar();
    TDESTINATARIO d;
    d.pessoa = QStringLiteral("J");
    d.CNPJ = QStringLiteral("11222333000181");
    d.xNome = QStringLiteral("CLIENTE EXEMPLO SA");
    d.xMun = QStringLiteral("Curitiba");
    d.UF = QStringLiteral("PR");
    d.indIEDest = QStringLiteral("1");
    d.IE = QStringLiteral("9087654321");
    d.Gerar();
    double total = 0;
    for (int n = 1; n <= itens; ++n) {
        TPRODUTO p;
        p.nItem = n;
        // Padded to five digits, so that P00001 is not found inside P00010.
        p.cProd = QStringLiteral("P%1").arg(n, 5, 10, QLatin1Char('0'));
        p.xProd = descricao(n);
        p.NCM = QStringLiteral("73181500");
        p.CFOP = QStringLiteral("5102");
        p.uCom = p.uTrib = QStringLiteral("UN");
        p.qCom = p.qTrib = 1;
        p.vUnCom = p.vUnTrib = p.vProd = n;
        p.indTot = QStringLiteral("1");
        p.Gerar();
        TIMPOSTO imp;
        // The taxes are written between Abrir and Fechar so that they fall inside the tax group of
        // the item just generated.
        imp.Abrir();
        TICMS icms;
        icms.orig = QStringLiteral("0");
        icms.CST = QStringLiteral("00");
        icms.modBC = QStringLiteral("3");
        icms.vBC = n;
        icms.pICMS = 12;
        // Item 50, for example, has base 50 and ICMS 6.00.
        icms.vICMS = n * 0.12;
        icms.Gerar(icms.CST);
        TPIS pis;
        pis.Gerar(QStringLiteral("07"));
        TCOFINS cofins;
        cofins.Gerar(QStringLiteral("07"));
        imp.Fechar();
        // Item n is worth n, so the total is itens x (itens + 1) / 2: 3 for two items, 8515 for
        // 130.
        total += n;
    }
    TTOTAL t;
    t.vProd = t.vNF = total;
    t.vBC = total;
    t.vICMS = total * 0.12;
    t.Gerar();
    TTRANSPORTE tr;
    tr.Abrir();
    tr.modFrete = QStringLiteral("9");
    tr.Gerar();
    tr.Fechar();
    TCOBRANCA c;
    // The invoice and its instalments have to be generated before Fechar for the billing group to
    // hold them.
    c.Abrir();
    c.nFat = QStringLiteral("001");
    c.vOrig = c.vLiq = total;
    c.Gerar();
    for (int i = 1; i <= 3; ++i) {
        TDUPLICATA dup;
        dup.nDup = QStringLiteral("00%1").arg(i);
        // The three fall on the 10th of July, August and September of 2025.
        dup.dVenc = QDate(2025, 6 + i, 10).toString(Qt::ISODate);
        dup.vDup = total / 3;
        dup.Gerar();
    }
    c.Fechar();
    TINFORMACAO inf;
    inf.infCpl = QStringLiteral("Pedido 500");
    inf.Gerar();
    // The document is closed before its text is taken.
    TNFe::Fechar();
    return TNFe::Documento();
}

// Gives an empty text when the program is not in the PATH.
QString programa(const QString &nome) { return QStandardPaths::findExecutable(nome); }

// Returns only the standard output. A program that does not start, or prints nothing within 30
// seconds, gives an empty text, which then fails the expectations of the caller.
QString saida(const QString &prog, const QStringList &args)
{
    QProcess p;
    p.start(prog, args);
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

} // namespace

TEST(DANFE, ThreePagesReadBackForTheKeyTheTotalsAndEveryItem)
{
    // Without the tool that reads the PDF back the test is skipped and not failed.
    if (programa(QStringLiteral("pdftotext")).isEmpty())
        GTEST_SKIP() << "pdftotext not installed";
    // The page count, the totals and the search of the items all hang on this number; changing it
    // means working out 3, 8.515,00 and 1.021,80 again.
    constexpr int Itens = 130;
    DadosDANFE dados;
    QString erro;
    ASSERT_TRUE(LerDadosDANFE(documento(Itens), dados, erro)) << erro.toStdString();
    ASSERT_EQ(int(dados.itens.size()), Itens);
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("danfe.pdf"));
    EXPECT_EQ(EscreverPDFDANFE(dados, QString(), pdf), 3);

    const QString info = saida(programa(QStringLiteral("pdfinfo")), {pdf});
    // The word boundary keeps 30 or 31 pages from passing as 3.
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+3\\b")))) << info.toStdString();
    // The raw mode keeps the text in the order of the PDF's content, which the search of the items
    // in sequence depends on. The last dash sends the text to the standard output.
    const QString texto = saida(programa(QStringLiteral("pdftotext")), {QStringLiteral("-raw"), pdf, QStringLiteral("-")});
    // the key as printed, on every page, and the page numbers
    EXPECT_EQ(texto.count(FormatarChaveNFe(Chave)), 3) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("FOLHA 1/3")));
    EXPECT_TRUE(texto.contains(QStringLiteral("FOLHA 3/3")));
    EXPECT_TRUE(texto.contains(QStringLiteral("Nº 000.001.234")));
    // the totals: 1 + 2 + ... + 130 = 8515, the ICMS 12 % of it
    EXPECT_TRUE(texto.contains(QStringLiteral("8.515,00")));
    EXPECT_TRUE(texto.contains(QStringLiteral("1.021,80")));
    EXPECT_TRUE(texto.contains(QStringLiteral("VALOR TOTAL DA NOTA")));
    // the instalments and the recipient
    EXPECT_TRUE(texto.contains(QStringLiteral("10/09/2025")));
    EXPECT_TRUE(texto.contains(QStringLiteral("11.222.333/0001-81")));
    // every item, its code, description and value, in order
    int desde = 0;
    for (int n = 1; n <= Itens; ++n) {
        // The blank after the number matters: without it "NUMERO 1" would also match "NUMERO 10".
        // Searching from the previous hit proves the order as well as the presence.
        const int i = texto.indexOf(descricao(n) + QLatin1Char(' '), desde);
        // Stops at the first item not found, since a position of -1 would be no use as the start
        // of the next search.
        ASSERT_GE(i, 0) << "item " << n;
        EXPECT_TRUE(texto.contains(QStringLiteral("P%1").arg(n, 5, 10, QLatin1Char('0'))));
        desde = i;
    }
}

TEST(DANFE, OptionsOfTheCallAndItsFailures)
{
    QTemporaryDir dir;
    QStringList mostrados;
    // The viewer is a hook shared by the whole program. This one records the path in place of
    // opening a window, and the previous one is kept to be put back at the end.
    const VisualizadorPDF anterior =
        DefinirVisualizadorDANFE([&](const QString &caminho) {
            mostrados << caminho;
            return true;
        });
    const QString xml = QString::fromUtf8(documento(2));
    QString mensagem;
    // the options of the authorised DANFE: the file, the folder, shown
    EXPECT_EQ(GeraPDFDANFE(xml, QStringLiteral("/nao/existe/LogoNFe001.JPG"), QStringLiteral("S"),
                           QStringLiteral("N"), QStringLiteral("S"), QString(), QStringLiteral("T"),
                           QStringLiteral("[RODAPE=][VISUALIZAR][ARQUIVO=NFe.pdf][PASTA=%1]").arg(dir.path()), mensagem),
              DANFEGerado)
        << mensagem.toStdString();
    const QString pdf = QDir(dir.path()).filePath(QStringLiteral("NFe.pdf"));
    EXPECT_TRUE(QFile::exists(pdf));
    // Exactly one path, the file name joined to the folder of the options.
    EXPECT_EQ(mostrados, QStringList(pdf));
    EXPECT_FALSE(mensagem.contains(QString::fromUtf8(AvisoSemVisualizadorPDF)));
    // no viewer took it: written all the same, and the message says so
    DefinirVisualizadorDANFE([](const QString &) { return false; });
    // Writes over the NFe.pdf of the first call, and the result is still success although the
    // viewer refused it.
    EXPECT_EQ(GeraPDFDANFE(xml, QString(), QStringLiteral("[VISUALIZAR][ARQUIVO=NFe.pdf][PASTA=%1]").arg(dir.path()), mensagem),
              DANFEGerado);
    EXPECT_TRUE(mensagem.endsWith(QString::fromUtf8(AvisoSemVisualizadorPDF))) << mensagem.toStdString();
    // The recording viewer returns, so that the calls below would show up in the list if they
    // displayed anything.
    DefinirVisualizadorDANFE([&](const QString &caminho) {
        mostrados << caminho;
        return true;
    });
    // without VISUALIZAR the PDF is written, not shown
    EXPECT_EQ(GeraPDFDANFE(xml, QString(),
                           QStringLiteral("[RODAPE=][ARQUIVO=NFe0001234.pdf][PASTA=%1]").arg(dir.path()), mensagem),
              DANFEGerado);
    EXPECT_TRUE(QFile::exists(QDir(dir.path()).filePath(QStringLiteral("NFe0001234.pdf"))));
    // Still the single path of the first call: the refusing viewer recorded nothing, and this call
    // did not ask to show the file.
    EXPECT_EQ(mostrados.size(), 1);
    // a plain path
    EXPECT_EQ(GeraPDFDANFE(xml, QString(), dir.filePath(QStringLiteral("x.pdf")), mensagem), DANFEGerado);

    // no NF-e, a folder that does not exist, a file name that leaves the folder
    EXPECT_EQ(GeraPDFDANFE(QStringLiteral("<nota>"), QString(), dir.filePath(QStringLiteral("y.pdf")), mensagem),
              DANFEXmlInvalido);
    EXPECT_FALSE(mensagem.isEmpty());
    // Unlike the unclosed tag before, this text is well-formed XML; it is refused because it holds
    // no NF-e.
    EXPECT_EQ(GeraPDFDANFE(QStringLiteral("<a/>"), QString(), dir.filePath(QStringLiteral("y.pdf")), mensagem),
              DANFEXmlInvalido);
    EXPECT_EQ(GeraPDFDANFE(xml, QString(), dir.filePath(QStringLiteral("nao/existe/z.pdf")), mensagem),
              DANFEFalhaArquivo);
    EXPECT_TRUE(mensagem.contains(QStringLiteral("Não foi possível gravar o PDF")));
    // The folder itself exists here, so it is the ".." in the name that causes the failure.
    EXPECT_EQ(GeraPDFDANFE(xml, QString(), QStringLiteral("[ARQUIVO=../fora.pdf][PASTA=%1]").arg(dir.path()), mensagem),
              DANFEFalhaArquivo);
    // None of the failures reached the viewer.
    EXPECT_EQ(mostrados.size(), 1);
    // The recording viewer refers to local variables of this test, so it must not outlive it. The
    // checks up to here are EXPECTs, which go on after a failure, so this line is still reached.
    DefinirVisualizadorDANFE(anterior);

    // the authorised document carries its protocol
    const QString proc = QStringLiteral("<nfeProc xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"4.00\">") +
                         xml.mid(xml.indexOf(QStringLiteral("<NFe"))) +
                         QStringLiteral("<protNFe versao=\"4.00\"><infProt><nProt>141250000012345</nProt>"
                                        "<dhRecbto>2025-06-10T10:25:00-03:00</dhRecbto></infProt></protNFe></nfeProc>");
    DadosDANFE dados;
    QString erro;
    ASSERT_TRUE(LerDadosDANFE(proc.toUtf8(), dados, erro)) << erro.toStdString();
    // The protocol number and the time of receipt are joined, the date in Brazilian order and
    // without its offset from UTC.
    EXPECT_EQ(dados.protocolo, QStringLiteral("141250000012345 - 10/06/2025 10:25:00"));
    // The key is read from the NFe inside nfeProc just as from a bare document.
    EXPECT_EQ(dados.chave, Chave);
}

TEST(Code128C, SymbolsOfTheDigitPairsWithTheirCheck)
{
    // "1234": start C (105), 12, 34, check (105 + 12 + 2 x 34) mod 103 = 82, stop
    const std::vector<int> esperado = {2, 1, 1, 2, 3, 2, 1, 1, 2, 2, 3, 2, 1, 3, 1, 1, 2, 3,
                                       1, 2, 1, 2, 4, 1, 2, 3, 3, 1, 1, 1, 2};
    // Bars and spaces alternate as widths: six for each of the start, the two pairs and the check,
    // seven for the stop, 31 in all.
    EXPECT_EQ(Code128C(QStringLiteral("1234")), esperado);
    // a key: 22 pairs, 11 modules a symbol, 13 the stop
    const std::vector<int> chave = Code128C(Chave);
    // The 44 digits make 22 pairs; with the start and the check there are 24 symbols, so 264 + 13
    // = 277 modules.
    EXPECT_EQ(ModulosCode128(chave), 11 * (22 + 2) + 13);
    // Set C encodes digits two by two, so an odd count, a letter and an empty text are all
    // refused.
    EXPECT_THROW(Code128C(QStringLiteral("123")), ErroConversao);
    EXPECT_THROW(Code128C(QStringLiteral("12A4")), ErroConversao);
    EXPECT_THROW(Code128C(QString()), ErroConversao);
}
