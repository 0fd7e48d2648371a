// Names of dates on the calendar and the date-difference forms.
#pragma once
#pragma GCC visibility push(default)

#include <QDate>
#include <QLocale>
#include <QString>

// Brazilian Portuguese, whatever the workstation's own language: the locale
// every widget that writes month or weekday names is given.
QLocale LocaleDasDatas();

// "DOMINGO", "SEGUNDA", "TERÇA", "QUARTA", "QUINTA", "SEXTA", "SÁBADO";
// empty for an invalid date
QString NomeDiaSemana(const QDate &data);

// the calendar's caption: "Sexta-feira, 1 de março de 2024"
QString TituloCalendario(const QDate &data);
#pragma GCC visibility pop
