#include "database_rows.h"

#include "core/data/query.h"

ReportTable FonteBancoDados::abrir(const ConsultaRelatorio &consulta)
{
    Query q(conexao_);
    q.setSQL(consulta.sql);
    for (auto it = consulta.parametros.constBegin(); it != consulta.parametros.constEnd(); ++it)
        q.setParam(it.key(), it.value());
    q.Open();
    ReportTable t;
    for (const FieldDef &f : q.fieldDefs())
        t.campos << f.name;
    t.linhas = q.takeRows();
    return t;
}
