// A fresh embedded database for one benchmark, made the way every new
// database is (schema and first rows), in a folder of its own under /tmp
// that goes with the object.
#pragma once

#include "core/config/new_database.h"
#include "core/config/password_hash.h"

#include <QTemporaryDir>

struct BancoDeMedicao {
    QTemporaryDir pasta{QStringLiteral("/tmp/erp-bench-XXXXXX")};
    NewDatabase::Options opcoes;

    explicit BancoDeMedicao(const QString &arquivo)
    {
        opcoes.address = pasta.filePath(arquivo);
        opcoes.dbPassword = passwords::randomText(QStringLiteral("********")); // the embedded engine ignores it
        opcoes.firstUserPassword = QStringLiteral("BENCH");
        NewDatabase::create(opcoes);
    }
};
