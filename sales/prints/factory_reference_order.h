// The order with the factory references (PedidoModeloFabrica) on PEDIDO of
// 62 lines: letterhead and customer, the items with their factory
// reference on a condensed grid, the instalment box and the totals. Its
// handler MNUPedidoModeloReferenciaClick is bound to no entry.
#pragma once
#pragma GCC visibility push(default)

#include "order_print_frame.h"
#include "order_print_rows.h"

// `d` read with its items by item number; opens `rel` and leaves it open
void PedidoModeloFabrica(TextReport &rel, EstadoImpressaoPedido &estado, const DadosPedidoImpressao &d);
#pragma GCC visibility pop
