// The order without the company letterhead (PedidoModeloSemCabecalho) on
// PEDRESUMIDO: the customer header on every page, the items by description,
// totals with weights, the signature and the instalment box.
#pragma once
#pragma GCC visibility push(default)

#include "order_print_frame.h"
#include "order_print_rows.h"

// `d` read with its items by description; opens `rel` and leaves it open
void PedidoModeloSemCabecalho(TextReport &rel, EstadoImpressaoPedido &estado, const DadosPedidoImpressao &d);

// The instalment box of the short layouts at column 49 from `linha`:
// border, heading ("|Fatura|Parcela|..." or upper case), border, one row
// per instalment (a new page at line 64 when `quebra`), border. Answers the
// line of the closing border.
int CaixaParcelasResumida(TextReport &rel, EstadoImpressaoPedido &estado, const DadosPedidoImpressao &d, int linha,
                          bool maiusculas, bool quebra);

// The totals of the short layouts from line T, column 1: sale date, plan,
// species, products, down payment, discount, total, and the two weights at
// T+8 and T+9 (labels in upper case without accents when `maiusculas`).
void TotaisResumidos(TextReport &rel, const PedidoImpressao &p, int T, const Decimal &pesoBruto,
                     const Decimal &pesoLiquido, bool maiusculas);
#pragma GCC visibility pop
