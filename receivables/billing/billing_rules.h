// The rules of the monthly customer billing that need no database: the due
// date of a month's instalment, its text on the printed slip, the daily late
// interest, and the month a billing belongs to.
#pragma once
#pragma GCC visibility push(default)

#include "core/data/decimal.h"

#include <QDate>
#include <QString>

// Day `dia` of the month after the month of `emissao` (after December,
// January of the next year); an invalid date when that month has no such day.
QDate VencimentoCobranca(const QDate &emissao, int dia);

// The due date as the printed billing slip writes it: day, month and year
// without leading zeros ("10/1/2027"), of the month after `hoje`'s.
QString TextoVencimentoCobranca(const QDate &hoje, int dia);

// The daily late interest of an amount at `percentual` percent per day,
// not rounded (the slip formats it).
Decimal JuroDiarioCobranca(const Decimal &valor, const Decimal &percentual);

// The month a billing run of that emission date bills: its first day.
QDate CompetenciaCobranca(const QDate &emissao);
#pragma GCC visibility pop
