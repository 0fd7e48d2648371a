// The ledger-style orders on PEDIDO (EmitirPedidoRazaoOrdenadoItem and
// EmitirPedidoRazaoOrdenadoMarca): letterhead and customer in upper case,
// the items by item number, or by brand and description with a blank line
// between them, on a half page when the order has fewer than 3 items.
#pragma once
#pragma GCC visibility push(default)

#include "order_print_frame.h"
#include "order_print_rows.h"

// `d` read with its items by item number; opens `rel` and leaves it open
void EmitirPedidoRazaoOrdenadoItem(TextReport &rel, EstadoImpressaoPedido &estado, const DadosPedidoImpressao &d);
// `d` read with its items by brand; opens `rel` and leaves it open
void EmitirPedidoRazaoOrdenadoMarca(TextReport &rel, EstadoImpressaoPedido &estado, const DadosPedidoImpressao &d);
#pragma GCC visibility pop
