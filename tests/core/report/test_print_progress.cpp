// The printing progress window (MostrarProgresso): the count of pages while
// they go to a PDF file, a printer or the printer port, and "Cancelar",
// which stops the run leaving nothing half-written.
#include "core/report/epson_writer.h"
#include "core/report/pdf_export.h"
#include "core/report/preview_dialog.h"
#include "core/report/print_progress.h"
#include "core/report/printer_port.h"
#include "core/report/report_output.h"
#include "core/report/text_report.h"

#include <QFile>
#include <QLabel>
#include <QPrinter>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

struct Passo
{
    int n;
    QString texto;
    int barra;
    bool visivel;
};

class ProgressoTest : public ::testing::Test
{
protected:
    QTemporaryDir dir;
    TextReport r;
    std::vector<Passo> passos;
    int cancelarEm = 0;   // the page at which "Cancelar" is clicked
    bool comEsc = false;  // Esc instead of the button
    QString titulo, acao;

    void SetUp() override
    {
        ReportOutput::setModo(ReportOutput::Modo::Suprimido);
        r.TitulodoRelatorio = QStringLiteral("LISTAGEM DE CLIENTES");
        r.Abrir();
        for (int p = 1; p <= 3; ++p) {
            if (p > 1)
                r.Novapagina();
            r.Imp(1, 1, QStringLiteral("PAGINA %1").arg(p));
        }
        r.Fechar();
        ProgressoImpressao::setObservador([this](TProgressoImpressao &j, int n) {
            passos.push_back({n, j.lblProgresso->text(), j.pbProgresso->value(), j.isVisible()});
            titulo = j.Caption();
            acao = j.lblAcao->text();
            if (n == cancelarEm) {
                if (comEsc)
                    QTest::keyClick(&j, Qt::Key_Escape);
                else
                    QTest::mouseClick(j.cmdCancelar, Qt::LeftButton);
            }
        });
    }
    void TearDown() override
    {
        ProgressoImpressao::setObservador({});
        PrinterPort::setResolver({});
        ReportOutput::setModo(ReportOutput::Modo::Interativo);
    }
    ReportDocument documento(bool mostrar) const
    {
        ReportDocument d = r.Documento();
        d.settings.MostrarProgresso = mostrar;
        return d;
    }
    std::vector<int> contagem() const
    {
        std::vector<int> v;
        for (const Passo &p : passos)
            v.push_back(p.n);
        return v;
    }
};

TEST_F(ProgressoTest, PdfContaAsPaginas)
{
    const QString pdf = dir.filePath(QStringLiteral("lista.pdf"));
    PreviewDialog dlg(documento(true));
    ASSERT_TRUE(dlg.exportarPDF(pdf));
    ASSERT_EQ(passos.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(passos[size_t(i)].n, i + 1);
        EXPECT_EQ(passos[size_t(i)].texto, QStringLiteral("Página %1 de 3").arg(i + 1));
        EXPECT_EQ(passos[size_t(i)].barra, i + 1);
        EXPECT_TRUE(passos[size_t(i)].visivel);
    }
    EXPECT_EQ(titulo, QStringLiteral("LISTAGEM DE CLIENTES"));
    EXPECT_EQ(acao, QStringLiteral("Gerando o PDF..."));
    EXPECT_TRUE(QFile::exists(pdf));
}

TEST_F(ProgressoTest, CancelarNaoDeixaPdfPelaMetade)
{
    for (bool esc : {false, true}) {
        SCOPED_TRACE(esc ? "Esc" : "Cancelar");
        passos.clear();
        cancelarEm = 2;
        comEsc = esc;
        const QString pdf = dir.filePath(QStringLiteral("cancelado.pdf"));
        EXPECT_FALSE(ExportarPDF(documento(true), pdf, ProgressoImpressao(documento(true).settings, 1, 3,
                                                                          ProgressoImpressao::Destino::PDF)
                                                           .antesDaPagina()));
        EXPECT_EQ(contagem(), (std::vector<int>{1, 2})); // the third page never starts
        EXPECT_FALSE(QFile::exists(pdf));
    }
}

TEST_F(ProgressoTest, SemMostrarProgressoNenhumaJanela)
{
    const QString pdf = dir.filePath(QStringLiteral("sem.pdf"));
    ProgressoImpressao progresso(documento(false).settings, 1, 3, ProgressoImpressao::Destino::PDF);
    EXPECT_EQ(progresso.janela(), nullptr);
    EXPECT_TRUE(ExportarPDF(documento(false), pdf, progresso.antesDaPagina()));
    EXPECT_TRUE(passos.empty());
    EXPECT_TRUE(QFile::exists(pdf));
}

TEST_F(ProgressoTest, ImpressoraContaAsPaginasDoIntervalo)
{
    PreviewDialog dlg(documento(true));
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.filePath(QStringLiteral("impressora.pdf")));
    printer.setPrintRange(QPrinter::PageRange);
    printer.setFromTo(2, 3);
    ASSERT_TRUE(dlg.imprimir(printer));
    ASSERT_EQ(passos.size(), 2u);
    EXPECT_EQ(passos[0].texto, QStringLiteral("Página 1 de 2"));
    EXPECT_EQ(passos[1].texto, QStringLiteral("Página 2 de 2"));
    EXPECT_EQ(acao, QStringLiteral("Imprimindo..."));
}

TEST_F(ProgressoTest, PortaDaImpressoraSoRecebeORelatorioInteiro)
{
    const QString porta = dir.filePath(QStringLiteral("lpt1.prn"));
    PrinterPort::setResolver([&](const QString &) { return porta; });
    ReportDocument d = documento(true);
    d.settings.UsaGerenciadorImpr = false; // Epson text straight to the port

    cancelarEm = 3;
    EXPECT_FALSE(ReportOutput::imprimirDireto(d));
    EXPECT_EQ(contagem(), (std::vector<int>{1, 2, 3}));
    EXPECT_FALSE(QFile::exists(porta)); // cancelled: nothing was sent

    passos.clear();
    cancelarEm = 0;
    EXPECT_TRUE(ReportOutput::imprimirDireto(d));
    EXPECT_EQ(contagem(), (std::vector<int>{1, 2, 3}));
    QFile f(porta);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), EpsonStream(d));
}

} // namespace
