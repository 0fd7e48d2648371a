#pragma once

#include <QString>
#include <QStringList>

class Connection;

// Runs Firebird SQL scripts as isql reads them: statements end with the
// current terminator, "SET TERM" changes it (for procedure and trigger
// bodies), comments and literals are respected. A new database and an
// updated one are built by the same runner.
namespace schema {

QStringList splitStatements(const QString &script);

// applies each statement in its own transaction; throws DbError naming the
// script and the statement that failed
void runScript(Connection &c, const QString &name, const QString &script);

// the schema scripts built into the program, in the order they are applied
QStringList builtinScriptNames();
QString builtinScript(const QString &name);

// creates every table, generator and procedure of a new database
void createSchema(Connection &c);

} // namespace schema
