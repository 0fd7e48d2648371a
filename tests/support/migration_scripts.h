// The embedded scripts of the schema before one of them, for the tests of an
// update on a database made before it (TestDatabase::bancoAnterior).
#pragma once

#include "core/data/schema.h"

#include <QList>
#include <QString>

// the scripts before `script`, and `script` itself with `comEste`
inline QList<schema::Script> ScriptsAte(const QString &script, bool comEste)
{
    QList<schema::Script> r;
    for (const schema::Script &s : schema::scriptsEmbutidos())
        if (schema::ScriptAntes(s.nome, script) || (comEste && s.nome == script))
            r << s;
    return r;
}
