#include "drawing_output.h"

#include "report_output.h"

#include <QPageLayout>
#include <QPainter>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTimer>

namespace {

SaidaDesenho g_ultima;

void anotar(SaidaDesenho::Tipo tipo, const DocumentoDesenhado &doc)
{
    const int pedidos = g_ultima.pedidos + 1;
    g_ultima = {tipo, doc.titulo, doc.paginas, pedidos, doc.impressora, doc.folha};
}

QSizeF tamanhoDe(const DocumentoDesenhado &doc)
{
    if (!doc.folha.isEmpty())
        return doc.folha;
    return doc.paisagem ? QSizeF(297, 210) : QSizeF(210, 297);
}

QRectF folhaDe(const DocumentoDesenhado &doc) { return QRectF(QPointF(0, 0), tamanhoDe(doc)); }


// every page on the printer; the painter in millimetres from the sheet's corner
void desenharNaImpressora(QPrinter &printer, const DocumentoDesenhado &doc)
{
    QPainter p;
    if (!p.begin(&printer))
        throw TextReportError(QStringLiteral("Não foi possível iniciar a impressão de \"%1\".").arg(doc.titulo));
    const double escala = printer.resolution() / 25.4;
    for (int i = 1; i <= doc.paginas; ++i) {
        if (i > 1)
            printer.newPage();
        p.save();
        p.scale(escala, escala);
        doc.desenhar(p, folhaDe(doc), i);
        p.restore();
    }
    p.end();
}

} // namespace

void PrepararImpressoraDesenho(QPrinter &printer, const DocumentoDesenhado &doc)
{
    printer.setDocName(doc.titulo);
    printer.setFullPage(true);
    printer.setPageLayout(LayoutDaFolha(tamanhoDe(doc)));
    // the drawings' fonts are sized for this resolution (FonteDesenho): at
    // the 1200 dpi of a high-resolution printer every text came out twice
    // its size, over its neighbours and cut at its box
    printer.setResolution(ResolucaoDesenhoPDF);
}

const SaidaDesenho &UltimaSaidaDesenho() { return g_ultima; }

void VisualizarDesenho(const DocumentoDesenhado &doc)
{
    anotar(SaidaDesenho::Visualizacao, doc);
    if (ReportOutput::modo() == ReportOutput::Modo::Suprimido)
        return;
    QPrinter printer(QPrinter::HighResolution);
    PrepararImpressoraDesenho(printer, doc);
    QPrintPreviewDialog dlg(&printer);
    dlg.setWindowTitle(doc.titulo);
    QObject::connect(&dlg, &QPrintPreviewDialog::paintRequested, &dlg,
                     [&doc](QPrinter *pr) { desenharNaImpressora(*pr, doc); });
    if (ReportOutput::modo() == ReportOutput::Modo::FecharAutomatico)
        QTimer::singleShot(0, &dlg, &QDialog::reject);
    dlg.exec();
}

void ImprimirDesenho(const DocumentoDesenhado &doc)
{
    anotar(SaidaDesenho::Impressao, doc);
    if (ReportOutput::modo() == ReportOutput::Modo::Suprimido)
        return;
    const QString nome = doc.impressora.trimmed();
    if (!nome.isEmpty() && QPrinterInfo::printerInfo(nome).isNull())
        throw TextReportError(
            QStringLiteral("A impressora \"%1\" não está instalada para imprimir \"%2\".").arg(nome, doc.titulo));
    if (nome.isEmpty() && QPrinterInfo::defaultPrinter().isNull())
        throw TextReportError(QStringLiteral("Nenhuma impressora instalada para imprimir \"%1\".").arg(doc.titulo));
    QPrinter printer(QPrinter::HighResolution);
    if (!nome.isEmpty())
        printer.setPrinterName(nome);
    PrepararImpressoraDesenho(printer, doc);
    printer.setCopyCount(1);
    desenharNaImpressora(printer, doc);
}

void ExportarPDFDesenhado(const DocumentoDesenhado &doc, const QString &caminho)
{
    ExportarPDFDesenho(
        caminho, doc.titulo, tamanhoDe(doc), [&doc](QPaintDevice &) { return doc.paginas; }, doc.desenhar);
}

QImage RenderizarPaginaDesenho(const DocumentoDesenhado &doc, int pagina, int dpi)
{
    const QRectF folha = folhaDe(doc);
    const double escala = dpi / 25.4;
    QImage img(int(folha.width() * escala + 0.5), int(folha.height() * escala + 0.5), QImage::Format_RGB32);
    img.setDotsPerMeterX(int(dpi / 0.0254 + 0.5));
    img.setDotsPerMeterY(int(dpi / 0.0254 + 0.5));
    img.fill(Qt::white);
    QPainter p(&img);
    p.scale(escala, escala);
    doc.desenhar(p, folha, pagina);
    p.end();
    return img;
}
