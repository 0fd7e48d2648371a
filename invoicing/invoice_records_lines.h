// The values the invoice form works out while a product line is typed: the
// line total, the discount per unit from its percentage and back, and the
// bases of the taxes the line carries. Pure arithmetic.
#pragma once
#pragma GCC visibility push(default)

#include "core/data/decimal.h"

// QTD x (VALOR - DESCONTO) in cents, as the line's dataset shows it
// (TOTAL_CALCULADO) once the line is posted; the values being typed give it
// before that
Decimal TotalCalculadoLinha(const Decimal &qtd, const Decimal &valor, const Decimal &desconto);
// VALOR x DESCONTO_PERCENTUAL / 100, the discount per unit (4 places)
Decimal DescontoDoPercentualLinha(const Decimal &valor, const Decimal &percentual);
// 100 - (VALOR - DESCONTO) / VALOR x 100, the discount as a percentage of
// VALOR (6 places); `atual` when VALOR is 0 (nothing to relate it to)
Decimal PercentualDoDescontoLinha(const Decimal &valor, const Decimal &desconto, const Decimal &atual);

// The rates of a product line and its bases: each tax whose rate is above 0
// (ICMS, PIS, COFINS, IPI, and ST by its value-added margin) takes the line
// total as its base; the others keep theirs. The line's IPI amount then
// follows its base and rate (base x rate / 100 in cents; none without a
// rate), so that what the book rows sum matches the base they show.
struct BasesLinhaNota {
    Decimal aliquotaIcms, aliquotaPis, aliquotaCofins, aliquotaIpi, iva;
    Decimal bcIcms, bcPis, bcCofins, bcIpi, bcSt;
    Decimal ipi;
};
void BasesDoTotalLinha(BasesLinhaNota &linha, const Decimal &totalCalculado);
#pragma GCC visibility pop
