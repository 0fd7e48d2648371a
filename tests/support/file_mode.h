#pragma once

#include <QFile>
#include <QString>

#include <sys/stat.h>

// the permission bits of a file or folder (0600, 0700...); -1 when it is not there
inline int fileMode(const QString &path)
{
    struct stat st {};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? int(st.st_mode & 07777) : -1;
}
