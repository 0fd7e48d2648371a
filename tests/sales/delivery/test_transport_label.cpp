// The transport label of an order's boxes: the PPLB and PPLA files line by
// line, the NF-e caption, a quote in a customer's name, the Zebra choice that
// writes nothing, and a port that refuses the bytes reported as such.
#include "tests/registers/register_fixture.h"
#include "tests/sales/orders_logic/order_seed.h"

#include "core/config/deployment.h"
#include "core/report/printer_port.h"
#include "core/utils/fixed_record.h"
#include "sales/delivery/transport_label_form.h"

#include <QComboBox>
#include <QFile>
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
}

} // namespace
