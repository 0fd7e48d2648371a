#include "pdf_export.h"

#include "page_renderer.h"

#include <QFile>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>

#include <algorithm>

bool desenharPaginas(QPainter &p, QPagedPaintDevice &device, const ReportDocument &doc, int first, int last,
                     const AntesDaPagina &antes)
{
    first = std::max(first, 1);
    last = std::min(last, doc.pageCount());
    const QRect area = device.pageLayout().paintRectPixels(device.logicalDpiX());
    const QRectF grid = encaixarGrade(doc, QRectF(QPointF(0, 0), QSizeF(area.size())), device.logicalDpiX(),
                                      device.logicalDpiY());
    for (int i = first; i <= last; ++i) {
        if (antes && !antes(i))
            return false;
        if (i > first)
            device.newPage();
        desenharPagina(p, doc, i - 1, grid);
    }
    return true;
}

bool ExportarPDF(const ReportDocument &doc, const QString &caminho, const AntesDaPagina &antes)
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
    const bool completo = desenharPaginas(p, w, doc, 1, std::max(1, doc.pageCount()), antes);
    const bool gravado = p.end();
    if (!completo) {
        QFile::remove(caminho);
        return false;
    }
    if (!gravado)
        throw TextReportError(QStringLiteral("Não foi possível gravar o PDF em \"%1\".").arg(caminho));
    return true;
}
