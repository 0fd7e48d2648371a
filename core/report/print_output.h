// Printing on an installed printer: the printer's name decides between
// drawing the pages (graphic printers, PDF) and sending them as Epson text
// through the spooler (dot-matrix printers). Qt PrintSupport.
#pragma once
#pragma GCC visibility push(default)

#include "printer_mapping.h"
#include "report_page.h"

class QPrinter;

// the way this printer would print the report
ModoImpressora modoDaImpressora(const QPrinter &printer);

// prints the pages the printer's range selects (all by default), with its
// copy count. Throws TextReportError. antes runs before each page; when it
// stops the run nothing more is printed: the graphic job is aborted, the
// Epson text is not sent at all. False then.
bool ImprimirNaImpressora(const ReportDocument &doc, QPrinter &printer, const AntesDaPagina &antes = {});

// graphic printing only, pages first..last (1-based); false when antes
// stopped it (the job is aborted)
bool ImprimirGrafico(const ReportDocument &doc, QPrinter &printer, int first, int last,
                     const AntesDaPagina &antes = {});

// the pages that printing on this printer sends: its page range, or all
void paginasDaImpressora(const ReportDocument &doc, const QPrinter &printer, int &first, int &last);

// sets up a printer for the report: orientation, margins, copies, job name
void prepararImpressora(QPrinter &printer, const ReportSettings &s);
#pragma GCC visibility pop
