// The updater's download step against a real FTP server on 127.0.0.1: one
// listing of "firebird/", the scripts of the range across a year end with
// their signatures, a script without a signature leaving no file, a server
// without the folder, and three attempts at a refused login.
#include "tests/support/local_ftp_server.h"

#include "updaters/dravenor/script_download.h"

#include "core/net/ftp_client.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Dravenor;

namespace {

// Builds the account from the running server's own port and options, so it matches whatever the
// server was started with. An empty `senha` means the server's right password, so a refused login
// needs a non-empty wrong one.
Atualizador::ContaFtp conta(const LocalFtpServer &s, const QString &senha = {})
{
    Atualizador::ContaFtp c;
    c.host = QStringLiteral("127.0.0.1");
    c.porta = s.porta();
    c.usuario = s.opcoes().usuario;
    c.senha = senha.isEmpty() ? s.opcoes().senha : senha;
    return c;
}

// Sorted by name, so a test can compare the whole folder with a fixed list.
QStringList arquivos(const QString &pasta) { return QDir(pasta).entryList(QDir::Files, QDir::Name); }

} // namespace

TEST(DownloadDeScripts, DatasPlausiveis)
{
    // 20250231 passes although February has no day 31: the check bounds the month and the day
    // separately and does not consult the calendar.
    for (int n : {20261230, 20261231, 20270101, 20270102, 20240229, 20250231})
        EXPECT_TRUE(DataPlausivel(n)) << n;
    // Month 13, month 00, day 00 and days above 31 fail, and so does a number of seven digits.
    for (int n : {20261232, 20261299, 20270100, 20271301, 20270001, 2026123})
        EXPECT_FALSE(DataPlausivel(n)) << n;
}

TEST(DownloadDeScripts, FaixaDaViradaDoAnoComAssinaturas)
{
    LocalFtpServer s;
    INICIAR_FTP(s);
    // The range asked for below is 20261230 to 20270102, so the first and last of these six lie
    // just outside it and must not be tried.
    for (const char *n : {"20261229", "20261230", "20261231", "20270101", "20270102", "20270103"}) {
        s.servirEm(QStringLiteral("firebird/%1.sql").arg(QLatin1String(n)), QByteArray("-- ") + n + "\n");
        s.servirEm(QStringLiteral("firebird/%1.sql.sig").arg(QLatin1String(n)), QByteArray("sig ") + n);
    }
    // As an integer 20261232 falls between 20261231 and 20270101, and it even has a signature
    // file, so a comparison with the ends of the range would let it in. Only the date check keeps
    // it out.
    s.servirEm(QStringLiteral("firebird/20261232.sql"), "-- dia 32\n");
    s.servirEm(QStringLiteral("firebird/20261232.sql.sig"), "sig");
    s.servirEm(QStringLiteral("firebird/leia-me.txt"), "x");
    // published without its signature: fetched, then dropped with an older copy
    s.servirEm(QStringLiteral("firebird/20270102.sql"), "-- sem assinatura\n");
    QFile::remove(QDir(s.raiz()).filePath(QStringLiteral("firebird/20270102.sql.sig")));
    QTemporaryDir pasta;
    {
        QFile velho(QDir(pasta.path()).filePath(QStringLiteral("20270102.sql")));
        ASSERT_TRUE(velho.open(QIODevice::WriteOnly));
        velho.write("-- cópia antiga\n");
    }

    FtpClient ftp;
    QList<int> tentados;
    AvisosDownload avisos;
    // Records each script as its download begins, which is why 20270102 appears in `tentados` but
    // not in `baixados`.
    avisos.baixando = [&](int n) { tentados << n; };
    const Download d = BaixarScripts(ftp, conta(s), pasta.path(), 20261230, 20270102, avisos);
    EXPECT_EQ(d.fim, Download::Fim::Concluido) << d.ultimoErro.toStdString();
    EXPECT_EQ(d.tentativas, 1);
    EXPECT_EQ(tentados, (QList<int>{20261230, 20261231, 20270101, 20270102}));
    EXPECT_EQ(d.baixados, (QList<int>{20261230, 20261231, 20270101}));
    // Neither the new 20270102.sql nor the old copy may remain, since a script left in the folder
    // without its signature would stop a later run.
    EXPECT_EQ(arquivos(pasta.path()),
              (QStringList{QStringLiteral("20261230.sql"), QStringLiteral("20261230.sql.sig"),
                           QStringLiteral("20261231.sql"), QStringLiteral("20261231.sql.sig"),
                           QStringLiteral("20270101.sql"), QStringLiteral("20270101.sql.sig")}));
    QFile f(QDir(pasta.path()).filePath(QStringLiteral("20261231.sql.sig")));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("sig 20261231"));
    // The listing and all the files share one session.
    EXPECT_EQ(s.logins(), 1);
}

TEST(DownloadDeScripts, SemPastaNoServidorELoginRecusado)
{
    LocalFtpServer s;
    INICIAR_FTP(s);
    QTemporaryDir pasta;
    FtpClient ftp;
    // Nothing was published, so the folder is missing. That is an answer and not a failure, hence
    // a single attempt.
    const Download vazio = BaixarScripts(ftp, conta(s), pasta.path(), 20261230, 20270102);
    EXPECT_EQ(vazio.fim, Download::Fim::NenhumaAtualizacao);
    EXPECT_EQ(vazio.tentativas, 1);

    QList<int> tentativas;
    AvisosDownload avisos;
    avisos.tentativa = [&](int t) { tentativas << t; };
    const Download recusado = BaixarScripts(ftp, conta(s, QStringLiteral("errada")), pasta.path(), 20261230, 20270102, avisos);
    EXPECT_EQ(recusado.fim, Download::Fim::Ocupado);
    // Attempts are announced counting from 1, and the third refusal ends the download as
    // `Ocupado`.
    EXPECT_EQ(tentativas, (QList<int>{1, 2, 3}));
    EXPECT_FALSE(recusado.ultimoErro.contains(QStringLiteral("errada")));
    // the next run has its three attempts again
    EXPECT_EQ(BaixarScripts(ftp, conta(s, QStringLiteral("errada")), pasta.path(), 20261230, 20270102).tentativas, 3);
    EXPECT_TRUE(arquivos(pasta.path()).isEmpty());

    Atualizador::ContaFtp ausente = conta(s);
    // Nothing is expected to listen on port 1, so this is a failed connection, which ends the same
    // way as a refused login.
    ausente.porta = 1;
    EXPECT_EQ(BaixarScripts(ftp, ausente, pasta.path(), 20261230, 20270102).fim, Download::Fim::Ocupado);
}
