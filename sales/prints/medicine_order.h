// The medicine-distributor order form (PedidoMedicamento) on MEDICAMENTO:
// a fixed form of 29 items a page, each page with its title, customer and
// plan, its own sums with the substitution ICMS, the notes and the
// separation and conference box.
#pragma once
#pragma GCC visibility push(default)

#include "order_print_frame.h"
#include "order_print_rows.h"

inline constexpr int ItensPorPaginaMedicamento = 29;

// `d` read with its items by item number; opens `rel` and leaves it open
void PedidoMedicamento(TextReport &rel, EstadoImpressaoPedido &estado, const DadosPedidoImpressao &d);
#pragma GCC visibility pop
