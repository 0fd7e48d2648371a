// The DOMINIO invoice files in c:\sped: saida.txt with the period's
// outbound invoices and entrada.txt with the inbound ones, each a document
// record per invoice and CFOP with its tax lines and its items, built from
// the invoices' bookkeeping rows.
#pragma once
#pragma GCC visibility push(default)

#include "dominio_export.h"

#include <QString>
#include <QStringList>

class Connection;

namespace Dominio {

// the file's name in the folder
QString NomeArquivoNotas(bool saida);

// The lines "FALTA ESCRITURAÇÃO -> ..." of the period's invoices that have
// no bookkeeping row (outbound by NF, inbound by the internal number); the
// file is written only when there is none.
QStringList FaltaEscrituracao(Connection &c, bool saida, const Parametros &p);

// Writes saida.txt (`saida`) or entrada.txt into `pasta` (existing) under a
// temporary name that takes the final one when the file is whole, and
// answers its path. `aviso` receives the messages of the run (an
// accumulator missing, an inbound group without items); `lista` the items
// that belong to no group of the file, passed over.
QString GerarNotas(Connection &c, bool saida, const Parametros &p, const QString &pasta, const Aviso &aviso,
                   const Aviso &lista);

} // namespace Dominio
#pragma GCC visibility pop
