// The one rule of "open" for payables, shared by every payables figure
// (listings, daily sheet, supplier summary, per-supplier and per-account
// lists, the cash-flow forecast and the indicators), so their totals agree:
// an instalment is open while VALOR - VALOR_PAGO is above 0,01; a remainder
// of 0,01 or less is taken as settled. No widgets and no database.
#pragma once
#pragma GCC visibility push(default)

#include "core/data/decimal.h"

#include <QString>

// the remainder above which a payable instalment is still open
inline const Decimal kResiduoPagarAberto = Decimal::fromScaled(1, 2);

// VALOR - VALOR_PAGO above 0,01 (a null paid amount counts as 0)
bool PagarEmAberto(const Decimal &valor, const Decimal &pago);

// the open amount of an instalment, rounded to cents (halves to even)
Decimal SaldoPagar(const Decimal &valor, const Decimal &pago);

// The same rule as a condition of a query over PAGAR_PARCELA under the
// alias given ("P"): "P.VALOR - COALESCE(P.VALOR_PAGO, 0) > 0.01". It has
// no value of the user in it: the alias is the caller's own text.
QString SqlPagarEmAberto(const QString &alias = QStringLiteral("P"));
// the open amount under the alias: "(P.VALOR - COALESCE(P.VALOR_PAGO, 0))"
QString SqlSaldoPagar(const QString &alias = QStringLiteral("P"));
#pragma GCC visibility pop
