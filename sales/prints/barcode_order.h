// The order with bar codes (EmitirPedidoEAN13) on PEDIDO: letterhead and
// customer (lines 1-10), the items with their EAN-13 codes as digits from
// line 14, the item summary, the instalment box with the collecting bank,
// the totals with the amount in words, the signature and the notes.
#pragma once
#pragma GCC visibility push(default)

#include "order_print_frame.h"
#include "order_print_rows.h"

// the EAN-13 column: the digits of the product's bar code
QString DigitosEAN13(const QString &codigoBarras);

// opens `rel` (set up as PEDIDO) and leaves it open
void EmitirPedidoEAN13(TextReport &rel, EstadoImpressaoPedido &estado, const DadosPedidoImpressao &d);
#pragma GCC visibility pop
