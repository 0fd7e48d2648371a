#include "price_table_rules.h"

#include <algorithm>
#include <cmath>

double ArredondarValor(double valor, int casas)
{
    if (!std::isfinite(valor))
        return valor;
    return ArredondarDinheiro(Decimal::fromDouble(valor), std::clamp(casas, 0, 8)).toDouble();
}

double PrecoTabela(double precoVenda, double indexador)
{
    return PrecoTabela(Decimal::fromDouble(precoVenda), Decimal::fromDouble(indexador)).toDouble();
}

Decimal PrecoTabela(const Decimal &precoVenda, const Decimal &indexador)
{
    // the percentage exactly: x 0.01
    return ArredondarDinheiro(precoVenda + precoVenda * indexador * Decimal::fromScaled(1, 2));
}
