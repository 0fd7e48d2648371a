#include "price_table_rules.h"

#include <algorithm>
#include <cmath>

namespace {

// the doubles nearest to 10^-n, as the compiler reads the literals
constexpr double kPassos[] = {1.0, 0.1, 0.01, 0.001, 0.0001, 1e-5, 1e-6, 1e-7, 1e-8};

// the sign of valor - m * passo, exactly (one rounding of the exact value)
double resto(double valor, double m, double passo) { return std::fma(-m, passo, valor); }

} // namespace

double ArredondarValor(double valor, int casas)
{
    if (!std::isfinite(valor))
        return valor;
    const double passo = kPassos[std::clamp(casas, 0, 8)];
    double k = std::floor(valor / passo);
    // the division is rounded: put k on the exact floor of the quotient
    while (resto(valor, k, passo) < 0)
        k -= 1;
    while (resto(valor, k + 1, passo) >= 0)
        k += 1;
    const double meio = resto(valor, k + 0.5, passo);
    double n = k;
    if (meio > 0 || (meio == 0 && std::fmod(k, 2.0) != 0))
        n = k + 1;
    return n * passo;
}

double PrecoTabela(double precoVenda, double indexador)
{
    return ArredondarValor(precoVenda + precoVenda * indexador / 100.0, 2);
}

Decimal PrecoTabela(const Decimal &precoVenda, const Decimal &indexador)
{
    return Decimal::fromDouble(PrecoTabela(precoVenda.toDouble(), indexador.toDouble())).round(2);
}
