// The price rules of the product record, apart from any form: what Enter on
// the purchase price, the margin and the sale price works out, and the
// fiscal genre read from an NCM code. Nothing here rounds to cents: values
// keep the places of the product columns (6).
#pragma once
#pragma GCC visibility push(default)

#include "core/data/decimal.h"

#include <QString>

#include <optional>

namespace PrecosProduto {

// the prices of one product row that the rules read and write
struct Precos {
    Decimal compra;         // PRECO_COMPRA
    Decimal custo;          // PRECO_CUSTO
    Decimal margem;         // MARGEM_LUCRO, per cent of the cost
    Decimal venda;          // PRECO_VENDA
    Decimal consumidor;     // PRECO_CONSUMIDOR
    Decimal comissaoVarejo; // COMISSAO_VAREJO
    Decimal comissaoVenda;  // COMISSAO_VENDA
};

// places kept by the divisions (the columns' own)
inline constexpr int Casas = 6;

// Enter on the purchase price: cost = purchase price, margin 100, sale and
// consumer price cost + margin (twice the purchase price), both commissions 2
void AplicarPrecoCompra(Precos &p);
// Enter on the margin: sale and consumer price = cost + cost x margin / 100
void AplicarMargem(Precos &p);
// Enter on the sale price: margin = sale x 100 / cost - 100; a cost of 0
// changes nothing
void AplicarPrecoVenda(Precos &p);

// the fiscal genre of an NCM: its first two characters as a number; none
// when the NCM is empty or does not start with two digits
std::optional<int> GeneroDoNcm(const QString &ncm);

} // namespace PrecosProduto
#pragma GCC visibility pop
