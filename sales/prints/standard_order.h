// The standard printed order (EmitirPedido) on PEDIDO: letterhead and
// customer block (lines 1-15), the item grid from line 16 with its page
// break at 64, the count line and the order's invoice, the totals beside the
// instalment box, the task, the signature, the two notices and the notes.
#pragma once
#pragma GCC visibility push(default)

#include "order_print_frame.h"
#include "order_print_rows.h"

// opens `rel` (set up as PEDIDO), writes the order and leaves it open for
// the caller to close
void EmitirPedido(TextReport &rel, EstadoImpressaoPedido &estado, const DadosPedidoImpressao &d);

// The letterhead and customer block (lines 1 to 12) of the standard order;
// `modeloII` is layout II's (the legal name first, the order number on
// line 6, the address with its number on line 7).
void CabecalhoPedidoPadrao(TextReport &rel, const DadosPedidoImpressao &d, bool modeloII);

// What follows the item summary of the standard order, from the summary's
// closing line: the invoice, the totals beside the instalment box, the
// task, the signature, the two notices and the notes.
void FecharPedidoPadrao(TextReport &rel, EstadoImpressaoPedido &estado, const DadosPedidoImpressao &d, int linha,
                        const Decimal &pesoBruto, const QString &avisoDevolucao, const QString &avisoReclamacao);
#pragma GCC visibility pop
