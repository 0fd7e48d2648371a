// The supplier card "FICHA DE FORNECEDOR": the supplier's identity and the
// history of its settled payables, on a text report page of 66 lines by 96
// columns (no widgets).
#pragma once
#pragma GCC visibility push(default)

#include "core/report/report_header.h"
#include "core/report/text_report.h"

class Connection;

// Writes the card of `fornecedor` into `r` (opened here, left open for the
// caller to close, which shows the preview): every payable of the supplier
// that has settlements, of any company, with each settled instalment and
// each settlement, and a closing line with the totals of all of them.
void EscreverFichaFornecedor(TextReport &r, Connection &c, int fornecedor, const ReportContext &ctx);
#pragma GCC visibility pop
