// A finished report saved to a file and read back for the preview. Qt Core/Gui.
//
// The file is JSON (UTF-8): {"formato": "ERP-RELATORIO-TEXTO", "versao": 1,
// "configuracao": {the settings that print the page}, "paginas": [[runs]]},
// each run {"l": line, "c": column, "t": text, "e": styles, "k": "#rrggbb"
// (only when coloured), "i": false (only when the run continues the write
// to its left)}. Reading it back gives the same cells.
#pragma once
#pragma GCC visibility push(default)

#include "report_page.h"

#include <QByteArray>
#include <QString>

namespace ReportFile {

inline constexpr const char *Extensao = "rtx";

QByteArray serializar(const ReportDocument &doc);
// throws TextReportError when the data is not a saved report
ReportDocument desserializar(const QByteArray &dados);

void salvar(const ReportDocument &doc, const QString &caminho);   // throws TextReportError
ReportDocument carregar(const QString &caminho);                 // throws TextReportError

} // namespace ReportFile
#pragma GCC visibility pop
