// Drawing a report page with QPainter: the same grid, the same positions as
// the printer output, in a fixed-pitch font scaled to each run's pitch. The
// preview, the graphic printers and the PDF export all draw through here.
// Qt Gui only.
#pragma once
#pragma GCC visibility push(default)

#include "report_page.h"

#include <QColor>
#include <QFont>
#include <QRectF>
#include <QSizeF>

#include <vector>

class QPainter;

// cells to mark behind the text (the preview's find)
struct RealceTexto {
    int linha = 0;
    int coluna = 0;
    int comprimento = 0;
};

struct RenderOptions {
    QColor letra = Qt::black;
    QColor realce = QColor(255, 230, 0);
    std::vector<RealceTexto> realces;
};

// the grid's size in inches: the columns at the default pitch by the lines
// (at least the page length) at the line spacing
QSizeF tamanhoGradePolegadas(const ReportDocument &doc);

// the font the pages are drawn with (a fixed-pitch family)
QFont fonteRelatorio();

// draws page `indice` (0-based) with the grid stretched over gridRect, in the
// painter's coordinates
void desenharPagina(QPainter &p, const ReportDocument &doc, int indice, const QRectF &gridRect,
                    const RenderOptions &opcoes = RenderOptions());

// the grid placed at the top left of the area at the device's resolution,
// shrunk evenly where it would not fit
QRectF encaixarGrade(const ReportDocument &doc, const QRectF &area, double dpiX, double dpiY);
#pragma GCC visibility pop
