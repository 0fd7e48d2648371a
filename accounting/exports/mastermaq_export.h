// The MASTERMAQ files in c:\sintegra: the period, the customers of the
// period's invoices, the products, the invoice lines and the inventory.
#pragma once
#pragma GCC visibility push(default)

#include "export_fields.h"

#include <QStringList>

class Connection;

namespace Mastermaq {

// the files in the order they are written
QStringList Arquivos();

// the period line: both dates as yyyymmdd
QString LinhaPeriodo(const ExportacaoContador::Periodo &periodo);

// Writes the five files into `pasta` (existing) and answers their paths;
// they take their names together at the end, so a failed run (throwing
// RegistroFixo::ArquivoInvalido naming the file) leaves the earlier ones
// whole.
QStringList Gerar(Connection &c, int empresa, const ExportacaoContador::Periodo &periodo, const QString &pasta);

} // namespace Mastermaq
#pragma GCC visibility pop
