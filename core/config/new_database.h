#pragma once
#pragma GCC visibility push(default)

#include "core/data/connection.h"

#include <QString>
#include <QVariantMap>

// A new database is made in one way everywhere (first run, the tests'
// template, the server stage): an empty file, the schema scripts, and the
// rows without which nobody can sign in: the installation row of CONFIG,
// company 1 and user 1.
class NewDatabase
{
public:
    // release of the program; a new database starts at it
    static constexpr const char *Release = "20180429";

    struct Options {
        QString address;            // file path or host:path
        QString dbUser = QStringLiteral("SYSDBA");
        // required: CREATE DATABASE refuses an empty one (the embedded engine
        // ignores it; the deployment's default database password or a random
        // one serves there)
        QString dbPassword;
        QString firstUserName = QStringLiteral("ADMINISTRADOR");
        QString firstUserPassword;  // stored as a salted hash
        QString companyName = QStringLiteral("MINHA EMPRESA");
        bool forcedWrites = true;   // off only for a throwaway database (the tests' template)
    };

    static void create(const Options &o);
    static void seed(Connection &c, const Options &o);

    // inserts the values whose columns the table has; answers the columns written
    static QStringList insertRow(Connection &c, const QString &table, const QVariantMap &values);
};
#pragma GCC visibility pop
