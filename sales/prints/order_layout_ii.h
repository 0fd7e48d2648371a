// Layout II of the order (EmitirPedidoII) on PEDIDO: the standard order
// with the legal name in the customer line, a grid with the unit weight and
// a rule between rows, the total weight in the summary, its own notices,
// and a receipt stub at the foot of the last page. Nothing calls it.
#pragma once
#pragma GCC visibility push(default)

#include "order_print_frame.h"
#include "order_print_rows.h"

// `d` read with its items by item number; opens `rel` and leaves it open
void EmitirPedidoII(TextReport &rel, EstadoImpressaoPedido &estado, const DadosPedidoImpressao &d);
#pragma GCC visibility pop
