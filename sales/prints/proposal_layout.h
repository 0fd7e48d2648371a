// The order as a proposal (PedidoProposta) on PEDIDO of 60 lines: the
// proposal banner, the company and customer boxes, the items on a
// condensed grid filled to line 40, the totals, the schedule the plan
// would make and the carrier and volumes. Its handler
// MNUPedidoModeloPropostaClick is bound to no entry.
#pragma once
#pragma GCC visibility push(default)

#include "order_print_frame.h"
#include "order_print_rows.h"

// `d` read with its items by item number; opens `rel` and leaves it open
void PedidoProposta(TextReport &rel, EstadoImpressaoPedido &estado, const DadosPedidoImpressao &d);
#pragma GCC visibility pop
