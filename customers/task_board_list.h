// The task list of the task board: the rows on show, one compressed line
// each, on text pages of 66 lines by 96 columns, then the count and the two
// signature blocks.
#pragma once
#pragma GCC visibility push(default)

#include <QDateTime>
#include <QString>

class ClientDataSet;
class TextReport;

struct CabecalhoListaTarefas {
    QString dataInicial, dataFinal; // the texts of the period boxes
    QString titulo;                 // the report title of the board
    QDateTime agora;                // emission
};

// writes the rows of `tarefas` from the first (its current row is kept) and
// closes the report into the preview
void ImprimirListaTarefas(TextReport &relatorio, ClientDataSet &tarefas, const CabecalhoListaTarefas &cabecalho);
#pragma GCC visibility pop
