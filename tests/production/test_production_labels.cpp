// The plant's label programs as golden EPL2 lines (the box label's product
// rows and first line, the number of labels trimmed, a quote in a name
// escaped; two reels with leftovers as two programs with Brazilian
// numbers), and both dialogs writing their file under the drive-C root and
// sending it to a port resolved to a test file.
#include "production_fixture.h"

#include "production/labels/label_forms.h"
#include "production/labels/production_labels.h"

#include "core/config/deployment.h"
#include "core/report/printer_port.h"
#include "core/ui/form_driver.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>

namespace {

// Checks the label text at two levels. The plain tests give LinhasEtiquetaCaixa and
// LinhasEtiquetaSobra hand-built data and compare the returned lines by index, so a line added or
// dropped shifts the later indexes. The EtiquetasGrafica tests drive the two dialogs instead: a
// valid print writes the file named by Arquivo() and shows the send button, which passes the file
// on to the port. That path depends on the fixture's SetUp, which points both the drive-C root and
// LPT1 into one temporary folder.
Decimal D(const char *s) { return Decimal::fromInvariantString(QString::fromLatin1(s)); }

// Setup lines that open a label program; the first text line therefore stands at index 6.
const QStringList kInicio = {"N", "ZB", "D5", "S1", "JF", "O"};

} // namespace

TEST(ProductionLabels, BoxLabelRowsFirstLineAndCopies)
{
    EtiquetaCaixa e;
    e.cliente = 42;
    e.razao = QStringLiteral("ACME INDUSTRIA");
    e.fantasia = QStringLiteral("ACME \"A\" PAPEIS");
    e.cidade = QStringLiteral("CURITIBA");
    e.uf = QStringLiteral("PR");
    e.opSistema = QStringLiteral("121");
    // The middle product is wholly empty, so its row is left out and the third product moves up to
    // the second printed row.
    e.produtos = {{QStringLiteral("15"), QStringLiteral("100"), QStringLiteral("ETIQUETA 40X25")},
                  {QString(), QString(), QString()},
                  {QStringLiteral("7"), QStringLiteral("2"), QStringLiteral("RIBBON CERA")}};
    e.fabricacao = QStringLiteral("17/12/2026");
    e.conferente = QStringLiteral("ANA PAULA DE SOUZA");
    const QStringList l = LinhasEtiquetaCaixa(e, 3);
    EXPECT_EQ(l.mid(0, 6), kInicio);
    // The customer code is padded to five digits, 42 becoming 00042; the product codes below are
    // padded to seven, 15 becoming 0000015.
    EXPECT_EQ(l.at(6), QStringLiteral("A30,30,0,4,1,1,N,\"00042-ACME INDUSTRIA\""));
    // The quotes inside the name carry a backslash, because a bare quote would end the EPL2 text
    // field early.
    EXPECT_EQ(l.at(7), QStringLiteral("A30,60,0,3,1,1,N,\"ACME \\\"A\\\" PAPEIS\""));
    EXPECT_EQ(l.at(8), QStringLiteral("A30,130,0,4,1,1,N,\"CURITIBA/PR\""));
    EXPECT_EQ(l.at(14), QStringLiteral("A420,210,0,4,1,1,N,\"121\""));
    EXPECT_EQ(l.at(19), QStringLiteral("A30,250,0,3,1,1,N,\"Quant  Codigo  Descricao\""));
    // rows 1 and 3 at y 290 and 330, the empty row leaving no gap
    EXPECT_EQ(l.at(20), QStringLiteral("A30,290,0,2,1,2,R,\"100\""));
    EXPECT_EQ(l.at(21), QStringLiteral("A130,290,0,2,1,2,R,\"0000015\""));
    EXPECT_EQ(l.at(22), QStringLiteral("A240,290,0,2,1,2,R,\"ETIQUETA 40X25\""));
    // A product row takes three lines (quantity, code, description), so the second printed row
    // begins at index 23 and its code is at 24.
    EXPECT_EQ(l.at(24), QStringLiteral("A130,330,0,2,1,2,R,\"0000007\""));
    // The name is cut to its first ten characters, which here include the blank after PAULA.
    EXPECT_EQ(l.at(27), QStringLiteral("A420,490,0,4,1,1,N,\"Conferente :ANA PAULA \""));
    EXPECT_EQ(l.last(), QStringLiteral("P3"));
    // 20 lines up to the column heading, 2 rows of 3, and 4 closing lines; printing the empty row
    // as well would make it 33.
    EXPECT_EQ(l.size(), 30);
}

