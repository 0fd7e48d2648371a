#pragma once

#include "core/data/connection.h"
#include "core/data/schema.h"

#include <QString>
#include <QTemporaryDir>

#include <memory>

// A database of its own for one test: a copy of the template that the
// erp_db_template step builds once per test run. With ERP_TEST_SERVER set
// (CI's server stage) the copy is reached through that Firebird server as
// "host:path"; otherwise the embedded engine opens the file.
// the embedded scripts before `script`, and `script` itself with `comEste`:
// what an installation from before that update was made by, and the update
QList<schema::Script> ScriptsAnteriores(const QString &script, bool comEste);
// every embedded script but `script`: a database that took the later ones
// before that one
QList<schema::Script> ScriptsSem(const QString &script);

class TestDatabase
{
public:
    TestDatabase();
    ~TestDatabase();

    Connection &conn() { return *conn_; }
    QString path() const { return path_; }
    // the connection string the program would have in ENDERECO
    QString address() const;
    Connection::Params params() const;
    static bool viaServer();
    // a city (PR, no municipality): the row most data tests write
    void insertCity(int code, const QString &name);
    // A second, empty database beside this one, made by `scripts` alone (an
    // installation from before an update), open on the connection answered.
    std::unique_ptr<Connection> bancoAnterior(const QList<schema::Script> &scripts) const;

private:
    QTemporaryDir dir_;
    QString path_;
    std::unique_ptr<Connection> conn_;
};
