/*
 * Works out cost, margin, sale and consumer price from one another on a plain Precos value, and
 * reads the genre from an NCM.
 */
#include "product_prices.h"

namespace PrecosProduto {

namespace {

const Decimal Cem(100);

Decimal vendaPelaMargem(const Decimal &custo, const Decimal &margem)
{
    // A cost of 50 with margin 30 gives 1500 / 100 + 50 = 65.
    return (custo * margem).divide(Cem, Casas, Decimal::Rounding::HalfEven) + custo;
}

} // namespace

void AplicarPrecoCompra(Precos &p)
{
    p.custo = p.compra;
    p.margem = Cem;
    p.venda = vendaPelaMargem(p.custo, p.margem);
    p.consumidor = p.venda;
    p.comissaoVarejo = Decimal(2);
    p.comissaoVenda = Decimal(2);
}

void AplicarMargem(Precos &p)
{
    p.venda = vendaPelaMargem(p.custo, p.margem);
    p.consumidor = p.venda;
}

void AplicarPrecoVenda(Precos &p)
{
    if (p.custo.isZero())
        return;
    // Cost 80 and sale 100 give 10000 / 80 - 100 = 25.
    p.margem = (p.venda * Cem).divide(p.custo, Casas, Decimal::Rounding::HalfEven) - Cem;
}

std::optional<int> GeneroDoNcm(const QString &ncm)
{
    const QString t = ncm.trimmed();
    if (t.size() < 2 || !t[0].isDigit() || !t[1].isDigit() || t[0].unicode() > '9' || t[1].unicode() > '9')
        return std::nullopt;
    return (t[0].unicode() - '0') * 10 + (t[1].unicode() - '0');
}

} // namespace PrecosProduto
