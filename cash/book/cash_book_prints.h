#pragma once
#pragma GCC visibility push(default)

// The cash book's prints of one day (text reports, 66 by 96): the cheques
// reconciled on the day ("CONCILIACAO BANCARIA"), the statement of the
// account with its running balance, and the statement of every account.
// Each writes on `r` (opened here, not closed); the balances are those of
// the cash book (ProcessarSaldos).

#include <QDate>

class Connection;
class TextReport;

void RelatorioConciliacaoBancaria(Connection &c, TextReport &r, int empresa, int conta, const QDate &dia);
void RelatorioExtratoConta(Connection &c, TextReport &r, int empresa, int conta, const QDate &dia);
void RelatorioExtratoGeral(Connection &c, TextReport &r, int empresa, const QDate &dia);
#pragma GCC visibility pop
