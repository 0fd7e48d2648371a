// First-run setup of a workstation: the installation settings beside the
// program, the embedded database in the user's data folder and the
// SERVER.CFG that points the program at it. Run by "./erp run" before every
// start: it never overwrites a database, and brings the embedded one up to
// the program's schema (the scripts it does not have yet). Damaged
// installation files stop it with the message the program gives; a removed
// pair of them is made anew.
#include "core/config/deployment.h"
#include "core/config/new_database.h"
#include "core/config/password_hash.h"
#include "core/config/server_cfg.h"
#include "core/data/connection.h"
#include "core/data/schema.h"
#include "core/data/dberror.h"
#include "core/refdata/reference_loader.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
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

// the reference tables a new database starts with: countries, states,
// municipalities, tax codes, banks, the Simples Nacional bands, and company
// 1's product types, taxes and chart of accounts
void carregarReferencias(const QString &dbPath, const QString &password)
{
    Connection c;
    c.params().database = dbPath;
    c.params().password = password;
    c.Open();
    referencias::CarregadorReferencias(c).CarregarTudo(1);
    c.Close();
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("ERP"));
    const QString folder = QCoreApplication::applicationDirPath();
    const QString cfg = QDir(folder).filePath(QString::fromLatin1(ServerCfg::FileName));
    try {
        // the installation settings first, also beside an older SERVER.CFG:
        // a removed pair is made anew here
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
        if (const QString problema = d.verificar(); !problema.isEmpty()) {
            std::fprintf(stderr, "%s\n", qPrintable(QString(problema).replace(QLatin1Char('\r'), QLatin1Char('\n'))));
            return 1;
        }

        if (QFileInfo::exists(cfg)) {
            // read (a clear SENHA is sealed by the reading); a server database
            // ("host:path") is the updater's business
            const ServerCfg atual = ServerCfg::ler(cfg, d);
            if (!atual.endereco.isEmpty() && QFileInfo::exists(atual.endereco))
                atualizar(atual.endereco, atual.senha.value_or(d.defaultDatabasePassword()));
            return 0;
        }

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
            carregarReferencias(dbPath, o.dbPassword);
            std::printf("Banco de dados criado em %s\n", qPrintable(dbPath));
            std::printf("Entre com a empresa 1, o usuário 1 (ADMINISTRADOR)%s%s\n",
                        generated ? " e a senha " : " e a senha escolhida", generated ? qPrintable(pw) : "");
        } else {
            std::printf("Usando o banco de dados existente em %s\n", qPrintable(dbPath));
            atualizar(dbPath, d.defaultDatabasePassword());
        }
        // in the code page the start-up reads it with, made readable by its owner only
        ServerCfg novo;
        novo.endereco = dbPath;
        novo.gravar(cfg, d);
    } catch (const DbError &e) {
        std::fprintf(stderr, "Erro no banco de dados:\n%s\n", qPrintable(e.message()));
        return 1;
    } catch (const std::exception &e) {
        std::fprintf(stderr, "Erro: %s\n", e.what());
        return 1;
    }
    return 0;
}
