// The task sheet: one task on text pages of 66 lines by 96 columns, with the
// page header on every page, the request, the management log, the dispatch,
// warehouse and logistics blocks and the signature blocks.
#pragma once
#pragma GCC visibility push(default)

#include <QDateTime>
#include <QStringList>

class ClientDataSet;
class TextReport;

// the lines of a memo as the reports print them (none for an empty memo)
QStringList LinhasDoMemo(const QString &memo);

// Writes the current task of `tarefa` (the columns of TAREFA and its
// NOME_ZONA) into `relatorio` and closes it into the preview. `agora` is
// the emission date and time of the header.
void ImprimirFichaTarefa(TextReport &relatorio, ClientDataSet &tarefa, const QDateTime &agora);
#pragma GCC visibility pop
