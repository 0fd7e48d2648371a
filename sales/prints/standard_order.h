// The standard printed order (EmitirPedido) on PEDIDO: letterhead and
// customer block (lines 1-15), the item grid from line 16 with its page
// break at 64, the count line and the order's invoice, the totals beside the
// instalment box, the task, the signature, the two notices and the notes.
#pragma once

#include "order_print_frame.h"
#include "order_print_rows.h"

// opens `rel` (set up as PEDIDO), writes the order and leaves it open for
// the caller to close
void EmitirPedido(TextReport &rel, EstadoImpressaoPedido &estado, const DadosPedidoImpressao &d);
