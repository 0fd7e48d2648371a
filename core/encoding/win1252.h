#pragma once
#pragma GCC visibility push(default)

#include <QByteArray>
#include <QString>

// Windows-1252: Latin-1 plus the printable characters of 0x80-0x9F. The
// INI files and the outside files that are written in the Windows code page
// go through here; inside the program text is Unicode.
namespace win1252 {

// characters with no place in the code page become '?' (one for each
// character, also for one beyond the first 65536)
QByteArray encode(const QString &text);
QString decode(const QByteArray &bytes);
bool canEncode(const QString &text);

} // namespace win1252
#pragma GCC visibility pop
