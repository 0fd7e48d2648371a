#include "print_output.h"

#include "epson_writer.h"
#include "pdf_export.h"
#include "printer_port.h"

#include <QPainter>
#include <QPrinter>

#include <algorithm>

ModoImpressora modoDaImpressora(const QPrinter &printer)
{
    if (printer.outputFormat() == QPrinter::PdfFormat)
        return ModoImpressora::Grafico;
    return ModoPorNome(printer.printerName());
}

void prepararImpressora(QPrinter &printer, const ReportSettings &s)
{
    printer.setDocName(s.TitulodoRelatorio);
    printer.setPageOrientation(s.Orientacao == TipoOrientacao::Paisagem ? QPageLayout::Landscape
                                                                        : QPageLayout::Portrait);
    printer.setPageMargins(QMarginsF(s.Margens.Left, s.Margens.Top, s.Margens.Right, s.Margens.Bottom),
                           QPageLayout::Millimeter);
    printer.setCopyCount(std::max(1, s.NumerodeCopias));
}

bool ImprimirGrafico(const ReportDocument &doc, QPrinter &printer, int first, int last, const AntesDaPagina &antes)
{
    QPainter p;
    if (!p.begin(&printer))
        throw TextReportError(
            QStringLiteral("Não foi possível iniciar a impressão em \"%1\".").arg(printer.printerName()));
    const bool completo = desenharPaginas(p, printer, doc, first, last, antes);
    if (!completo)
        printer.abort();
    p.end();
    return completo;
}

void paginasDaImpressora(const ReportDocument &doc, const QPrinter &printer, int &first, int &last)
{
    first = 1;
    last = doc.pageCount();
    if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0) {
        first = printer.fromPage();
        last = std::max(first, printer.toPage() > 0 ? printer.toPage() : last);
    }
}

bool ImprimirNaImpressora(const ReportDocument &doc, QPrinter &printer, const AntesDaPagina &antes)
{
    int first, last;
    paginasDaImpressora(doc, printer, first, last);
    if (imprimeComoTexto(modoDaImpressora(printer))) {
        const std::optional<QByteArray> once = EpsonStream(doc, first, last, antes);
        if (!once)
            return false;
        PrinterPort::enviarParaImpressora(once->repeated(std::max(1, printer.copyCount())), printer.printerName());
        return true;
    }
    return ImprimirGrafico(doc, printer, first, last, antes);
}
