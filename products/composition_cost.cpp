/*
 * Adds quantity times price over the rows: 2 x 3.50 and 1 x 4.00 give 11.00.
 */
#include "composition_cost.h"

Decimal ValorInsumo(const InsumoComposicao &insumo) { return insumo.quantidade * insumo.precoCompra; }

Decimal CustoProducao(const std::vector<InsumoComposicao> &insumos)
{
    Decimal total;
    for (const InsumoComposicao &i : insumos)
        total += ValorInsumo(i);
    return total;
}
