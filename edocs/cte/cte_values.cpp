#include "cte_values.h"

ValoresCTe ValoresDaMercadoria(const Decimal &totalMercadoria, const Decimal &aliquota)
{
    ValoresCTe v;
    v.total = totalMercadoria.round(2, Decimal::Rounding::HalfEven);
    v.baseIcms = v.total;
    v.icms = (v.baseIcms * aliquota).divide(Decimal::fromInvariantString(QStringLiteral("100")), 2,
                                            Decimal::Rounding::HalfEven);
    return v;
}