TEST(ProductionLabels, LeftoverLabelsOnePerReelWithLeftover)
{
    const std::vector<SobraBobina> bobinas = {{50, QStringLiteral("L-7"), QStringLiteral("BOBINA COUCHE"), D("250"), D("120.5")},
                                              {51, QString(), QStringLiteral("BOBINA TERMICA"), D("330"), D("0")},
                                              {52, QStringLiteral("L-9"), QStringLiteral("BOBINA BOPP"), D("82.5"), D("40")}};
    const QStringList l = LinhasEtiquetaSobra(121, QDate(2026, 12, 17), bobinas, 2);
    // 21 lines for a reel, and two of the three reels have a leftover; the program of reel 52
    // therefore starts at index 21, right after the P line of reel 50.
    ASSERT_EQ(l.size(), 2 * 21);
    EXPECT_EQ(l.mid(0, 6), kInicio);
    EXPECT_EQ(l.at(6), QStringLiteral("A60,20,0,4,1,3,R,\"  >>>   SOBRA DE PAPEL - DPTO PRODUCAO  <<<  \""));
    EXPECT_EQ(l.at(8), QStringLiteral("A320,150,0,4,1,1,N,\"50\""));
    EXPECT_EQ(l.at(13), QStringLiteral("A320,250,0,4,1,1,N,\"121\""));
    EXPECT_EQ(l.at(15), QStringLiteral("A640,250,0,4,1,1,N,\"17/12/2026\""));
    EXPECT_EQ(l.at(17), QStringLiteral("A320,300,0,4,1,1,N,\"250\""));
    EXPECT_EQ(l.at(19), QStringLiteral("A320,350,0,4,1,1,N,\"120,5\""));
    EXPECT_EQ(l.at(20), QStringLiteral("P2"));
    EXPECT_EQ(l.at(21 + 8), QStringLiteral("A320,150,0,4,1,1,N,\"52\""));
    EXPECT_EQ(l.at(21 + 17), QStringLiteral("A320,300,0,4,1,1,N,\"82,5\""));
    EXPECT_EQ(l.last(), QStringLiteral("P2"));
    // With no leftover to label the result is an empty list, not a program without text.
    EXPECT_TRUE(LinhasEtiquetaSobra(121, {}, {bobinas.at(1)}, 1).isEmpty());
}

