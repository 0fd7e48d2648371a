// Printing on an installed printer: the printer's name decides between
// drawing the pages (graphic printers, PDF) and sending them as Epson text
// through the spooler (dot-matrix printers). Qt PrintSupport.
#pragma once

#include "printer_mapping.h"
#include "report_page.h"

class QPrinter;

// the way this printer would print the report
ModoImpressora modoDaImpressora(const QPrinter &printer);

// prints the pages the printer's range selects (all by default), with its
// copy count. Throws TextReportError.
void ImprimirNaImpressora(const ReportDocument &doc, QPrinter &printer);

// graphic printing only, pages first..last (1-based)
void ImprimirGrafico(const ReportDocument &doc, QPrinter &printer, int first, int last);

// sets up a printer for the report: orientation, margins, copies, job name
void prepararImpressora(QPrinter &printer, const ReportSettings &s);
