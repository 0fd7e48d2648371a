// SERVER.CFG from the set-up to the start-up: written as the set-up writes
// it (ServerCfg::gravar), read by LerServerCfg, both in the Windows code
// page, the database password sealed under the installation key.
#include "core/config/deployment.h"
#include "core/config/server_cfg.h"
#include "core/kernel/startup.h"
#include "core/kernel/working_context.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class ServerCfgFile : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ResetWorkingContext();
        ASSERT_TRUE(dir.isValid());
        DefinirPastaDoPrograma(dir.path());
        Deployment::ensure(dir.path());
        Deployment::load(dir.path());
        Deployment::current().setDefaultDatabasePassword(QStringLiteral("senha-da-instalacao"));
        PastaSistema = PastaDoPrograma();
    }
    void TearDown() override
    {
        DefinirPastaDoPrograma(QString());
        ResetWorkingContext();
    }
    QString path() const { return dir.filePath(QString::fromLatin1(ServerCfg::FileName)); }
    QByteArray bytes() const
    {
        QFile f(path());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    QTemporaryDir dir;
};

TEST_F(ServerCfgFile, AnAccentedPathAndASealedPasswordComeBackAsTheSetUpWroteThem)
{
    ServerCfg c;
    c.endereco = dir.filePath(QStringLiteral("Dados de São João/ERP.FDB"));
    c.usuario = QStringLiteral("ERP");
    c.senha = QStringLiteral("Senha-Ção");
    c.gravar(path(), Deployment::current());

    const QByteArray gravado = bytes();
    EXPECT_TRUE(gravado.contains("S\xe3o Jo\xe3o/ERP.FDB")) << gravado.toStdString(); // Windows-1252
    EXPECT_FALSE(gravado.contains("S\xc3\xa3o"));                                      // not UTF-8
    EXPECT_TRUE(gravado.contains("\r\nSENHA=aesgcm$"));
    EXPECT_FALSE(gravado.contains("Senha-"));

    LerServerCfg();
    EXPECT_EQ(ServidorBanco, c.endereco);
    EXPECT_EQ(UsuarioBanco, QStringLiteral("ERP"));
    EXPECT_EQ(SenhaBanco, QStringLiteral("Senha-Ção"));
    EXPECT_EQ(bytes(), gravado); // a sealed password is left as it is
}

TEST_F(ServerCfgFile, AClearPasswordIsReadOnceAndSealedInTheFile)
{
    {
        QFile f(path());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("[SERVER]\r\nENDERECO=servidor:/dados/S\xe3o.fdb\r\nUSUARIO=ERP\r\nSENHA=abc\r\n");
    }
    LerServerCfg();
    EXPECT_EQ(SenhaBanco, QStringLiteral("abc"));
    const QByteArray depois = bytes();
    EXPECT_TRUE(depois.contains("ENDERECO=servidor:/dados/S\xe3o.fdb\r\n"));
    EXPECT_TRUE(depois.contains("\r\nSENHA=aesgcm$")) << depois.toStdString();
    EXPECT_FALSE(depois.contains("abc"));

    ResetWorkingContext();
    PastaSistema = PastaDoPrograma();
    LerServerCfg();
    EXPECT_EQ(ServidorBanco, QStringLiteral("servidor:/dados/São.fdb"));
    EXPECT_EQ(SenhaBanco, QStringLiteral("abc"));
    EXPECT_EQ(bytes(), depois);
}

} // namespace
