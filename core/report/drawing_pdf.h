// A document drawn with QPainter page by page (the DANFE and other forms of
// a fixed graphic layout, where the text-mode grid does not serve) written as
// a PDF file, A4 in the orientation asked, the painter's unit the millimetre
// from the sheet's top left corner. Qt Gui only.
#pragma once
#pragma GCC visibility push(default)

#include "report_page.h"

#include <QFont>
#include <QPageLayout>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include <functional>

class QPainter;
class QPaintDevice;

// the resolution of the PDF pages drawn here
inline constexpr int ResolucaoDesenhoPDF = 600;
// a sans-serif font of `pontos` points for a painter whose unit is the
// millimetre; measured on the device (QFontMetricsF(fonte, &device)) its
// widths and heights come in millimetres too
QFont FonteDesenho(double pontos, bool negrito = false);

// draws page `pagina` (1-based) of the document on the sheet `folha`
// (0, 0, 210, 297 in portrait)
using DesenhoDePagina = std::function<void(QPainter &p, const QRectF &folha, int pagina)>;

// `paginas` pages into the file; the path is tried first, so a folder that
// is missing or refuses writing gives a clear TextReportError and no file.
// `preparar` runs once on the device before the first page (measures the
// text at the device's resolution, the page count depending on it) and
// answers the number of pages.
void ExportarPDFDesenho(const QString &caminho, const QString &titulo, bool paisagem,
                        const std::function<int(QPaintDevice &)> &preparar, const DesenhoDePagina &desenhar);
// the page layout of a sheet of that size (A4 by its name), no margins
QPageLayout LayoutDaFolha(const QSizeF &folhaMm);
// the same on a sheet of its own size in millimetres (a receipt roll);
// `desenhar` gets the sheet (0, 0, width, height)
void ExportarPDFDesenho(const QString &caminho, const QString &titulo, const QSizeF &folhaMm,
                        const std::function<int(QPaintDevice &)> &preparar, const DesenhoDePagina &desenhar);
#pragma GCC visibility pop
