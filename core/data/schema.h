#pragma once
#pragma GCC visibility push(default)

#include <QList>
#include <QString>
#include <QStringList>

class Connection;

// Brings a database to the schema of the program by running numbered Firebird
// SQL scripts, read as isql reads them: statements end with the current
// terminator, "SET TERM" changes it (for procedure and trigger bodies),
// comments and literals are respected. A new database and an updated one are
// built by the same runner: the table ESQUEMA_SCRIPT (created by the runner
// itself, not by a script) records each script applied, so only the scripts a
// database does not have yet are run, and a script interrupted by an error is
// resumed where it stopped.
namespace schema {

struct Script {
    QString nome;  // file name; scripts are applied in name order
    QString texto;
};

// what one update did, in the order it did it
struct Atualizacao {
    QStringList aplicados;   // scripts run now (whole, or the rest of an interrupted one)
    QStringList linhaDeBase; // scripts recorded without running (see atualizarEsquema)
};

QStringList splitStatements(const QString &script);

// the order scripts run in: by the number their name starts with, then by
// the rest of the name
bool ScriptAntes(const QString &a, const QString &b);

// the scripts built into the program (the Qt resource :/db), in the order
// they run (ScriptAntes)
QList<Script> scriptsEmbutidos();

// The built-in scripts a database made before ESQUEMA_SCRIPT existed already
// holds: 01_core.sql ... 15_production.sql.
QStringList scriptsDaLinhaDeBase();

// Applies, in name order, every built-in script that ESQUEMA_SCRIPT does not
// record as complete, and answers what it did. A database with the schema
// but no record of it (made before the record existed: CONFIG is there,
// ESQUEMA_SCRIPT absent or empty) gets scriptsDaLinhaDeBase() recorded as
// applied instead of run again; an empty database gets every script.
// Throws DbError, before running anything, when a script recorded as complete
// no longer has the text it was applied with (a released script never
// changes: a change goes into a new numbered script), and when a script runs
// into an error (the record then holds what was applied of it; the next run
// goes on from there).
Atualizacao atualizarEsquema(Connection &c);

// The same with a script set of the caller's: `linhaDeBase` names the
// scripts of that set that a database with the schema but no record holds.
Atualizacao atualizarEsquema(Connection &c, QList<Script> scripts, const QStringList &linhaDeBase);

} // namespace schema
#pragma GCC visibility pop
