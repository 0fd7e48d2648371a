// The fiscal period (competência) chosen as a calendar month: its month and
// year texts and its first and last day. Pure.
#pragma once
#pragma GCC visibility push(default)

#include <QString>

#include <optional>

struct Competencia {
    QString mes;         // "MM"
    QString ano;         // "YYYY", the year typed filled with "0" on the left
    QString dataInicial; // "01/MM/YYYY"
    QString dataFinal;   // last day of the month, "dd/MM/YYYY"
};

// The period of month `mes` (1 to 12) of the year typed (up to four digits):
// none when the year is not a whole number (empty included) or the month
// is out of range.
std::optional<Competencia> CalcularCompetencia(int mes, const QString &ano);
// the same from the month as typed (blanks around it allowed)
std::optional<Competencia> CalcularCompetencia(const QString &mes, const QString &ano);
#pragma GCC visibility pop
