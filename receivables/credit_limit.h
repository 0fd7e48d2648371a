// The credit-limit run: every customer with approved orders of the working
// company in a period gets as its limit (CLIENTE.LIMITE) the whole part of
// its average monthly purchases; customers without such orders keep theirs.
#pragma once
#pragma GCC visibility push(default)

#include "core/data/decimal.h"

#include <QDate>
#include <QString>

#include <functional>
#include <optional>

class Connection;

// the limit of a customer whose approved orders of `meses` months add up
// to `soma`: soma / meses cut towards zero, 0 when the sum is not above 0
Decimal LimiteMedioMensal(const Decimal &soma, int meses);

// why a period cannot be run (empty: it can): a final date before the
// initial one
QString RecusaPeriodoCredito(const QDate &inicial, const QDate &final);

// Sets the limits in one transaction (a conflict with another workstation
// runs it again whole; a cancel leaves every limit as it was). `aoCliente`
// is told each customer code before its update and may answer false to
// cancel. Answers the customers updated, none when cancelled.
std::optional<int> AtualizarLimitesCredito(Connection &c, int empresa, const QDate &inicial, const QDate &final,
                                           const std::function<bool(int cliente)> &aoCliente = {});
#pragma GCC visibility pop
