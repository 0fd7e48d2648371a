// The commission arithmetic of the sales reports, without widgets: an
// order's rate from its items, a commission from a rate, the average rate.
// Every result is rounded half even to two places before it is printed or
// summed.
#pragma once
#pragma GCC visibility push(default)

#include "core/data/decimal.h"

#include <optional>
#include <vector>

namespace comissao {

struct Item {
    Decimal valor, desconto, qtd, taxa; // unit price, unit discount, quantity, rate in per cent
    // (valor - desconto) x qtd
    Decimal liquido() const { return (valor - desconto) * qtd; }
};

// the order's rate: the items' commissions over their net value, in per
// cent, rounded to two places; nullopt when the net value sums to zero
// (the order keeps its rate)
std::optional<Decimal> TaxaDoPedido(const std::vector<Item> &itens);

// rate x value / 100, rounded to two places (2.5 on 1000 gives 25.00)
Decimal Comissao(const Decimal &taxa, const Decimal &valor);

// commission / value x 100, rounded to two places; zero when the value is not positive
Decimal TaxaMedia(const Decimal &comissao, const Decimal &valor);

} // namespace comissao
#pragma GCC visibility pop
