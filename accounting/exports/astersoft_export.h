// The month's files for ASTERSOFT in c:\sintegra: customers, suppliers,
// outbound and inbound invoices by ICMS rate, outbound items, inventory.
#pragma once
#pragma GCC visibility push(default)

#include "export_fields.h"

#include <QStringList>

class Connection;

namespace Astersoft {

// the files in the order they are written
QStringList Arquivos();

// Writes the six files into `pasta` (existing) and answers their paths. The
// files take their names together at the end: a run that fails (throwing
// RegistroFixo::ArquivoInvalido naming the file) leaves every file of the
// earlier run as it was.
QStringList Gerar(Connection &c, int empresa, const ExportacaoContador::Periodo &periodo, const QString &pasta);

// the rate as its whole percent in 2 digits (7 -> "07", 18 -> "18")
QString TextoAliquota(const Decimal &aliquota);

} // namespace Astersoft
#pragma GCC visibility pop
