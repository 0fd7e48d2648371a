// The quote (EmitirOrcamento) on ORCAMENTO: the "not a fiscal document"
// banner, company, customer and salesperson, the items with their
// discounts, the totals, the instalment box, the delivery place from the
// notes and the closing reminder.
#pragma once
#pragma GCC visibility push(default)

#include "order_print_frame.h"
#include "order_print_rows.h"

// `d` read with its items by item number; opens `rel` and leaves it open
void EmitirOrcamento(TextReport &rel, EstadoImpressaoPedido &estado, const DadosPedidoImpressao &d);
#pragma GCC visibility pop
