// The values of a CT-e that follow from what the user types: the service's
// total, its ICMS base and amount from the goods value and the CT-e's rate
// (17.00 when the row has none), rounded half to even to 2 places.
#pragma once
#pragma GCC visibility push(default)

#include "core/data/decimal.h"

struct ValoresCTe {
    Decimal total, baseIcms, icms;
};

// the ICMS rate of a new CT-e
inline const Decimal AliquotaIcmsCTePadrao = Decimal::fromInvariantString(QStringLiteral("17.00"));

ValoresCTe ValoresDaMercadoria(const Decimal &totalMercadoria, const Decimal &aliquota);
#pragma GCC visibility pop
