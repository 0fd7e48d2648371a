// The month's file for CERPROSOFT: the outbound invoices by ICMS rate with
// their customers, the items of the invoices not cancelled and the
// products, in one file named by the firm's code in the accountant's system.
#pragma once
#pragma GCC visibility push(default)

#include "export_fields.h"

#include <QString>

#include <functional>

class Connection;

namespace Cerprosoft {

struct Parametros {
    int empresa = 0;
    QString codigo;   // the firm's code in the accountant's system
    QString pasta;    // the folder of the file (already mapped and existing)
    ExportacaoContador::Periodo periodo;
};

// folder + the code's digits filled with "0" to 3 + ".txt"
QString NomeArquivo(const QString &pasta, const QString &codigo);
// "d.ddd" of a CFOP (5102 -> "5.102"); the text as it stands when shorter
QString TextoCfop(const QString &cfop);

// Writes the file and answers its path. Throws RegistroFixo::ArquivoInvalido
// (or CampoInvalido) naming the file when it cannot be written; the file of
// an earlier run then stays as it was. `progresso` (optional) hears the
// records written and the total expected.
QString Gerar(Connection &c, const Parametros &p, const std::function<void(int, int)> &progresso = {});

} // namespace Cerprosoft
#pragma GCC visibility pop
