// The sale viability (ViabilidadeVenda, Ctrl+U of the order form) on
// ORCAMENTO: every item by description with cost, price, discount and line
// total on a 137-character condensed grid, then the products total, the
// costs total and the net profit, none of them rounded before printing.
#pragma once
#pragma GCC visibility push(default)

#include "order_print_frame.h"
#include "order_print_rows.h"

struct TotaisViabilidade {
    Decimal produtos, custos, lucro;
};
// adds an item: products += QTD x (VALOR - DESCONTO), costs += QTD x CUSTO
void SomarViabilidade(TotaisViabilidade &t, const ItemImpressao &it);

// `d` read with its items by description; opens `rel` (set up as
// ORCAMENTO) and leaves it open
void ViabilidadeVenda(TextReport &rel, EstadoImpressaoPedido &estado, const DadosPedidoImpressao &d);
#pragma GCC visibility pop
