// The transport label of an order's boxes: the PPLB and PPLA files line by
// line, the NF-e caption, a quote in a customer's name, the Zebra choice that
// writes nothing, and a port that refuses the bytes reported as such.
#include "tests/registers/register_fixture.h"
#include "tests/sales/orders_logic/order_seed.h"

#include "core/config/deployment.h"
#include "core/report/printer_port.h"
#include "core/utils/fixed_record.h"
#include "sales/delivery/delivery_form.h"
#include "sales/delivery/quote_print.h"
#include "sales/delivery/transport_label_form.h"

#include <QComboBox>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QPushButton>
#include <QTemporaryDir>

namespace
{

EtiquetaTransporte etiquetaDeExemplo()
{
    EtiquetaTransporte e;
    e.razao = QStringLiteral("MERCADO \"BOM\" LTDA");
    e.fantasia = QStringLiteral("MERCADO BOM");
    e.ddd = QStringLiteral("41");
    e.fone = QStringLiteral("33334444");
    e.endereco = QStringLiteral("RUA B");
    e.bairro = QStringLiteral("CENTRO");
    e.cep = QStringLiteral("80.000-000");
    e.complemento = QStringLiteral("FUNDOS");
    e.zona = QStringLiteral("NORTE");
    e.cidade = QStringLiteral("CURITIBA");
    e.uf = QStringLiteral("PR");
    e.transportador = QStringLiteral("TRANSPORTES RAPIDOS DO SUL E DO NORTE LIMITADA");
    e.pdSistema = QStringLiteral("321");
    e.nfe = QStringLiteral("0");
    return e;
}

void conferir(const QStringList &linhas, const char *nome)
{
    const QString caminho = QStringLiteral(ERP_GOLDENS_ETIQUETA "/") + QString::fromLatin1(nome);
    const QString atual = linhas.join(QLatin1Char('\n')) + QLatin1Char('\n');
    if (qEnvironmentVariableIsSet("ERP_ATUALIZAR_GOLDENS")) {
        QFile f(caminho);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(atual.toUtf8());
        return;
    }
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << nome;
    EXPECT_EQ(atual, QString::fromUtf8(f.readAll())) << nome;
}

TEST(TransportLabel, BothLanguagesAgainstTheirGoldens)
{
    const EtiquetaTransporte e = etiquetaDeExemplo();
    const QStringList pplb = LinhasTransportePPLB(e), ppla = LinhasTransportePPLA(e);
    conferir(pplb, "transporte_pplb.txt");
    conferir(ppla, "transporte_ppla.txt");
    EXPECT_EQ(pplb.size(), 38);
    EXPECT_EQ(pplb.last(), QStringLiteral("P3"));
    EXPECT_EQ(ppla.size(), 29);
    EXPECT_EQ(ppla.mid(27), (QStringList{QStringLiteral("Q0003"), QStringLiteral("E")}));
    EXPECT_EQ(pplb[6], QStringLiteral("A30,40,0,4,1,1,N,\"MERCADO \\\"BOM\\\" LTDA\""));
    // the carrier's first 40 characters
    EXPECT_EQ(pplb[31], QStringLiteral("A30,380,0,2,1,1,N,\"TRANSPORTES RAPIDOS DO SUL E DO NORTE LI\""));
    // an NF-e of 0 keeps the caption; a field cleared by hand leaves it out
    EXPECT_TRUE(pplb.contains(QStringLiteral("A30,300,0,4,1,1,R,\"NOTA FISCAL\"")));
    EtiquetaTransporte semNota = e;
    semNota.nfe.clear();
    const QStringList l = LinhasTransportePPLB(semNota);
    EXPECT_EQ(l.size(), 37);
    EXPECT_FALSE(l.contains(QStringLiteral("A30,300,0,4,1,1,R,\"NOTA FISCAL\"")));
}

class TransportLabelForm : public RegisterFormsTest
{
protected:
    QTemporaryDir pasta_;
    QString porta_;
    void SetUp() override
    {
        RegisterFormsTest::SetUp();
        RegistrarEtiquetaTransporte();
        semente::cadastros(dm.CONEXAO);
        exec(QStringLiteral("INSERT INTO TRANSPORTADOR (TRANSPORTADOR, PESSOA, NOME, ENDERECO, BAIRRO, CEP, CIDADE) "
                            "VALUES (1, 'J', 'PROPRIO', 'RUA C', 'CENTRO', '80.000-000', 7)"));
        semente::pedido(dm.CONEXAO, 321);
        Deployment::current().setDriveCRoot(pasta_.filePath(QStringLiteral("c")));
        QDir().mkpath(pasta_.filePath(QStringLiteral("c")));
        porta_ = pasta_.filePath(QStringLiteral("lpt1.bin"));
        PrinterPort::setResolver([this](const QString &p) { return p == QLatin1String("LPT1") ? porta_ : QString(); });
        PedidoSelecionado = 321;
    }
    void TearDown() override
    {
        PrinterPort::setResolver({});
        RegisterFormsTest::TearDown();
    }
    static QString ultimo() { return Dialogs::shownTexts().isEmpty() ? QString() : Dialogs::shownTexts().last(); }
};

TEST_F(TransportLabelForm, OrderLabelIsWrittenAndSentOnlyWhenThePortTakesIt)
{
    TfrmEtiquetaPedido f;
    FormDriver::run(f, [&](FormDriver &d) {
        EXPECT_EQ(d.find<QLineEdit>(QStringLiteral("txtPedido"))->text(), QStringLiteral("321"));
        d.key(QStringLiteral("txtPedido"), Qt::Key_Return);
        EXPECT_EQ(d.find<QLabel>(QStringLiteral("pnl_cliente"))->text(), QStringLiteral("MERCADO BOM LTDA"));
        EXPECT_EQ(d.find<QLineEdit>(QStringLiteral("txtFiscalNF"))->text(), QStringLiteral("0"));
        EXPECT_EQ(d.find<QLineEdit>(QStringLiteral("txtPDSistema"))->text(), QStringLiteral("321"));

        // Zebra: no file, no send
        d.find<QComboBox>(QStringLiteral("cboDrive"))->setCurrentIndex(2);
        d.click(QStringLiteral("cmdImprimir"));
        EXPECT_FALSE(QFile::exists(TfrmEtiquetaPedido::ArquivoEtiqueta()));
        EXPECT_FALSE(d.find<QPushButton>(QStringLiteral("cmdEnviar"))->isVisible());

        d.find<QComboBox>(QStringLiteral("cboDrive"))->setCurrentIndex(1);
        d.click(QStringLiteral("cmdImprimir"));
        const QStringList linhas = RegistroFixo::LerLinhasArquivo(TfrmEtiquetaPedido::ArquivoEtiqueta());
        EXPECT_EQ(linhas.last(), QStringLiteral("P3"));
        EXPECT_TRUE(d.find<QPushButton>(QStringLiteral("cmdEnviar"))->isVisible());

        // a port the installation does not have: told, not "Enviado !!!"
        d.find<QComboBox>(QStringLiteral("cboPorta"))->setCurrentText(QStringLiteral("LPT2"));
        Dialogs::addAnswers({Dialogs::Yes});
        d.click(QStringLiteral("cmdEnviar"));
        EXPECT_NE(ultimo(), QStringLiteral("Enviado !!!"));
        EXPECT_TRUE(d.find<QPushButton>(QStringLiteral("cmdEnviar"))->isVisible());

        d.find<QComboBox>(QStringLiteral("cboPorta"))->setCurrentText(QStringLiteral("LPT1"));
        Dialogs::addAnswers({Dialogs::Yes});
        d.click(QStringLiteral("cmdEnviar"));
        EXPECT_EQ(ultimo(), QStringLiteral("Enviado !!!"));
        EXPECT_FALSE(d.find<QPushButton>(QStringLiteral("cmdEnviar"))->isVisible());

        // a service order of another company is not found
        d.type(QStringLiteral("txtOS"), QStringLiteral("77"));
        d.key(Qt::Key_Return);
        EXPECT_EQ(ultimo(), QStringLiteral("OS Não Encontrada !!!"));
    });
    QFile enviado(porta_);
    ASSERT_TRUE(enviado.open(QIODevice::ReadOnly));
    EXPECT_TRUE(enviado.readAll().endsWith("P3\r\n"));
    enviado.close();

    // the second sender cuts each line to 40 characters
    QFile::remove(porta_);
    Dialogs::addAnswers({Dialogs::Yes});
    f.EnviarPorLinhas();
    ASSERT_TRUE(enviado.open(QIODevice::ReadOnly));
    for (const QByteArray &l : enviado.readAll().split('\n'))
        EXPECT_LE(l.size(), 41) << l.constData();
}

} // namespace

