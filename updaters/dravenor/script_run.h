// The run of the database-script updater over its scripts folder: the dated
// scripts numbered above CONFIG.RELEASE_DB up to RELEASE_SYS, strictly in
// number order, each checked against its publisher's signature, offered to
// the user and applied by the schema runner (its recorded groups in
// ESQUEMA_SCRIPT: a script that fails goes on from its failed group on the
// next run). RELEASE_DB advances in the transaction that records a script's
// last group. The first script that is declined, fails its check or fails
// its run ends the run: no later script is applied over a gap.
#pragma once
#pragma GCC visibility push(default)

#include <QList>
#include <QString>

#include <functional>

class Connection;

namespace Dravenor {

// the numbers of the scripts of `pasta` ("<number>.sql", eight digits, any
// letter case) above releaseDb up to releaseSys, ascending
QList<int> ScriptsNaFaixa(const QString &pasta, int releaseDb, int releaseSys);

struct Execucao {
    enum class Fim {
        Concluida, // every script of the range applied (or none was there)
        Recusada,  // the user declined a script
        Invalida,  // a script failed its signature check (or could not be read)
        Falhou,    // a script's statement failed
    };
    Fim fim = Fim::Concluida;
    QList<int> aplicados; // in order
    int parouEm = 0;      // the script that ended the run
    QString mensagem;     // why, for the user (empty when Concluida)
    bool duplicado = false; // the failure was a duplicate value (a column or row there already)
};

struct Chamadas {
    // the script about to run, its text and path: answers whether to run it
    std::function<bool(int numero, const QString &texto, const QString &caminho)> confirmar;
    // before each statement of a script is sent (statements numbered from 1)
    std::function<void(int numero, int comando, const QString &texto)> comando;
    // after each script applied
    std::function<void(int numero)> aplicado;
};

// Applies the folder's scripts numbered above releaseDb up to releaseSys.
// The connection has no open transaction.
Execucao AplicarScripts(Connection &c, const QString &pasta, int releaseDb, int releaseSys, const Chamadas &chamadas);

} // namespace Dravenor
#pragma GCC visibility pop
