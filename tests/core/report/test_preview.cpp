// The preview window, the PDF export and the picture of a two-page listing.
// The picture goes to $ERP_REPORT_PREVIEW_PNG when that is set (see
// core/report/preview_screenshot.sh, which runs this under Xvfb).
#include "core/report/pdf_export.h"
#include "core/report/preview_dialog.h"
#include "core/report/register_listing.h"
#include "core/report/report_output.h"

#include "report_fixtures.h"

#include <QFile>
#include <QImage>
#include <QLabel>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QToolButton>

#include <functional>

namespace {

const QString SqlLista = QStringLiteral("SELECT CIDADE,DESCRICAO FROM CIDADE ORDER BY DESCRICAO");

class PreviewTest : public ::testing::Test
{
protected:
    void TearDown() override
    {
        ReportOutput::setPreviewHook({});
        ReportOutput::setModo(ReportOutput::Modo::Interativo);
    }

    // runs a listing of n rows with the preview closing by itself; the
    // check runs while the preview is on screen
    void listagem(int n, const std::function<void(PreviewDialog &)> &check)
    {
        fonte.tabelas[SqlLista] = tabelaCadastro(n);
        lista.Titulo = QStringLiteral("LISTAGEM DE CIDADES - Região Sul");
        lista.SQL = SqlLista;
        lista.contexto = contextoTeste();
        lista.setFonte(&fonte);
        bool shown = false;
        ReportOutput::setModo(ReportOutput::Modo::FecharAutomatico);
        ReportOutput::setPreviewHook([&](PreviewDialog &dlg) {
            shown = true;
            check(dlg);
        });
        lista.Imprimir();
        EXPECT_TRUE(shown);
    }

    static int pdfPages(const QString &path)
    {
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly))
            return -1;
        const QString text = QString::fromLatin1(f.readAll());
        return int(text.count(QRegularExpression(QStringLiteral("/Type\\s*/Page(?!s)"))));
    }

    // dark pixels inside the image: the printed characters
    static int darkPixels(const QImage &img)
    {
        int n = 0;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                if (qGray(img.pixel(x, y)) < 80)
                    ++n;
        return n;
    }

    FonteMemoria fonte;
    ListagemCadastro lista;
    QTemporaryDir dir;
};

TEST_F(PreviewTest, OpensWithCaptionZoomAndPages)
{
    listagem(54, [](PreviewDialog &dlg) {
        EXPECT_EQ(dlg.windowTitle(), QStringLiteral("Preview"));
        EXPECT_TRUE(dlg.isModal());
        EXPECT_TRUE(dlg.isVisible());
        EXPECT_EQ(dlg.zoom(), 159);
        EXPECT_EQ(dlg.totalPaginas(), 2);
        EXPECT_EQ(dlg.paginaAtual(), 1);
        dlg.proximaPagina();
        EXPECT_EQ(dlg.paginaAtual(), 2);
        dlg.proximaPagina();
        EXPECT_EQ(dlg.paginaAtual(), 2);
        dlg.primeiraPagina();
        EXPECT_EQ(dlg.paginaAtual(), 1);
        dlg.setZoom(100);
        EXPECT_EQ(dlg.zoom(), 100);

        auto *email = dlg.findChild<QToolButton *>(QStringLiteral("btnEmail"));
        ASSERT_NE(email, nullptr);
        EXPECT_FALSE(email->isEnabled());
        EXPECT_FALSE(email->toolTip().isEmpty());
        for (const char *name : {"btnImprimir", "btnConfigurar", "btnSalvar", "btnCarregar", "btnPDF", "btnProcurar"}) {
            auto *b = dlg.findChild<QToolButton *>(QLatin1String(name));
            ASSERT_NE(b, nullptr) << name;
            EXPECT_TRUE(b->isEnabled()) << name;
        }
    });
}

TEST_F(PreviewTest, FindTurnsToThePageOfTheText)
{
    listagem(54, [](PreviewDialog &dlg) {
        EXPECT_TRUE(dlg.procurar(QStringLiteral("registro 0054")));
        EXPECT_EQ(dlg.paginaAtual(), 2);
        EXPECT_TRUE(dlg.textoStatus().contains(QStringLiteral("linha 7")));
        // a new text searches from the top of the page on show; the next
        // occurrence after the last page wraps round to page 1
        EXPECT_TRUE(dlg.procurar(QStringLiteral("REGISTRO 005")));
        EXPECT_EQ(dlg.paginaAtual(), 2);
        EXPECT_TRUE(dlg.procurar(QStringLiteral("REGISTRO 005")));
        EXPECT_EQ(dlg.paginaAtual(), 1);
        EXPECT_TRUE(dlg.textoStatus().contains(QStringLiteral("linha 56")));
        EXPECT_FALSE(dlg.procurar(QStringLiteral("NAO EXISTE")));
        EXPECT_EQ(dlg.textoStatus(), QStringLiteral("Texto \"NAO EXISTE\" não encontrado."));
    });
}

TEST_F(PreviewTest, SaveAndLoadShowTheSameReport)
{
    const QString arquivo = dir.filePath(QStringLiteral("lista.rtx"));
    listagem(54, [&](PreviewDialog &dlg) { dlg.salvar(arquivo); });
    ReportOutput::setModo(ReportOutput::Modo::Suprimido);
    ListagemCadastro outra;
    fonte.tabelas[SqlLista] = tabelaCadastro(3);
    outra.SQL = SqlLista;
    outra.setFonte(&fonte);
    outra.Imprimir();
    PreviewDialog dlg(outra.RELATORIO.Documento());
    EXPECT_EQ(dlg.totalPaginas(), 1);
    dlg.carregar(arquivo);
    EXPECT_EQ(dlg.totalPaginas(), 2);
    EXPECT_TRUE(dlg.documento().pages == lista.RELATORIO.Documento().pages);
    EXPECT_THROW(dlg.carregar(dir.filePath(QStringLiteral("nada.rtx"))), TextReportError);
    EXPECT_EQ(dlg.totalPaginas(), 2); // a failed load keeps what is shown
}

TEST_F(PreviewTest, PdfHasAsManyPagesAsTheReport)
{
    const QString pdf = dir.filePath(QStringLiteral("lista.pdf"));
    listagem(54 + 53 + 10, [&](PreviewDialog &dlg) { dlg.exportarPDF(pdf); });
    EXPECT_EQ(lista.RELATORIO.Documento().pageCount(), 3);
    EXPECT_EQ(pdfPages(pdf), 3);
    QFile f(pdf);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.read(5) == "%PDF-");

    EXPECT_THROW(ExportarPDF(lista.RELATORIO.Documento(), dir.filePath(QStringLiteral("no/dir/x.pdf"))),
                 TextReportError);
}

TEST_F(PreviewTest, PictureOfATwoPageListing)
{
    QImage janela, pagina;
    listagem(54, [&](PreviewDialog &dlg) {
        dlg.resize(1280, 1000);
        dlg.setZoom(100);
        janela = dlg.grab().toImage();
        pagina = dlg.imagemPagina();
    });
    ASSERT_FALSE(janela.isNull());
    // the page carries its text: rules, the header and 53 rows
    EXPECT_GT(darkPixels(pagina), 5000);
    const QString destino = qEnvironmentVariable("ERP_REPORT_PREVIEW_PNG");
    if (!destino.isEmpty()) {
        EXPECT_TRUE(janela.save(destino, "PNG")) << destino.toStdString();
    }
}

} // namespace
