#pragma once
#pragma GCC visibility push(default)

// One chain of a data module, SQL_X -> DSP_X -> X: the query on the
// connection with its selection, the provider over it finding rows by the
// key fields (';'-separated; empty: by all the values read), the client
// dataset named X and, when asked, given the shared reconcile handler.
#include "core/data/clientdataset.h"
#include "core/data/query.h"

#include <QString>

class Connection;

void MontarCadeia(Connection &conexao, ::Query &sql, DataSetProvider &dsp, ClientDataSet &cds, const QString &nome,
                  const QString &texto, const QString &chaves, bool reconcile);
#pragma GCC visibility pop
