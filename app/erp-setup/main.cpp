// First-run setup of a workstation: the installation settings beside the
// program, the embedded database in the user's data folder and the
// SERVER.CFG that points the program at it. Run by "./erp run" before every
// start: it never overwrites a database, and brings the embedded one up to
// the program's schema (the scripts it does not have yet).
#include "core/config/deployment.h"
#include "core/config/new_database.h"
#include "core/config/password_hash.h"
#include "core/data/connection.h"
#include "core/data/schema.h"
#include "core/data/dberror.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

#include <cstdio>
#include <iostream>
#include <string>
#include <termios.h>
#include <unistd.h>

namespace {

QString askHidden(const char *prompt)
{
    std::fprintf(stderr, "%s", prompt);
    std::fflush(stderr);
    termios old{};
    const bool tty = tcgetattr(STDIN_FILENO, &old) == 0;
    if (tty) {
        termios quiet = old;
        quiet.c_lflag &= ~tcflag_t(ECHO);
        tcsetattr(STDIN_FILENO, TCSANOW, &quiet);
    }
    std::string line;
    std::getline(std::cin, line);
    if (tty)
        tcsetattr(STDIN_FILENO, TCSANOW, &old);
    std::fprintf(stderr, "\n");
    return QString::fromStdString(line).trimmed().toUpper();
}

// the sign-in takes at most 12 characters, compared in capitals
QString firstPassword()
{
    if (!isatty(STDIN_FILENO))
        return {};
    for (int tries = 0; tries < 3; ++tries) {
        const QString a = askHidden("Senha do primeiro usuário (ADMINISTRADOR, até 10 caracteres): ");
        if (a.isEmpty() || a.size() > 10) {
            std::fprintf(stderr, "A senha deve ter de 1 a 10 caracteres.\n");
            continue;
        }
        const QString b = askHidden("Repita a senha: ");
        if (a == b)
            return a;
        std::fprintf(stderr, "As senhas não conferem.\n");
    }
    return {};
}

// runs the schema scripts the database does not have yet
void atualizar(const QString &dbPath, const QString &password)
{
    Connection c;
    c.params().database = dbPath;
    c.params().password = password;
    c.Open();
    schema::atualizarEsquema(c); // tells each script it applies
    c.Close();
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("ERP"));
    const QString folder = QCoreApplication::applicationDirPath();
    const QString cfg = QDir(folder).filePath(QStringLiteral("SERVER.CFG"));
    try {
        if (QFileInfo::exists(cfg)) {
            // a server database ("host:path") is the updater's business
            const QString endereco = QSettings(cfg, QSettings::IniFormat).value(QStringLiteral("SERVER/ENDERECO")).toString();
            if (!endereco.isEmpty() && QFileInfo::exists(endereco)) {
                Deployment::load(folder);
                atualizar(endereco, Deployment::current().defaultDatabasePassword());
            }
            return 0;
        }
        Deployment::ensure(folder);
        Deployment::load(folder);
        Deployment &d = Deployment::current();
        if (!d.hasMasterPassword()) {
            const QString master = passwords::randomText(QStringLiteral("AAA999999"));
            d.setMasterPassword(master);
            std::printf("Senha mestra desta instalação (usuário SUPERVISOR), anote-a agora; ela não será mostrada de novo: %s\n",
                        qPrintable(master));
        }
        if (d.value(QStringLiteral("BANCO/SENHA_PADRAO")).isEmpty())
            d.setDefaultDatabasePassword(passwords::randomText(QStringLiteral("********")));

        const QString dataDir = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
        QDir().mkpath(dataDir);
        const QString dbPath = QDir(dataDir).filePath(QStringLiteral("ERP.FDB"));
        if (!QFileInfo::exists(dbPath)) {
            NewDatabase::Options o;
            o.address = dbPath;
            o.dbPassword = d.defaultDatabasePassword();
            QString pw = firstPassword();
            const bool generated = pw.isEmpty();
            if (generated)
                pw = passwords::randomText(QStringLiteral("AAA99999"));
            o.firstUserPassword = pw;
            NewDatabase::create(o);
            std::printf("Banco de dados criado em %s\n", qPrintable(dbPath));
            std::printf("Entre com a empresa 1, o usuário 1 (ADMINISTRADOR)%s%s\n",
                        generated ? " e a senha " : " e a senha escolhida", generated ? qPrintable(pw) : "");
        } else {
            std::printf("Usando o banco de dados existente em %s\n", qPrintable(dbPath));
            atualizar(dbPath, d.defaultDatabasePassword());
        }
        QSettings s(cfg, QSettings::IniFormat);
        s.setValue(QStringLiteral("SERVER/ENDERECO"), dbPath);
        s.setValue(QStringLiteral("SERVER/USUARIO"), QStringLiteral("SYSDBA"));
        s.sync();
    } catch (const DbError &e) {
        std::fprintf(stderr, "Erro no banco de dados:\n%s\n", qPrintable(e.message()));
        return 1;
    } catch (const std::exception &e) {
        std::fprintf(stderr, "Erro: %s\n", e.what());
        return 1;
    }
    return 0;
}
