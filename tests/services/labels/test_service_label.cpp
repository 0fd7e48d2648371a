// The traceability label of a service order: the EPL2 program line for line
// (a long name cut, quotes escaped, the number filled to 7 digits), written
// under the drive-C root, sent unchanged to the port the installation maps;
// a port that is not there is told and nothing is said sent.
#include "tests/services/data/service_fixture.h"

#include "services/labels/service_label.h"
#include "services/labels/service_label_form.h"

#include "products/labels/barcode_label_form.h"

#include "core/config/deployment.h"
#include "core/report/printer_port.h"

#include <QComboBox>
#include <QFile>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>

namespace {

QByteArray ler(const QString &caminho)
{
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QByteArray golden() { return ler(QStringLiteral(ERP_LABEL_FIXTURES "/os_1234.txt")); }

TEST(ServiceLabel, ProgramOfOrder1234IsTheGoldenFile)
{
    EtiquetaOS e;
    e.numero = 1234;
    e.cliente = QStringLiteral("OFICINA \"BOA VIAGEM\" MECANICA E PECAS LT"); // 40 characters
    e.cidade = QStringLiteral("Curitiba");
    e.uf = QStringLiteral("PR");
    e.data = QStringLiteral("05/03/2024");
    e.hora = QStringLiteral("14:07:09");
    e.quantidade = 3;
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath(QStringLiteral("os.txt"));
    ASSERT_TRUE(GravarArquivoEtiquetas(arquivo, LinhasEtiquetaOS(e)));
    EXPECT_EQ(ler(arquivo), golden());
    // a number of more than seven digits goes in full; the quantity is never below 1
    e.numero = 123456789;
    e.quantidade = 0;
    const QStringList l = LinhasEtiquetaOS(e);
    EXPECT_EQ(l.at(9), QStringLiteral("B10,70,0,1,2,2,51,B,\"123456789\""));
    EXPECT_EQ(l.last(), QStringLiteral("P1"));
}

class ServiceLabelForm : public ServiceDbTest
{
protected:
    void SetUp() override
    {
        ServiceDbTest::SetUp();
        Deployment::current().setDriveCRoot(pasta_.filePath(QStringLiteral("c")));
        porta_ = pasta_.filePath(QStringLiteral("com2.bin"));
        PrinterPort::setResolver([this](const QString &p) { return p == QLatin1String("COM2") ? porta_ : QString(); });
    }
    void TearDown() override
    {
        PrinterPort::setResolver({});
        ServiceDbTest::TearDown();
    }
    QTemporaryDir pasta_;
    QString porta_;
};

TEST_F(ServiceLabelForm, WritesTheOrdersLabelsAndSendsThemToTheMappedPort)
{
    ordem(1, 1234, "N");
    DMServico->AbrirOrdem(1, 1234);
    TfrmEtiquetaOS f;
    FormDriver::run(f, [&](FormDriver &d) {
        EXPECT_EQ(f.Caption(), QStringLiteral("Etiqueta de rastro"));
        f.UpDown1Click(false);
        EXPECT_EQ(f.txtQuantidade->value(), 1); // never below 1
        f.UpDown1Click(true);
        f.UpDown1Click(true);
        d.click(QStringLiteral("cmdGerar"));
        EXPECT_EQ(Dialogs::shownTexts().last(), QStringLiteral("Concluido !!!"));
        const QByteArray escrito = ler(TfrmEtiquetaOS::ArquivoEtiqueta());
        EXPECT_TRUE(escrito.endsWith("\r\nP3\r\n"));
        EXPECT_TRUE(escrito.contains("A10,30,0,1,1,1,N,\"Mercado Bom\"\r\n"));
        EXPECT_TRUE(escrito.contains("B590,70,0,1,2,2,51,B,\"0001234\"\r\n"));
        // a port the installation does not map: its error, not "Enviado !!!"
        f.cboPorta->setCurrentText(QStringLiteral("LPT3"));
        Dialogs::addAnswers({Dialogs::Yes});
        d.click(QStringLiteral("cmdEnviar"));
        EXPECT_NE(Dialogs::shownTexts().last(), QStringLiteral("Enviado !!!"));
        EXPECT_TRUE(f.cmdEnviar->isVisible());
        f.cboPorta->setCurrentText(QStringLiteral("COM2"));
        Dialogs::addAnswers({Dialogs::Yes});
        d.click(QStringLiteral("cmdEnviar"));
        EXPECT_EQ(Dialogs::shownTexts().last(), QStringLiteral("Enviado !!!"));
        EXPECT_FALSE(f.cmdEnviar->isVisible());
        EXPECT_EQ(ler(porta_), escrito); // the bytes unchanged
    });
}

} // namespace
