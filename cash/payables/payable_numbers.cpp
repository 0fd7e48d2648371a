/*
 * Draws the three kinds of payables number, each from its own database generator, and narrows them
 * to int.
 */
#include "payable_numbers.h"

#include "core/kernel/query_helpers.h"

int NumeroPagar(Connection &c) { return int(ProximoValorGerador(c, QStringLiteral("GEN_PAGAR"))); }
int NumeroFaturaPagar(Connection &c) { return int(ProximoValorGerador(c, QStringLiteral("GEN_PAGAR_FATURA"))); }
int NumeroBaixaPagar(Connection &c) { return int(ProximoValorGerador(c, QStringLiteral("GEN_PAGAR_BAIXA"))); }
