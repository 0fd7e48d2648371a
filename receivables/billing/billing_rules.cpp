/*
 * Date and interest arithmetic of the monthly billing, with no state of its own.
 */
#include "billing_rules.h"

QDate VencimentoCobranca(const QDate &emissao, int dia)
{
    if (!emissao.isValid())
        return {};
    const QDate seguinte = QDate(emissao.year(), emissao.month(), 1).addMonths(1);
    // Emission 15/01/2027 with day 30 is refused, as February 2027 has 28 days.
    if (dia < 1 || dia > seguinte.daysInMonth())
        return {};
    return QDate(seguinte.year(), seguinte.month(), dia);
}

QString TextoVencimentoCobranca(const QDate &hoje, int dia)
{
    const QDate seguinte = QDate(hoje.year(), hoje.month(), 1).addMonths(1);
    return QStringLiteral("%1/%2/%3").arg(dia).arg(seguinte.month()).arg(seguinte.year());
}

Decimal JuroDiarioCobranca(const Decimal &valor, const Decimal &percentual)
{
    // 250.00 at 0.033 percent gives 0.0825 a day.
    return (valor * percentual).divide(Decimal(100), 6);
}

QDate CompetenciaCobranca(const QDate &emissao)
{
    return emissao.isValid() ? QDate(emissao.year(), emissao.month(), 1) : QDate();
}
