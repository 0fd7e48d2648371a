// The discount rules of the service-order closing, without the database:
// the percentage worked out of the amount at saving, the limit of ordinary
// users, and the two Enter conversions, all on one base, the order's TOTAL
// (services plus products). A TOTAL of 0 gives 0 % and never divides.
#pragma once
#pragma GCC visibility push(default)

#include "core/data/decimal.h"

// above this percentage an ordinary user's discount is refused
inline const Decimal LimiteDescontoOS = Decimal(10);

// the percentage saved: a percentage already set stays; without one, an
// amount above 0 gives DESCONTO / TOTAL x 100 (6 places)
Decimal PercentualAoGravarOS(const Decimal &total, const Decimal &desconto, const Decimal &percentual);

// whether the percentage may be saved: up to the limit always, above it by
// a supervisor or once after a supervisor's release
bool DescontoPermitidoOS(const Decimal &percentual, bool supervisor, bool liberado);

// Enter in the percentage: the amount, PERCENTUAL x TOTAL / 100 (money, 2 places)
Decimal DescontoDoPercentualOS(const Decimal &total, const Decimal &percentual);
// Enter in the amount: the percentage, DESCONTO / TOTAL x 100 (6 places; 0 when TOTAL is 0)
Decimal PercentualDoDescontoOS(const Decimal &total, const Decimal &desconto);
#pragma GCC visibility pop
