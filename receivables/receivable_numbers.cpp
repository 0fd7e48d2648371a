/*
 * Both draws go through ProximoValorGerador, whose result is narrowed to int here.
 */
#include "receivable_numbers.h"

#include "core/kernel/query_helpers.h"

int NumeroReceber(Connection &c) { return int(ProximoValorGerador(c, QStringLiteral("GEN_RECEBER"))); }
int NumeroFaturaReceber(Connection &c) { return int(ProximoValorGerador(c, QStringLiteral("GEN_RECEBER_FATURA"))); }
