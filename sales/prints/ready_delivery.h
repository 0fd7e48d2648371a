// The ready-delivery list (ImprimirProntaEntrega) on ORCAMENTO: the order's
// items by description on a condensed grid, their count, whole-number
// volumes and total. Its handler MNUProntaEntregaClick is bound to no entry.
#pragma once
#pragma GCC visibility push(default)

#include "order_print_frame.h"
#include "order_print_rows.h"

// `d` read with its items by description; opens `rel` and leaves it open
void ImprimirProntaEntrega(TextReport &rel, EstadoImpressaoPedido &estado, const DadosPedidoImpressao &d);
#pragma GCC visibility pop
