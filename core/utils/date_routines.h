// Month, day and time arithmetic and the workstation's offset from UTC.
#pragma once
#pragma GCC visibility push(default)

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>

// hh:mm:ss of a count of seconds from 0 to 86 399 (3725 -> "01:02:05"); any
// other count throws ErroConversao.
QString SegundosParaHora(int segundos);

// Days of the month: 31 for 1, 3, 5, 7, 8, 10 and 12; February 29 in leap
// years of the Gregorian calendar (divisible by 4, not by 100 unless by 400:
// February 2100 has 28) and 28 otherwise; 30 for any other month number.
int DiasNoMes(int mes, int ano);

// "Janeiro" to "Dezembro"; empty outside 1..12 (the same table as MesExtenso).
QString NomeMes(int mes);

// Calendar months from the first date's month to the last one's, both
// counted: 12 * (year2 - year1) + (month2 - month1) + 1; the days play no part.
int MesesEntre(const QDate &primeira, const QDate &ultima);

// "processado em hh:mm:ss segundo(s)" for the time a run took from inicio to
// fim; a run that passed midnight counts on into the next day.
QString TempoProcessamento(const QTime &inicio, const QTime &fim);

// The offset from UTC as the NF-e date-time fields write it: "-03:00",
// "+00:00", "+05:30". Without argument, the workstation's offset now.
QString FusoHorario();
QString FusoHorario(const QDateTime &momento);
QString FormatarFusoHorario(int minutosDeUtc);
#pragma GCC visibility pop
