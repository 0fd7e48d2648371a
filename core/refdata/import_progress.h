// The progress window of a reference-file import: the rows written against
// the total, the row being written and a "Cancelar" that undoes the whole
// step. The step itself runs through ExecutarImportacao, which then shows its
// closing message.
#pragma once
#pragma GCC visibility push(default)

#include "import_writer.h"

#include <QString>

#include <functional>

class QWidget;

namespace ImportacaoReferencia {

using Passo = std::function<Resultado(const Progresso &)>;
using Status = std::function<void(const QString &)>;

// Runs `passo` with the progress window (object name "pgImportacao") and
// shows `concluido` when it wrote its rows, the warning of a cancel or the
// step's error otherwise. `status`, when given, receives the text of every
// row written and, at the end, the result line ("00012 registros. 00010
// inserido(s).") or an empty text.
Resultado ExecutarImportacao(QWidget *parent, const QString &titulo, const Passo &passo, const Status &status = {},
                             const QString &concluido = QStringLiteral("Concluido !!!"));

} // namespace ImportacaoReferencia
#pragma GCC visibility pop