// ------------------------------------------------------------ delivery sheet


namespace
{

struct Palavra {
    QString texto;
    double x, y; // top left, in millimetres
};

// the words of the PDF with their boxes (pdftotext -bbox), in millimetres
std::vector<Palavra> palavrasDoPdf(const QString &pdf)
{
    QProcess p;
    p.start(QStandardPaths::findExecutable(QStringLiteral("pdftotext")), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    p.waitForFinished(30000);
    const QString html = QString::fromUtf8(p.readAllStandardOutput());
    std::vector<Palavra> r;
    const QRegularExpression re(QStringLiteral("<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\"[^>]*>([^<]*)</word>"));
    for (auto it = re.globalMatch(html); it.hasNext();) {
        const auto m = it.next();
        r.push_back({m.captured(3), m.captured(1).toDouble() * 25.4 / 72, m.captured(2).toDouble() * 25.4 / 72});
    }
    return r;
}

TEST_F(TransportLabelForm, DeliverySheetPlacesEachElementAndCutsTheAddress)
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        GTEST_SKIP() << "pdftotext not installed";
    exec(QStringLiteral("UPDATE CLIENTE SET ENDERECO = 'AVENIDA DAS FLORES AMARELAS 1234 BLOCO' WHERE CLIENTE = 10"));
    semente::pedido(dm.CONEXAO, 123);
    PedidoSelecionado = 123;
    TfrmEntrega f;
    FormDriver::run(f, [&](FormDriver &d) {
        EXPECT_EQ(d.find<QLineEdit>(QStringLiteral("dbEntrega_Nome"))->text(), QStringLiteral("MERCADO BOM LTDA"));
        // a recipient typed by hand goes on the sheet
        d.find<QLineEdit>(QStringLiteral("dbEntrega_Cidade"))->setText(QStringLiteral("LONDRINA"));
        QTemporaryDir pasta;
        const QString pdf = pasta.filePath(QStringLiteral("entrega.pdf"));
        ExportarPDFDesenhado(DocumentoEntrega(f.Dados()), pdf);
        const std::vector<Palavra> palavras = palavrasDoPdf(pdf);
        auto achar = [&](const QString &t) -> const Palavra * {
            for (const Palavra &p : palavras)
                if (p.texto == t)
                    return &p;
            return nullptr;
        };
        const struct {
            const char *texto;
            double x, y;
        } lugares[] = {{"0000123", 142.6, 28.8}, {"EMITIDO", 135.5, 15.1}, {"LONDRINA", 5.0, 128.1},
                       {"Cuidado", 33.6, 40.2},  {"SDS,", 4.8, 166.2},     {"PROPRIO", 0.5, 3.7}};
        for (const auto &l : lugares) {
            const Palavra *p = achar(QString::fromUtf8(l.texto));
            ASSERT_NE(p, nullptr) << l.texto;
            EXPECT_NEAR(p->x, l.x, 1.0) << l.texto;
            EXPECT_NEAR(p->y, l.y, 1.0) << l.texto;
        }
        // the address cut to 30 characters: "AVENIDA DAS FLORES AMARELAS 12"
        EXPECT_NE(achar(QStringLiteral("12")), nullptr);
        EXPECT_EQ(achar(QStringLiteral("1234")), nullptr);
        d.click(QStringLiteral("cmdImprimir"));
        EXPECT_EQ(UltimaSaidaDesenho().titulo, QStringLiteral("ENTREGA"));
    });
}

TEST_F(TransportLabelForm, QuotePrintSumsTheDiscountsAndPrintsBlanksForMissingNeighbours)
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        GTEST_SKIP() << "pdftotext not installed";
    semente::produto(dm.CONEXAO, 101);
    semente::pedido(dm.CONEXAO, 555);
    semente::item(dm.CONEXAO, 555, 1, 101, QStringLiteral("10"), QStringLiteral("3"), QStringLiteral("1"));
    // no salesperson: the order is printed with that block blank
    exec(QStringLiteral("UPDATE PEDIDO SET VENDEDOR = 999, SUBTOTAL = 30, DESCONTO = 5, DESCONTO_TABELA = 3, TOTAL = 22 "
                        "WHERE PEDIDO = 555"));
    const Orcamento o = LerOrcamento(dm.CONEXAO, 1, 555);
    ASSERT_TRUE(o.encontrado);
    EXPECT_EQ(o.desconto, Decimal(8));
    EXPECT_TRUE(o.vendedor.isEmpty());
    EXPECT_FALSE(LerOrcamento(dm.CONEXAO, 2, 555).encontrado);
    QTemporaryDir pasta;
    const QString pdf = pasta.filePath(QStringLiteral("orcamento.pdf"));
    ExportarPDFDesenhado(DocumentoOrcamento(o), pdf);
    QProcess p;
    p.start(QStandardPaths::findExecutable(QStringLiteral("pdftotext")), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    p.waitForFinished(30000);
    const QString texto = QString::fromUtf8(p.readAllStandardOutput());
    EXPECT_TRUE(texto.contains(QStringLiteral("Proposta/Orçamento: 555")));
    EXPECT_TRUE(texto.contains(QStringLiteral("PRODUTO 101")));
    const QString linha = texto.split(QLatin1Char('\n')).filter(QStringLiteral("Desconto R$ :")).value(0);
    EXPECT_TRUE(linha.trimmed().endsWith(QStringLiteral("8,00"))) << linha.toStdString();

    // the order form's entry hands its order to the print
    PedidoSelecionado = 555;
    TfrmImprimirVenda f;
    FormDriver::run(f, [&](FormDriver &d) {
        EXPECT_EQ(d.find<QLineEdit>(QStringLiteral("txtPedido"))->text(), QStringLiteral("555"));
        d.key(Qt::Key_Return);
        EXPECT_EQ(UltimaSaidaDesenho().titulo, QStringLiteral("Orçamento"));
    });
}

} // namespace
