// What closing a report does with it: the preview window, or direct
// printing when the preview is off; and the switch that lets tests and tools
// run reports without a window waiting for a person.
#pragma once
#pragma GCC visibility push(default)

#include "report_page.h"

#include <functional>

class PreviewDialog;

namespace ReportOutput {

enum class Modo {
    Interativo,       // the preview opens modally and waits for the user
    Suprimido,        // nothing is shown or printed; the document stays readable
    FecharAutomatico, // the preview opens, the hook runs, and it closes by itself
};

void setModo(Modo modo);
Modo modo();

// called with the preview once it is on screen (both Interativo and
// FecharAutomatico): tests read or grab it here
void setPreviewHook(std::function<void(PreviewDialog &)> hook);

// the end of TextReport::Fechar: preview or print, as the settings say
void concluir(const ReportDocument &doc);

// direct printing with the preview off: Epson text to the port when the
// spooler is off, otherwise the default printer of the system, driven as its
// name says (graphic or Epson text), with the progress window when the
// settings ask for it. Throws TextReportError; false when the user cancelled
// in the progress window (nothing more is sent).
bool imprimirDireto(const ReportDocument &doc);

} // namespace ReportOutput
#pragma GCC visibility pop
