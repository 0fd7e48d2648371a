// The customer's statement the service-order form prints when its customer
// check finds overdue instalments, returned cheques or a blocked register
// (EXTRATO, "Extrato de Contas a Receber"): every open instalment of the
// customer in the working company with its interest up to today, then the
// company's pre-dated cheques of the customer still in hand. The header is
// written once; a second page goes on at its first line.
#pragma once
#pragma GCC visibility push(default)

#include "sales/prints/order_print_rows.h"

#include "core/report/text_report.h"

#include <QDate>

// sets `rel` as EXTRATO stands: 66 x 96, preview on with zoom 159 and its caption
void ConfigurarExtratoOS(TextReport &rel);

// opens `rel`, writes the statement of `d` on `hoje` and leaves it open
// (closing it shows the preview)
void EscreverExtratoOS(TextReport &rel, const DadosExtrato &d, const QDate &hoje);

// the statement of the customer read in the working company and shown
void ExtratoFinanceiroOS(Connection &c, int cliente);
#pragma GCC visibility pop
