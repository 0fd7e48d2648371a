/*
 * Links the caller's query, provider and client dataset by address, so these objects must stay in
 * place while the chain is used.
 */
#include "data_chain.h"

#include "main_data_module.h"

void MontarCadeia(Connection &conexao, ::Query &sql, DataSetProvider &dsp, ClientDataSet &cds, const QString &nome,
                  const QString &texto, const QString &chaves, bool reconcile)
{
    sql.setConnection(&conexao);
    sql.setSQL(texto);
    dsp.DataSet = &sql;
    dsp.updateMode = chaves.isEmpty() ? UpdateMode::WhereAll : UpdateMode::WhereKeyOnly;
    // "A;B" gives two key fields; a trailing ';' adds no empty one.
    dsp.keyFields = chaves.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    cds.setProvider(&dsp);
    cds.Name = nome;
    if (reconcile)
        cds.OnReconcileError = ReconcileShowMessage;
}
