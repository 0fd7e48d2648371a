// The production cost of a composite product: the sum of the values of its
// raw materials, each its quantity per unit times its purchase price. Pure
// arithmetic, no database.
#pragma once
#pragma GCC visibility push(default)

#include "core/data/decimal.h"

#include <vector>

struct InsumoComposicao {
    Decimal quantidade;  // QTD per unit of the product
    Decimal precoCompra; // the raw material's PRECO_COMPRA (0 when it has no row)
};

// value of one row (QTD x CMV)
Decimal ValorInsumo(const InsumoComposicao &insumo);
// sum of the rows' values; 0 without rows
Decimal CustoProducao(const std::vector<InsumoComposicao> &insumos);
#pragma GCC visibility pop
