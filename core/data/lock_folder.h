#pragma once
#pragma GCC visibility push(default)

#include <QString>

// The embedded engine keeps its lock files in one folder: FIREBIRD_LOCK,
// read by the Firebird client at its first use, or /tmp/firebird when it is
// unset. That default folder belongs to the first system user who used the
// engine, and the engine of any other user of the machine then refuses to
// open even a database of its own ("Permission denied"). So each user gets
// a lock folder of his own, ~/.cache/ERP/firebird-lock, made 0700: every
// program of the user (ERP, erp-setup, the tests) finds the same one. A
// FIREBIRD_LOCK the user set is left as it is. A database that several users
// or workstations share is opened through a Firebird server, whose own lock
// folder this does not touch.
namespace lockfolder {

// ~/.cache/ERP/firebird-lock of the user running the program
QString pastaDoUsuario();

// Points FIREBIRD_LOCK at `pasta` unless it is set already: makes the folder
// (its parents as usual, itself 0700), refuses one that is not a folder of
// this user, and narrows a wider mode to 0700. Answers the folder that
// FIREBIRD_LOCK names afterwards; empty when it stays unset because the
// folder could not be made or is not the user's (the engine's default then
// serves).
QString definir(const QString &pasta);

// definir(pastaDoUsuario()), once per process; Connection runs it before its
// first attach and its first CREATE DATABASE
QString preparar();

} // namespace lockfolder
#pragma GCC visibility pop
