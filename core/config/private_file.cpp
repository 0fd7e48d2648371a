#include "private_file.h"

#include "password_hash.h"

#include <QFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>

namespace privatefile {

namespace {

[[noreturn]] void fail(const QString &path, int error)
{
    throw std::runtime_error(QStringLiteral("Não foi possível criar o arquivo %1: %2")
                                 .arg(path, QString::fromLocal8Bit(std::strerror(error)))
                                 .toStdString());
}

// opens a new file of mode 0600; -1 with errno when it cannot (EEXIST: one is there)
int openNew(const QString &path)
{
    return ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, S_IRUSR | S_IWUSR);
}

bool writeAll(int fd, const QByteArray &content)
{
    qsizetype done = 0;
    while (done < content.size()) {
        const ssize_t n = ::write(fd, content.constData() + done, size_t(content.size() - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += n;
    }
    return ::fsync(fd) == 0;
}

} // namespace

bool createEmpty(const QString &path)
{
    const int fd = openNew(path);
    if (fd < 0) {
        if (errno == EEXIST)
            return false;
        fail(path, errno);
    }
    if (::close(fd) != 0) {
        const int e = errno;
        ::unlink(QFile::encodeName(path).constData());
        fail(path, e);
    }
    return true;
}

bool createWith(const QString &path, const QByteArray &content)
{
    const QByteArray target = QFile::encodeName(path);
    struct stat st {};
    if (::lstat(target.constData(), &st) == 0)
        return false;
    const QString tmp = path + QStringLiteral(".%1.tmp").arg(QString::fromLatin1(passwords::randomBytes(6).toHex()));
    const QByteArray tmpName = QFile::encodeName(tmp);
    const int fd = openNew(tmp);
    if (fd < 0)
        fail(path, errno);
    const bool written = writeAll(fd, content);
    int error = written ? 0 : (errno ? errno : EIO);
    if (::close(fd) != 0 && !error)
        error = errno;
    // what reached the disk is what was meant
    if (!error && (::stat(tmpName.constData(), &st) != 0 || st.st_size != content.size()))
        error = EIO;
    if (!error && ::link(tmpName.constData(), target.constData()) != 0)
        error = errno;
    ::unlink(tmpName.constData());
    if (error == EEXIST)
        return false;
    if (error)
        fail(path, error);
    return true;
}

} // namespace privatefile
