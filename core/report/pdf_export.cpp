#include "pdf_export.h"

#include "page_renderer.h"

#include <QFile>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>

#include <algorithm>

void desenharPaginas(QPainter &p, QPagedPaintDevice &device, const ReportDocument &doc, int first, int last)
{
    first = std::max(first, 1);
    last = std::min(last, doc.pageCount());
    const QRect area = device.pageLayout().paintRectPixels(device.logicalDpiX());
    const QRectF grid = encaixarGrade(doc, QRectF(QPointF(0, 0), QSizeF(area.size())), device.logicalDpiX(),
                                      device.logicalDpiY());
    for (int i = first; i <= last; ++i) {
        if (i > first)
            device.newPage();
        desenharPagina(p, doc, i - 1, grid);
    }
}

void ExportarPDF(const ReportDocument &doc, const QString &caminho)
{
    {
        // a clear message before QPdfWriter fails silently on a bad path
        QFile probe(caminho);
        if (!probe.open(QIODevice::WriteOnly))
            throw TextReportError(QStringLiteral("Não foi possível gravar o PDF em \"%1\": %2")
                                      .arg(caminho, probe.errorString()));
    }
    const ReportSettings &s = doc.settings;
    QPdfWriter w(caminho);
    w.setResolution(600);
    w.setTitle(s.TitulodoRelatorio);
    w.setCreator(QStringLiteral("ERP"));
    w.setPageLayout(QPageLayout(QPageSize(QPageSize::A4),
                                s.Orientacao == TipoOrientacao::Paisagem ? QPageLayout::Landscape
                                                                         : QPageLayout::Portrait,
                                QMarginsF(s.Margens.Left, s.Margens.Top, s.Margens.Right, s.Margens.Bottom),
                                QPageLayout::Millimeter));
    QPainter p;
    if (!p.begin(&w))
        throw TextReportError(QStringLiteral("Não foi possível gravar o PDF em \"%1\".").arg(caminho));
    desenharPaginas(p, w, doc, 1, std::max(1, doc.pageCount()));
    if (!p.end())
        throw TextReportError(QStringLiteral("Não foi possível gravar o PDF em \"%1\".").arg(caminho));
}
