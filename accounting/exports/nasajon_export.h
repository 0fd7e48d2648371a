// The NASAJON files in c:\sintegra: the header of the run, the firm, the
// period's outbound invoices and their items.
#pragma once
#pragma GCC visibility push(default)

#include "export_fields.h"

#include <QDateTime>
#include <QStringList>

class Connection;

namespace Nasajon {

// the files in the order they are written
QStringList Arquivos();

// The "A0" line of a run at `agora` for the period.
QString LinhaCabecalho(const QDateTime &agora, const ExportacaoContador::Periodo &periodo);

// Writes the four files into `pasta` (existing) and answers their paths;
// they take their names together at the end, so a failed run (throwing
// RegistroFixo::ArquivoInvalido naming the file) leaves the earlier ones
// whole.
QStringList Gerar(Connection &c, int empresa, const ExportacaoContador::Periodo &periodo, const QString &pasta,
                  const QDateTime &agora);

} // namespace Nasajon
#pragma GCC visibility pop
