// The report as a PDF file, one PDF page per report page, drawn as the
// graphic printers draw it. Qt Gui only.
#pragma once
#pragma GCC visibility push(default)

#include "report_page.h"

#include <QString>

class QPagedPaintDevice;
class QPainter;

// A4 in the report's orientation, the report's margins in millimetres.
// Throws TextReportError when the file cannot be written. antes runs before
// each page; when it stops the run the file is removed and the answer is
// false (nothing half-written stays).
bool ExportarPDF(const ReportDocument &doc, const QString &caminho, const AntesDaPagina &antes = {});

// draws pages first..last (1-based) on a paged device already set up,
// starting a new device page for each report page after the first; false
// when antes stopped it before a page
bool desenharPaginas(QPainter &p, QPagedPaintDevice &device, const ReportDocument &doc, int first, int last,
                     const AntesDaPagina &antes = {});
#pragma GCC visibility pop
