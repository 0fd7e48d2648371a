// The printout of the chart of accounts: 66 lines of 96 columns, one account
// a line, the names indented by the length of their codes; analytic accounts
// in condensed print with their access code at column 90, synthetic ones in
// bold without it.
#pragma once
#pragma GCC visibility push(default)

#include "chart_data.h"

#include <QDate>

#include <vector>

class TextReport;

namespace PlanoContas {

// writes the accounts on the report (opens it; the caller closes it)
void EscreverListagem(TextReport &r, const std::vector<Conta> &contas, const QString &fantasia, const QString &endereco,
                      const QDate &hoje);

} // namespace PlanoContas
#pragma GCC visibility pop
