// The BTS franchise file: the closed service orders of a period of the
// working company, a line per order, then a line per product used, then a
// line per service performed.
#pragma once
#pragma GCC visibility push(default)

#include "export_fields.h"

#include <QString>

class Connection;

namespace Bts {

struct Parametros {
    int empresa = 0;
    QString franqueado;                  // the firm's franchisee code in BTS
    ExportacaoContador::Periodo periodo; // by the orders' exit date
};

// the company's franchisee code (blank: not set, the export is refused)
QString Franqueado(Connection &c, int empresa);

// The file a typed name stands for: under the drive-C root whatever drive
// or ".." it holds, its folder created; empty for a name that is no file.
QString Caminho(const QString &digitado);

// Writes the file whole under `caminho` (a temporary name renamed at the
// end, the earlier file kept on failure); answers how many lines of each
// kind. Throws RegistroFixo::ArquivoInvalido naming the file.
struct Contagem {
    int ordens = 0, produtos = 0, servicos = 0;
};
Contagem Gerar(Connection &c, const Parametros &p, const QString &caminho);

} // namespace Bts
#pragma GCC visibility pop