namespace {

class EtiquetasGrafica : public ProducaoDbTest
{
protected:
    // QTemporaryDir deletes the folder with its contents when the fixture is destroyed, which
    // happens after TearDown.
    QTemporaryDir pasta_;
    QString porta_;
    void SetUp() override
    {
        ProducaoDbTest::SetUp();
        RegistrarEtiquetasProducao();
        Deployment::current().setDriveCRoot(pasta_.filePath(QStringLiteral("c")));
        QDir().mkpath(pasta_.filePath(QStringLiteral("c")));
        porta_ = pasta_.filePath(QStringLiteral("lpt1.bin"));
        // Any port other than LPT1 resolves to an empty string. The lambda holds this, so TearDown
        // must remove the resolver before the fixture is destroyed.
        PrinterPort::setResolver([this](const QString &p) { return p == QLatin1String("LPT1") ? porta_ : QString(); });
    }
    void TearDown() override
    {
        PrinterPort::setResolver({});
        ProducaoDbTest::TearDown();
    }
    // A file that cannot be opened reads as empty, so a missing file shows up as a failed content
    // check.
    static QByteArray ler(const QString &caminho)
    {
        QFile f(caminho);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
};

} // namespace

TEST_F(EtiquetasGrafica, BoxLabelWrittenCheckedAndSent)
{
    produto(15, "ETIQUETA 40X25", 0);
    TfrmEtiquetaProducao f;
    FormDriver::run(f, [&](FormDriver &d) {
        EXPECT_EQ(f.windowTitle(), QStringLiteral("Etiqueta Caixa"));
        d.type(QStringLiteral("txtCliente"), QStringLiteral("10"));
        d.key(QStringLiteral("txtCliente"), Qt::Key_Return);
        EXPECT_EQ(f.txtRazao->text(), QStringLiteral("MERCADO BOM PRECO LTDA"));
        d.type(QStringLiteral("txtProdutoI"), QStringLiteral("15"));
        d.key(QStringLiteral("txtProdutoI"), Qt::Key_Return);
        EXPECT_EQ(f.txtDescricao[0]->text(), QStringLiteral("ETIQUETA 40X25"));
        EXPECT_EQ(f.txtQTD[0]->text(), QStringLiteral("1"));
        EXPECT_FALSE(f.txtProduto[4]->isVisible());
        f.txtQuantidade->setEditText(QStringLiteral("dois"));
        d.click(QStringLiteral("cmdImprimir"));
        EXPECT_FALSE(f.cmdEnviar->isVisible()); // not a whole number of labels
        // Blanks around the number are accepted, and the file then ends in P2.
        f.txtQuantidade->setEditText(QStringLiteral(" 2 "));
        d.click(QStringLiteral("cmdImprimir"));
        EXPECT_TRUE(f.cmdEnviar->isVisible());
        // Sending asks for confirmation, so the answer has to be queued before the click.
        Dialogs::script({Dialogs::Yes});
        d.click(QStringLiteral("cmdEnviar"));
        EXPECT_EQ(Dialogs::shownTexts().last(), QStringLiteral("Enviado !!!"));
        EXPECT_FALSE(f.cmdEnviar->isVisible());
    });
    const QByteArray arquivo = ler(TfrmEtiquetaProducao::Arquivo());
    EXPECT_TRUE(arquivo.startsWith("N\r\nZB\r\nD5\r\n"));
    EXPECT_TRUE(arquivo.contains("A30,30,0,4,1,1,N,\"00010-MERCADO BOM PRECO LTDA\"\r\n"));
    EXPECT_TRUE(arquivo.contains("A30,130,0,4,1,1,N,\"CURITIBA/PR\"\r\n"));
    EXPECT_TRUE(arquivo.endsWith("P2\r\n"));
    EXPECT_EQ(ler(porta_), arquivo);
}

TEST_F(EtiquetasGrafica, LeftoverLabelsOfTheOrderOnShow)
{
    produto(1, "ETIQUETA", 0);
    produto(50, "BOBINA COUCHE", 100);
    ordem(121);
    materia(121, 1, 50, 3, 500, 330);
    materia(121, 2, 50, 1, 500, 250);
    // Only item 1 gets a leftover. Both rows use product 50, so a single label shows that rows are
    // chosen by their leftover and not by their product.
    exec(QStringLiteral("UPDATE ORDEM_PRODUCAO_ALMOXARIFADO SET SOBRA = 120 WHERE NUMERO = 121 AND ITEM = 1"));
    // The form is given no order number, so the order must be open in the data module before the
    // form runs.
    ASSERT_TRUE(DMGrafica->AbrirOrdem(1, 121));
    TfrmEtiquetaSobra f;
    FormDriver::run(f, [&](FormDriver &d) {
        d.click(QStringLiteral("cmdGerar"));
        EXPECT_TRUE(f.cmdEnviar->isVisible());
    });
    const QByteArray arquivo = ler(TfrmEtiquetaSobra::Arquivo());
    EXPECT_EQ(arquivo.count("SOBRA DE PAPEL"), 1); // the second reel has none
    EXPECT_TRUE(arquivo.contains("A320,350,0,4,1,1,N,\"120\"\r\n"));
    EXPECT_TRUE(arquivo.endsWith("P1\r\n"));
}
