// The Simples Nacional rate a company pays in a month: its band is found by
// the gross revenue of the last twelve months, and the effective rate is
// (revenue x nominal rate - deduction) / revenue. The ICMS credit a Simples
// company may give on a sale is the part of that rate that is ICMS: the
// effective rate times the band's ICMS share (SIMPLES_TABELA.ICMS, percent).
#pragma once
#pragma GCC visibility push(default)

#include "core/data/decimal.h"

class Connection;

namespace referencias {

// the effective rate in percent, to 6 places (half even), of a band with
// `aliquotaNominal` percent and `deducao` for `receita12Meses`; a revenue of
// zero or less (a company in its first month) pays the nominal rate
Decimal AliquotaEfetivaSimples(const Decimal &receita12Meses, const Decimal &aliquotaNominal, const Decimal &deducao);

// the ICMS credit rate in percent, to 2 places (half even): `aliquotaEfetiva`
// x `participacaoIcms` / 100 (annex I band 1: 4.00 x 34% = 1.36)
Decimal CreditoIcmsSimples(const Decimal &aliquotaEfetiva, const Decimal &participacaoIcms);

// The credit rate of band `faixa` of activity (annex) `atividade` of
// SIMPLES_TABELA, read only; 0 for a band that is not there. The revenue of
// the last twelve months is not kept, so the band's lowest revenue stands
// for it: the band's lowest effective rate, so the credit never exceeds
// what the band allows.
Decimal CreditoIcmsDaFaixa(Connection &c, int atividade, int faixa);

} // namespace referencias
#pragma GCC visibility pop
