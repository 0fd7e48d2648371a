/*
 * Works out a product line's total, converts its discount between amount and percentage, and
 * spreads the total over the tax bases.
 */
#include "invoice_records_lines.h"

Decimal TotalCalculadoLinha(const Decimal &qtd, const Decimal &valor, const Decimal &desconto)
{
    return ArredondarDinheiro(qtd * (valor - desconto));
}

Decimal DescontoDoPercentualLinha(const Decimal &valor, const Decimal &percentual)
{
    // A VALOR of 80 at 12.5 percent gives 10.0000.
    return ArredondarDinheiro((valor * percentual).divide(Decimal(100), 8), 4);
}

Decimal PercentualDoDescontoLinha(const Decimal &valor, const Decimal &desconto, const Decimal &atual)
{
    if (valor.isZero())
        return atual;
    // The way back: 80 with a discount of 10 leaves 70, which is 87.5 percent of 80, so 12.5 is
    // answered.
    return Decimal(100) - ((valor - desconto) * Decimal(100)).divide(valor, 6, Decimal::Rounding::HalfEven);
}

void BasesDoTotalLinha(BasesLinhaNota &l, const Decimal &total)
{
    const Decimal zero;
    const std::pair<const Decimal *, Decimal *> pares[] = {{&l.aliquotaIcms, &l.bcIcms},
                                                            {&l.aliquotaPis, &l.bcPis},
                                                            {&l.aliquotaCofins, &l.bcCofins},
                                                            {&l.aliquotaIpi, &l.bcIpi},
                                                            {&l.iva, &l.bcSt}};
    for (const auto &[aliquota, base] : pares)
        if (*aliquota > zero)
            *base = total;
    // Must follow the loop, since it uses the base just set: 200.00 at 5 percent gives 10.00.
    // Without a rate the amount is cleared although the base stays.
    l.ipi = l.aliquotaIpi > zero ? ArredondarDinheiro((l.bcIpi * l.aliquotaIpi).divide(Decimal(100), 8)) : zero;
}
