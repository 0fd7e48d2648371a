// The price-table price of an order item and the rounding every price of the
// products and sales areas goes through. Pure arithmetic, no database.
#pragma once

#include "core/data/decimal.h"

// Rounds to `casas` decimals (0 to 8) the way the prices of the system do:
// the value divided by the double nearest to 10^-casas, the quotient taken
// to the nearest integer with exact halves to the even one, multiplied back
// by the same double. The double nearest to 0.01 lies slightly above 0.01,
// so 0.125 gives 0.12 and 0.135 gives 0.14. The quotient is compared
// exactly, so the result is the same on every platform.
double ArredondarValor(double valor, int casas);

// The list price of a product in a price table: the wholesale sale price
// raised by the table's index (a percentage, negative lowers it; 0 for an
// order without a table, a table that does not exist or an empty index),
// rounded to 2 decimals.
//     PrecoTabela(10.0, 10.0) == 11.0; PrecoTabela(10.0, -5.0) == 9.5
double PrecoTabela(double precoVenda, double indexador);
Decimal PrecoTabela(const Decimal &precoVenda, const Decimal &indexador);
