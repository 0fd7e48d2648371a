#include "export_rows.h"

namespace ExportacaoContador {

void Abrir(Query &q, const char *sql, std::initializer_list<std::pair<const char *, QVariant>> parametros)
{
    q.setSQL(QString::fromLatin1(sql));
    for (const auto &[nome, valor] : parametros)
        q.setParam(QString::fromLatin1(nome), valor);
    q.Open();
}

} // namespace ExportacaoContador
