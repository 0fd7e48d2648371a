#include "lock_folder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace lockfolder {

namespace {
const char *const Variavel = "FIREBIRD_LOCK";
}

QString pastaDoUsuario() { return QDir(QDir::homePath()).filePath(QStringLiteral(".cache/ERP/firebird-lock")); }

QString definir(const QString &pasta)
{
    const QByteArray atual = qgetenv(Variavel);
    if (!atual.isEmpty())
        return QFile::decodeName(atual);
    if (!QDir().mkpath(QFileInfo(pasta).absolutePath()))
        return {};
    const QByteArray nome = QFile::encodeName(pasta);
    if (::mkdir(nome.constData(), S_IRWXU) != 0 && errno != EEXIST)
        return {};
    struct stat st {};
    if (::lstat(nome.constData(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::geteuid())
        return {};
    if ((st.st_mode & 07777) != S_IRWXU && ::chmod(nome.constData(), S_IRWXU) != 0)
        return {};
    qputenv(Variavel, nome);
    return pasta;
}

QString preparar()
{
    static const QString pasta = definir(pastaDoUsuario());
    return pasta;
}

} // namespace lockfolder
