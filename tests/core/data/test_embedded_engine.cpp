// What the data layer does before the embedded engine's first use: a lock
// folder of the system user's own, and no CREATE DATABASE without a password.
#include "core/config/password_hash.h"
#include "core/data/connection.h"
#include "core/data/lock_folder.h"
#include "core/data/query.h"

#include "file_mode.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>


namespace {

// FIREBIRD_LOCK and HOME as a test sets them, put back afterwards
class EmbeddedLockFolder : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(home.isValid());
        lock = qgetenv("FIREBIRD_LOCK");
        casa = qgetenv("HOME");
        qunsetenv("FIREBIRD_LOCK");
        qputenv("HOME", QFile::encodeName(home.path()));
    }
    void TearDown() override
    {
        lock.isNull() ? qunsetenv("FIREBIRD_LOCK") : qputenv("FIREBIRD_LOCK", lock);
        qputenv("HOME", casa);
    }
    QString pasta() const { return home.filePath(QStringLiteral(".cache/ERP/firebird-lock")); }

    QTemporaryDir home;
    QByteArray lock, casa;
};

TEST_F(EmbeddedLockFolder, TheLockFolderIsTheUsersOwnMadeForHimOnly)
{
    EXPECT_EQ(lockfolder::pastaDoUsuario(), pasta());
    EXPECT_EQ(lockfolder::definir(pasta()), pasta());
    EXPECT_EQ(qEnvironmentVariable("FIREBIRD_LOCK"), pasta());
    EXPECT_EQ(fileMode(pasta()), 0700);

    // one made wider before is narrowed
    qunsetenv("FIREBIRD_LOCK");
    ASSERT_EQ(::chmod(QFile::encodeName(pasta()).constData(), 0755), 0);
    EXPECT_EQ(lockfolder::definir(pasta()), pasta());
    EXPECT_EQ(fileMode(pasta()), 0700);

    // a file in its place is not a lock folder: the engine's default serves
    qunsetenv("FIREBIRD_LOCK");
    const QString arquivo = home.filePath(QStringLiteral("arquivo"));
    QFile(arquivo).open(QIODevice::WriteOnly);
    EXPECT_EQ(lockfolder::definir(arquivo), QString());
    EXPECT_FALSE(qEnvironmentVariableIsSet("FIREBIRD_LOCK"));
}

TEST_F(EmbeddedLockFolder, AFolderTheUserSetIsLeftAlone)
{
    const QString dele = home.filePath(QStringLiteral("minha-pasta"));
    qputenv("FIREBIRD_LOCK", QFile::encodeName(dele));
    EXPECT_EQ(lockfolder::definir(pasta()), dele);
    EXPECT_EQ(qEnvironmentVariable("FIREBIRD_LOCK"), dele);
    EXPECT_FALSE(QFileInfo::exists(pasta()));
}

TEST_F(EmbeddedLockFolder, TheEngineKeepsItsLocksInTheUsersFolder)
{
    // the process's first attach: the engine reads FIREBIRD_LOCK now
    Connection::Params p;
    p.database = home.filePath(QStringLiteral("proprio.fdb"));
    p.password = passwords::randomText(QStringLiteral("********"));
    Connection::CreateDatabase(p);
    Connection c;
    c.params() = p;
    c.Open();
    EXPECT_EQ(qEnvironmentVariable("FIREBIRD_LOCK"), pasta());
    EXPECT_EQ(fileMode(pasta()), 0700);
    EXPECT_FALSE(QDir(pasta()).isEmpty()) << "no lock file of the engine in " << pasta().toStdString();
}

TEST(CreateDatabase, WithoutAPasswordIsRefusedInPortuguese)
{
    QTemporaryDir dir;
    Connection::Params p;
    p.database = dir.filePath(QStringLiteral("sem-senha.fdb"));
    try {
        Connection::CreateDatabase(p);
        FAIL() << "created without a password";
    } catch (const DbError &e) {
        EXPECT_EQ(e.message(), QStringLiteral("Não foi possível criar o banco de dados %1: informe a senha do usuário "
                                              "SYSDBA do banco de dados.")
                                   .arg(p.database));
    }
    EXPECT_FALSE(QFileInfo::exists(p.database));
}

// a customer's database waits for the disk at each commit; only a
// throwaway one (a test's template) is made without
TEST(CreateDatabase, ForcedWritesAreOnUnlessAThrowawayFileAsksOtherwise)
{
    QTemporaryDir dir;
    for (bool forced : {true, false}) {
        Connection::Params p;
        p.database = dir.filePath(forced ? QStringLiteral("cliente.fdb") : QStringLiteral("descartavel.fdb"));
        p.password = QStringLiteral("masterkey");
        p.forcedWrites = forced;
        Connection::CreateDatabase(p);
        Connection c;
        c.params() = p;
        c.Open();
        Query q(&c);
        q.setSQL(QStringLiteral("SELECT MON$FORCED_WRITES FROM MON$DATABASE"));
        q.Open();
        EXPECT_EQ(q.rows().front().front().toInt(), forced ? 1 : 0) << p.database.toStdString();
    }
}

} // namespace
