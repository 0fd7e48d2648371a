// Builds the database every test copies: the schema of db/ applied by the
// same code that creates a customer's first database.
#include "core/config/new_database.h"
#include "core/config/password_hash.h"
#include "core/data/dberror.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    passwords::setTestIterations(passwords::TestIterations); // the cost the test programs hash with
    if (argc < 2) {
        std::fprintf(stderr, "uso: erp_make_template <arquivo.fdb>\n");
        return 2;
    }
    const QString path = QFileInfo(QString::fromLocal8Bit(argv[1])).absoluteFilePath();
    QDir().mkpath(QFileInfo(path).absolutePath());
    const QString tmp = path + QStringLiteral(".new");
    QFile::remove(tmp);
    try {
        NewDatabase::Options o;
        o.address = tmp;
        o.dbPassword = passwords::randomText(QStringLiteral("********")); // the embedded engine ignores it
        o.firstUserPassword = QStringLiteral("TESTE");
        // every test works on a throwaway copy: no commit needs to wait for the disk
        o.forcedWrites = false;
        NewDatabase::create(o);
    } catch (const DbError &e) {
        std::fprintf(stderr, "%s\n", e.message().toUtf8().constData());
        return 1;
    }
    QFile::remove(path);
    if (!QFile::rename(tmp, path))
        return 1;
    return 0;
}
