/*
 * Tests and measures an instalment's open balance both in Decimal and as SQL text; the SQL's 0.01
 * must stay equal to kResiduoPagarAberto.
 */
#include "payables_open.h"

bool PagarEmAberto(const Decimal &valor, const Decimal &pago)
{
    return valor - pago > kResiduoPagarAberto;
}

Decimal SaldoPagar(const Decimal &valor, const Decimal &pago)
{
    return ArredondarDinheiro(valor - pago);
}

QString SqlSaldoPagar(const QString &alias)
{
    return QStringLiteral("(%1.VALOR - COALESCE(%1.VALOR_PAGO, 0))").arg(alias);
}

QString SqlPagarEmAberto(const QString &alias)
{
    return SqlSaldoPagar(alias) + QStringLiteral(" > 0.01");
}
