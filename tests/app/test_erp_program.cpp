// The program itself, started offscreen on a database of its own, with its
// settings in a folder of its own (ERP_PASTA), as a desktop starts it.
#include "core/config/deployment.h"
#include "core/data/query.h"
#include "core/login/login_form.h"

#include "testdb.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>

namespace {

// an installation as the set-up leaves it, pointed at the test's database
void instalar(const QString &pasta, const TestDatabase &db)
{
    Deployment::ensure(pasta);
    Deployment::load(pasta);
    Deployment::current().setMasterPassword(QStringLiteral("MESTRA123"));
    Deployment::current().setDefaultDatabasePassword(db.params().password);
    QFile cfg(QDir(pasta).filePath(QStringLiteral("SERVER.CFG")));
    ASSERT_TRUE(cfg.open(QIODevice::WriteOnly));
    cfg.write("[SERVER]\r\nENDERECO=" + db.address().toLocal8Bit() + "\r\nUSUARIO=" + db.params().user.toLatin1() + "\r\n");
}

// Log-out, "kill" or Ctrl+C while the program waits at the login: it
// closes its windows, rolls back, detaches and ends with status 0, though
// the Firebird client installed handlers of its own for both signals.
TEST(ErpProgram, SigtermOrSigintAtTheLoginEndsItCleanly)
{
    for (const int sinal : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(sinal == SIGTERM ? "SIGTERM" : "SIGINT");
        TestDatabase db;
        db.conn().Close(); // the embedded engine lets one program at a time have the file
        QTemporaryDir pasta;
        instalar(pasta.path(), db);

        QProcess erp;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("ERP_PASTA"), pasta.path());
        erp.setProcessEnvironment(env);
        erp.setProcessChannelMode(QProcess::MergedChannels);
        erp.start(QStringLiteral(ERP_PROGRAMA), {});
        ASSERT_TRUE(erp.waitForStarted());

        // the login's show makes the html folder of drive C
        const QString html = QDir(pasta.path()).filePath(QStringLiteral("C/html"));
        QDeadlineTimer prazo(60000);
        while (!QFileInfo(html).isDir() && erp.state() == QProcess::Running && !prazo.hasExpired())
            erp.waitForFinished(50);
        ASSERT_TRUE(QFileInfo(html).isDir()) << "never reached the login: " << erp.readAll().constData();
        ASSERT_EQ(erp.state(), QProcess::Running);

        ASSERT_EQ(::kill(pid_t(erp.processId()), sinal), 0);
        const bool terminou = erp.waitForFinished(10000);
        if (!terminou) {
            erp.kill();
            erp.waitForFinished();
        }
        ASSERT_TRUE(terminou) << "still running after the signal: " << erp.readAll().constData();
        EXPECT_EQ(erp.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(erp.exitCode(), 0) << erp.readAll().constData();

        // detached: the file opens again, and nobody else is attached
        db.conn().Open();
        Query q(&db.conn());
        q.setSQL(QStringLiteral("SELECT COUNT(*) FROM MON$ATTACHMENTS WHERE MON$ATTACHMENT_ID <> CURRENT_CONNECTION "
                                "AND MON$SYSTEM_FLAG = 0"));
        q.Open();
        EXPECT_EQ(dbvalue::toInt(q.rows()[0][0]), 0);
    }
}

// The libraries only later windows use are opened by those windows: the
// program reaches its login without libcurl (and the TLS, Kerberos and LDAP
// libraries it brings), without Qt Charts, and without the areas' code (the
// areas' library and those it brings: the sales, the reports, libxml2,
// libxlsxwriter), which the first form of an area opens. The start-up
// measure lists every file mapped at the login window.
TEST(ErpProgram, ReachesTheLoginWithoutTheLibrariesOfLaterWindows)
{
    TestDatabase db;
    db.conn().Close();
    QTemporaryDir pasta;
    instalar(pasta.path(), db);
    const QString medida = QDir(pasta.path()).filePath(QStringLiteral("medida.txt"));

    QProcess erp;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("ERP_PASTA"), pasta.path());
    env.insert(QStringLiteral("ERP_MEDIR_INICIO"), medida);
    erp.setProcessEnvironment(env);
    erp.setProcessChannelMode(QProcess::MergedChannels);
    erp.start(QStringLiteral(ERP_PROGRAMA), {});
    ASSERT_TRUE(erp.waitForFinished(60000)) << erp.readAll().constData();
    ASSERT_EQ(erp.exitCode(), 0) << erp.readAll().constData();

    QFile f(medida);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    QStringList mapeados;
    for (const QByteArray &linha : f.readAll().split('\n'))
        if (linha.startsWith("smaps\t"))
            mapeados << QString::fromLocal8Bit(linha.split('\t').value(1));
    ASSERT_TRUE(mapeados.filter(QStringLiteral("libfbclient")).size() > 0) << mapeados.join(u'\n').toStdString();
    for (const char *biblioteca : {"libcurl", "libgnutls", "libkrb5", "libldap", "libQt6Charts", "liberp_reports_charts",
                                "liberp_program_areas", "liberp_sales", "liberp_reports", "libxml2", "libxlsxwriter"})
        EXPECT_TRUE(mapeados.filter(QString::fromLatin1(biblioteca)).isEmpty()) << biblioteca;
}

// Without a display the program says so in Portuguese and ends, before Qt
// would abort with its own English message; offscreen needs none
// the program updater reads the installed build's version from its bytes
TEST(ErpProgram, CarriesItsReleaseForTheProgramUpdater)
{
    QFile f(QStringLiteral(ERP_PROGRAMA));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.readAll().contains(QByteArray("ERP-VERSAO-PROGRAMA:") + QByteArray::number(ReleaseSistema) + ';'));
}

TEST(ErpProgram, WithoutADisplayItSaysSoInPortuguese)
{
    const struct {
        const char *plataforma; // QT_QPA_PLATFORM, null: unset
        const char *display;    // DISPLAY, null: unset
        bool recusa;
    } casos[] = {{nullptr, nullptr, true}, {"xcb", nullptr, true}, {"wayland", ":0", true}, {"wayland;xcb", nullptr, true}};
    for (const auto &c : casos) {
        SCOPED_TRACE(QStringLiteral("%1 / %2").arg(QString::fromLatin1(c.plataforma ? c.plataforma : "-"),
                                                   QString::fromLatin1(c.display ? c.display : "-"))
                         .toStdString());
        QTemporaryDir pasta;
        QProcess erp;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const char *v : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"})
            env.remove(QString::fromLatin1(v));
        if (c.plataforma)
            env.insert(QStringLiteral("QT_QPA_PLATFORM"), QString::fromLatin1(c.plataforma));
        if (c.display)
            env.insert(QStringLiteral("DISPLAY"), QString::fromLatin1(c.display));
        env.insert(QStringLiteral("ERP_PASTA"), pasta.path());
        erp.setProcessEnvironment(env);
        erp.start(QStringLiteral(ERP_PROGRAMA), {});
        ASSERT_TRUE(erp.waitForFinished(20000));
        const QString erro = QString::fromLocal8Bit(erp.readAllStandardError());
        EXPECT_EQ(erp.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(erp.exitCode(), 1);
        EXPECT_TRUE(erro.contains(QStringLiteral("O ERP precisa de uma tela gráfica"))) << erro.toStdString();
        EXPECT_FALSE(erro.contains(QStringLiteral("could not connect to display"))) << erro.toStdString();
    }
}

} // namespace
