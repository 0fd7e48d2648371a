// The bulk price changes of the working company's products: by brand,
// group, subgroup or all of them, by a percentage. One UPDATE each, its
// values bound, in a transaction of its own; the database computes the new
// prices in floating point and nothing is rounded.
#pragma once
#pragma GCC visibility push(default)

#include "core/data/decimal.h"

class Connection;

enum class SelecaoReajuste {
    Marca,    // PRECO_VENDA and PRECO_CONSUMIDOR raised by the index
    Subgrupo, // the same for the subgroup's products
    Grupo,    // PRECO_VENDA and PRECO_CONSUMIDOR := PRECO_COMPRA + index %, MARGEM_LUCRO := index
    Geral,    // the brand statement for every product (or lowered, with desconto)
};

struct Reajuste {
    SelecaoReajuste selecao = SelecaoReajuste::Geral;
    long long codigo = 0; // the brand, subgroup or group (not read by Geral)
    Decimal indice;       // the percentage
    bool desconto = false; // Geral only: lower the prices instead
};

// runs the statement for the company's products; answers how many changed
int ReajustarPrecos(Connection &c, int empresa, const Reajuste &r);
#pragma GCC visibility pop
