// The Simples Nacional rate a company pays in a month: its band is found by
// the gross revenue of the last twelve months, and the effective rate is
// (revenue x nominal rate - deduction) / revenue.
#pragma once

#include "core/data/decimal.h"

namespace referencias {

// the effective rate in percent, to 6 places (half even), of a band with
// `aliquotaNominal` percent and `deducao` for `receita12Meses`; a revenue of
// zero or less (a company in its first month) pays the nominal rate
Decimal AliquotaEfetivaSimples(const Decimal &receita12Meses, const Decimal &aliquotaNominal, const Decimal &deducao);

} // namespace referencias
