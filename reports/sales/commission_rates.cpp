/*
 * Weights each item's rate by its net value to get an order's rate, and converts between rate and
 * commission with one rounding per result.
 */
#include "commission_rates.h"

namespace comissao {

namespace {
const Decimal kCem(100);
}

std::optional<Decimal> TaxaDoPedido(const std::vector<Item> &itens)
{
    Decimal liquido, ponderado;
    for (const Item &i : itens) {
        const Decimal l = i.liquido();
        liquido += l;
        // Net 100 at 2% and 300 at 4% add up to 1400 over 400, a rate of 3.50.
        ponderado += l * i.taxa;
    }
    if (liquido.isZero())
        return std::nullopt;
    return ponderado.divide(liquido, 2, Decimal::Rounding::HalfEven);
}

Decimal Comissao(const Decimal &taxa, const Decimal &valor)
{
    return (taxa * valor).divide(kCem, 2, Decimal::Rounding::HalfEven);
}

Decimal TaxaMedia(const Decimal &comissao, const Decimal &valor)
{
    if (valor <= Decimal())
        return Decimal();
    return (comissao * kCem).divide(valor, 2, Decimal::Rounding::HalfEven);
}

} // namespace comissao
