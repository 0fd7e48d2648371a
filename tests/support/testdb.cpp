#include "testdb.h"

#include "core/data/query.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <stdexcept>

bool TestDatabase::viaServer() { return !qEnvironmentVariableIsEmpty("ERP_TEST_SERVER"); }

TestDatabase::TestDatabase() : dir_(QStringLiteral("/tmp/erp-test-XXXXXX"))
{
    const QString tmpl = qEnvironmentVariable("ERP_TEST_TEMPLATE");
    if (tmpl.isEmpty() || !QFile::exists(tmpl))
        throw std::runtime_error("template database missing (run through ctest)");
    QFile::setPermissions(dir_.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                                           QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup |
                                           QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther);
    path_ = dir_.filePath(QStringLiteral("test.fdb"));
    if (!QFile::copy(tmpl, path_))
        throw std::runtime_error("cannot copy template database");
    QFile::setPermissions(path_, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup |
                                     QFileDevice::WriteGroup | QFileDevice::ReadOther | QFileDevice::WriteOther);
    conn_ = std::make_unique<Connection>();
    conn_->params() = params();
    conn_->Open();
}

TestDatabase::~TestDatabase()
{
    conn_.reset();
}

QString TestDatabase::address() const
{
    return viaServer() ? qEnvironmentVariable("ERP_TEST_SERVER") + QLatin1Char(':') + path_ : path_;
}

Connection::Params TestDatabase::params() const
{
    Connection::Params p;
    p.database = address();
    p.user = QStringLiteral("SYSDBA");
    p.password = qEnvironmentVariable("ERP_TEST_DB_PASSWORD", QStringLiteral("masterkey"));
    p.forcedWrites = false; // a database a test creates is thrown away with it
    return p;
}

void TestDatabase::insertCity(int code, const QString &name)
{
    Query q(conn_.get());
    q.setSQL(QStringLiteral("INSERT INTO CIDADE (CIDADE, DESCRICAO, UF, CODIGO_MUNICIPIO) VALUES (:C, :D, 'PR', 0)"));
    q.setParam(0, code);
    q.setParam(1, name);
    q.ExecSQL();
}

std::unique_ptr<Connection> TestDatabase::bancoAnterior(const QList<schema::Script> &scripts) const
{
    Connection::Params p = params();
    p.database.replace(path_, QFileInfo(path_).dir().filePath(QStringLiteral("anterior.fdb")));
    Connection::CreateDatabase(p);
    auto c = std::make_unique<Connection>();
    c->params() = p;
    c->Open();
    schema::atualizarEsquema(*c, scripts, {});
    c->clearMetadataCache();
    return c;
}

QList<schema::Script> ScriptsAnteriores(const QString &script, bool comEste)
{
    QList<schema::Script> r;
    for (const schema::Script &s : schema::scriptsEmbutidos())
        if (schema::ScriptAntes(s.nome, script) || (comEste && s.nome == script))
            r << s;
    return r;
}

QList<schema::Script> ScriptsSem(const QString &script)
{
    QList<schema::Script> r;
    for (const schema::Script &s : schema::scriptsEmbutidos())
        if (s.nome != script)
            r << s;
    return r;
}
