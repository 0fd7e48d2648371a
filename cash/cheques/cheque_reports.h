#pragma once
#pragma GCC visibility push(default)

// The printed list of issued cheques still to clear ("RELATORIO DE CHEQUES A
// CONCILIAR"), grouped by due date with the day's and the running totals:
// printed from the cash book (every due date) and from the list of cheques
// to clear (a due-date period).

#include <QDate>
#include <QString>

class Connection;
class TextReport;

struct FiltroChequesConciliar {
    int empresa = 0;
    int conta = 0;
    QString numeroConta; // CONTA_CORRENTE.CONTA_CORRENTE
    QString descricao;
    QDate inicio; // invalid: from the first
    QDate fim;    // invalid: to the last
};

// Writes the report on `r` (opened here, 66 by 96, not closed); answers the
// number of cheques listed.
int RelatorioChequesConciliar(Connection &c, TextReport &r, const FiltroChequesConciliar &f);
#pragma GCC visibility pop
