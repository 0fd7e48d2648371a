#pragma once
#pragma GCC visibility push(default)

#include <QByteArray>
#include <QString>

// Files of the installation that hold secrets or settings of one system
// user (INSTALACAO.KEY, INSTALACAO.CFG, SERVER.CFG): made readable and
// writable by their owner only (0600), never over a file that is there.
namespace privatefile {

// Creates an empty file of mode 0600 when none is there (exclusive
// create); answers whether it made it. Later writes that replace the file
// (QSaveFile, QSettings, IniFile) keep its mode. Throws std::runtime_error
// when the file cannot be made.
bool createEmpty(const QString &path);

// Writes a new file of mode 0600 with exactly these bytes, all or nothing:
// a temporary file beside it is written, flushed and checked, then linked
// to its name, which fails when a file of that name is there. Answers false
// when one was there (the file is left as it was); throws
// std::runtime_error on any other failure, leaving no file behind.
bool createWith(const QString &path, const QByteArray &content);

} // namespace privatefile
#pragma GCC visibility pop
