// Names of dates on the calendar and the date-difference forms.
#pragma once

#include <QDate>
#include <QString>

// "DOMINGO", "SEGUNDA", "TERÇA", "QUARTA", "QUINTA", "SEXTA", "SÁBADO";
// empty for an invalid date
QString NomeDiaSemana(const QDate &data);

// the calendar's caption: "Sexta-feira, 1 de março de 2024"
QString TituloCalendario(const QDate &data);
