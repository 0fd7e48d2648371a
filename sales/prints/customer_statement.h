// The customer's statement of open receivables and pending cheques
// (ExtratoFinanceiro) on EXTRATO, which the order form prints right after
// its restriction alert for a customer with overdue instalments.
#pragma once

#include "order_print_frame.h"
#include "order_print_rows.h"

#include <QDate>

// the days late of an instalment on `hoje` (negative before it falls due)
// and its interest: JURO_MORA x open / 100 x days late, none unless late
struct JuroExtrato {
    int diasAtraso = 0;
    Decimal juros, total; // total = open + interest - discount
};
JuroExtrato CalcularJuroExtrato(const FaturaExtrato &f, const QDate &hoje);

// opens `rel` (set up as EXTRATO), writes the statement and leaves it open
void ExtratoFinanceiro(TextReport &rel, EstadoImpressaoPedido &estado, const DadosExtrato &d, const QDate &hoje);
