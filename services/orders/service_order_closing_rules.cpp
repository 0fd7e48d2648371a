/*
 * Converts a discount between amount and percentage and tests it against the limit, with no state.
 */
#include "service_order_closing_rules.h"

Decimal PercentualDoDescontoOS(const Decimal &total, const Decimal &desconto)
{
    if (total == Decimal())
        return Decimal();
    // 25 on a TOTAL of 80 gives 2500 / 80 = 31.250000.
    return (desconto * Decimal(100)).divide(total, 6, Decimal::Rounding::HalfEven);
}

Decimal DescontoDoPercentualOS(const Decimal &total, const Decimal &percentual)
{
    // Ties go to the even digit: 2.5 % of 5 is 0.125, kept as 0.12.
    return (percentual * total).divide(Decimal(100), 2, Decimal::Rounding::HalfEven);
}

Decimal PercentualAoGravarOS(const Decimal &total, const Decimal &desconto, const Decimal &percentual)
{
    if (desconto > Decimal() && percentual == Decimal())
        return PercentualDoDescontoOS(total, desconto);
    return percentual;
}

bool DescontoPermitidoOS(const Decimal &percentual, bool supervisor, bool liberado)
{
    return percentual <= LimiteDescontoOS || supervisor || liberado;
}
