// A document of a fixed graphic layout drawn with QPainter (the bank slip,
// the order form): the same drawing shown in a modal print preview, printed
// on the default printer without a dialog, written as a PDF or rendered
// into a picture. The drawing gets a painter whose unit is the millimetre
// from the sheet's top left corner (an A4 sheet, portrait or landscape).
//
// With ReportOutput::Suprimido nothing is shown or printed: the request is
// only noted (UltimaSaidaDesenho), so tests and tools run the forms that
// print without a person at the window.
#pragma once
#pragma GCC visibility push(default)

#include "drawing_pdf.h"

#include <QImage>
#include <QSizeF>
#include <QString>

class QPrinter;

struct DocumentoDesenhado
{
    QString titulo; // the preview's caption and the print job's name
    int paginas = 1;
    bool paisagem = false;
    DesenhoDePagina desenhar;
    QSizeF folha;       // a sheet of its own size in millimetres (a roll); empty: A4
    QString impressora; // the printer of ImprimirDesenho; empty: the default one
};

// the modal preview (the user prints from it); returns when it is closed
void VisualizarDesenho(const DocumentoDesenhado &doc);
// printed at once on the default printer (or the one the document names),
// one copy. Throws TextReportError when there is no such printer or the job
// cannot start.
void ImprimirDesenho(const DocumentoDesenhado &doc);
// the file written whole (see ExportarPDFDesenho)
void ExportarPDFDesenhado(const DocumentoDesenhado &doc, const QString &caminho);
// one page drawn into a white picture of the sheet's size at `dpi`
QImage RenderizarPaginaDesenho(const DocumentoDesenhado &doc, int pagina, int dpi);

// the printer (of the preview, of a print) set for the document: its sheet
// without margins, the job's name and the resolution of the drawings
void PrepararImpressoraDesenho(QPrinter &printer, const DocumentoDesenhado &doc);

// what the last preview or print request was (for the tests of the forms)
struct SaidaDesenho
{
    enum Tipo { Nenhuma, Visualizacao, Impressao } tipo = Nenhuma;
    QString titulo;
    int paginas = 0;
    int pedidos = 0; // requests since the start of the run
    QString impressora;
    QSizeF folha;
};
const SaidaDesenho &UltimaSaidaDesenho();
#pragma GCC visibility pop
