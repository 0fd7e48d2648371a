// The price-table price of an order item and the rounding every price of the
// products and sales areas goes through. Pure arithmetic, no database.
#pragma once
#pragma GCC visibility push(default)

#include "core/data/decimal.h"

// Rounds to `casas` decimals (0 to 8) by the money rule of the system
// (ArredondarDinheiro: exact decimal, halves to the even digit). The double
// is read as the shortest text that gives it back, so 2.675 is 2.675 and
// gives 2.68, 0.125 gives 0.12 and 0.135 gives 0.14.
double ArredondarValor(double valor, int casas);

// The list price of a product in a price table: the wholesale sale price
// raised by the table's index (a percentage, negative lowers it; 0 for an
// order without a table, a table that does not exist or an empty index),
// rounded to 2 decimals by the money rule (exact, halves to even).
//     PrecoTabela(10.0, 10.0) == 11.0; PrecoTabela(10.0, -5.0) == 9.5
double PrecoTabela(double precoVenda, double indexador);
Decimal PrecoTabela(const Decimal &precoVenda, const Decimal &indexador);
#pragma GCC visibility pop
