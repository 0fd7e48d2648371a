// Pieces the export forms share: the month fields with the period set by
// Enter in the year, and the run's failures told to the user.
#pragma once

#include "export_fields.h"

#include <QString>

#include <functional>
#include <optional>

class QLineEdit;
class QStatusBar;
class QWidget;

namespace ExportacaoContador {

// the period of the month and year typed; a message when they are not one
std::optional<Periodo> PeriodoDigitado(QLineEdit *mes, QLineEdit *ano);
// the period of two dates typed; a message when they are not one
std::optional<Periodo> DatasDigitadas(QLineEdit *inicio, QLineEdit *fim);

// Runs a writer, telling the user of a file or database failure; true when
// it ran to the end.
bool Executar(const std::function<void()> &gerar);

// the first panel of a status bar, repainted at once
void Mensagem(QStatusBar *sb, const QString &texto);

} // namespace ExportacaoContador
