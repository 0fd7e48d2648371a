// The receipt-style order (PedidoModeloCupom) on CUPOM, 40 columns, all at
// 17 cpi: the order and customer, the items by description, the total,
// the open instalments and the closing notices. Nothing calls it.
#pragma once
#pragma GCC visibility push(default)

#include "order_print_frame.h"
#include "order_print_rows.h"

// `d` read with its items by description; opens `rel` and leaves it open
void PedidoModeloCupom(TextReport &rel, EstadoImpressaoPedido &estado, const DadosPedidoImpressao &d);
#pragma GCC visibility pop
