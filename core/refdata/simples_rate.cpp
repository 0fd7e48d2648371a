#include "simples_rate.h"

namespace referencias {

Decimal AliquotaEfetivaSimples(const Decimal &receita12Meses, const Decimal &aliquotaNominal, const Decimal &deducao)
{
    if (receita12Meses.sign() <= 0)
        return aliquotaNominal;
    // in percent: (R x N / 100 - D) / R x 100 = (R x N - 100 x D) / R
    const Decimal numerador = receita12Meses * aliquotaNominal - deducao * Decimal(100);
    return numerador.divide(receita12Meses, 6, Decimal::Rounding::HalfEven);
}

} // namespace referencias
