// The schema runner of schema.h with what a caller adds to an update: a
// program that applies scripts of its own (the database-script updater)
// records, in the very transaction that completes each script, what it
// keeps beside the record of ESQUEMA_SCRIPT.
#pragma once
#pragma GCC visibility push(default)

#include "schema.h"

#include <functional>

namespace schema {

struct OpcoesAtualizacao {
    // run in the transaction that records a script's last statement, so
    // what it writes (a release number) commits exactly with the script
    std::function<void(Connection &, const Script &)> aoConcluir;
    // before each statement is sent (numbered from 1), for a window that
    // shows what runs
    std::function<void(const Script &, int numero, const QString &comando)> aoExecutar;
};

// atualizarEsquema(c, scripts, linhaDeBase) with the caller's options
Atualizacao atualizarEsquema(Connection &c, QList<Script> scripts, const QStringList &linhaDeBase,
                             const OpcoesAtualizacao &opcoes);

} // namespace schema
#pragma GCC visibility pop
