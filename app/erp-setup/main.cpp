// First-run setup of a workstation: the installation settings beside the
// program, the embedded database in the user's data folder and the
// SERVER.CFG that points the program at it. Run by "./erp run" before every
// start: it never overwrites a database, and brings the embedded one up to
// the program's schema (the scripts it does not have yet). Damaged
// installation files stop it with the message the program gives; a removed
// pair of them is made anew.
//
// A new database gets the company's name, CNPJ and city, asked in the
// terminal or, without one, taken from the options --empresa, --cnpj and
// --cidade (the IBGE code or "Nome/UF"). It is made under a temporary name
// and takes its own only when whole, so a setup that stops leaves no half
// database behind.
#include "core/config/deployment.h"
#include "core/config/new_database.h"
#include "core/config/password_hash.h"
#include "core/config/server_cfg.h"
#include "core/data/connection.h"
#include "core/data/schema.h"
#include "core/data/dberror.h"
#include "core/refdata/first_run.h"
#include "core/refdata/reference_loader.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <cstdio>
#include <functional>
#include <iostream>
#include <optional>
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

// a visible answer in the terminal
QString askLine(const char *prompt)
{
    std::fprintf(stderr, "%s", prompt);
    std::fflush(stderr);
    std::string line;
    if (!std::getline(std::cin, line))
        return {};
    return QString::fromLocal8Bit(line.c_str()).trimmed();
}

// `given` when there is one, else asked in the terminal until `check`
// passes (three tries); the reason of the last refusal in `problem`
QString askChecked(const QString &given, const char *prompt, const std::function<QString(const QString &)> &check,
                   QString &problem)
{
    if (!given.isEmpty() || !isatty(STDIN_FILENO)) {
        problem = check(given);
        return given;
    }
    for (int tries = 0; tries < 3; ++tries) {
        const QString answer = askLine(prompt);
        problem = check(answer);
        if (problem.isEmpty())
            return answer;
        std::fprintf(stderr, "%s\n", qPrintable(problem));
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

struct CompanyAnswers {
    QString nome, cnpj, cidade;
};

// the reference tables, the company's facts and the default rows of a new
// database; answers the problem that kept the company's facts out (empty
// when they went in)
QString prepararBanco(const QString &dbPath, const QString &password, const CompanyAnswers &given)
{
    Connection c;
    c.params().database = dbPath;
    c.params().password = password;
    c.Open();
    QString problem;
    std::optional<referencias::EmpresaInicial> empresa;
    const QString nome = askChecked(given.nome, "Nome da empresa: ", referencias::ConferirNomeEmpresa, problem);
    QString cnpj;
    if (problem.isEmpty())
        cnpj = askChecked(given.cnpj, "CNPJ da empresa: ", referencias::ConferirCnpjEmpresa, problem);
    // the municipality list is in the database only after the load; the
    // city is checked against it
    referencias::CarregadorReferencias(c).Municipios();
    referencias::CarregadorReferencias(c).Estados();
    std::optional<referencias::Municipio> municipio;
    if (problem.isEmpty())
        askChecked(given.cidade, "Cidade da empresa (código IBGE ou Nome/UF, por exemplo Cascavel/PR): ",
                   [&](const QString &t) {
                       municipio = referencias::ProcurarMunicipio(c, t);
                       if (municipio)
                           return QString();
                       return t.trimmed().isEmpty() ? QStringLiteral("Informe a cidade da empresa.")
                                                    : QStringLiteral("Cidade não encontrada: %1").arg(t.trimmed());
                   },
                   problem);
    if (problem.isEmpty() && municipio)
        empresa = referencias::EmpresaInicial{nome, cnpj, *municipio};
    referencias::PrepararBancoNovo(c, empresa);
    c.Close();
    return problem;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("ERP"));
    QCommandLineParser options;
    options.setApplicationDescription(QStringLiteral("Primeira execução do ERP: instalação e banco de dados embarcado"));
    // the help in Portuguese: Qt's own (-h, --help) speaks English
    const QCommandLineOption optAjuda({QStringLiteral("h"), QStringLiteral("help"), QStringLiteral("ajuda")},
                                      QStringLiteral("Mostra esta ajuda."));
    options.addOption(optAjuda);
    const QCommandLineOption optEmpresa(QStringLiteral("empresa"), QStringLiteral("Nome da empresa 1."), QStringLiteral("nome"));
    const QCommandLineOption optCnpj(QStringLiteral("cnpj"), QStringLiteral("CNPJ da empresa 1."), QStringLiteral("cnpj"));
    const QCommandLineOption optCidade(QStringLiteral("cidade"),
                                       QStringLiteral("Cidade da empresa 1: código IBGE ou Nome/UF."), QStringLiteral("cidade"));
    options.addOptions({optEmpresa, optCnpj, optCidade});
    if (!options.parse(QCoreApplication::arguments())) {
        const QStringList desconhecidas = options.unknownOptionNames();
        std::fprintf(stderr, "%s\nUse --ajuda para ver as opções.\n",
                     qPrintable(desconhecidas.isEmpty()
                                    ? QStringLiteral("Falta o valor de uma opção.")
                                    : QStringLiteral("Opção não reconhecida: ") + desconhecidas.join(QStringLiteral(", "))));
        return 1;
    }
    if (options.isSet(optAjuda)) {
        std::printf("Uso: erp-setup [opções]\n\n"
                    "Primeira execução do ERP: cria as configurações da instalação e o banco de dados embarcado,\n"
                    "ou atualiza o banco que já existe.\n\n"
                    "Opções:\n"
                    "  --empresa <nome>    Nome da empresa 1.\n"
                    "  --cnpj <cnpj>       CNPJ da empresa 1.\n"
                    "  --cidade <cidade>   Cidade da empresa 1: o código do IBGE ou \"Nome/UF\" (Cascavel/PR).\n"
                    "  -h, --ajuda         Mostra esta ajuda.\n");
        return 0;
    }
    const CompanyAnswers given{options.value(optEmpresa), options.value(optCnpj), options.value(optCidade)};
    const QString folder = QCoreApplication::applicationDirPath();
    const QString cfg = QDir(folder).filePath(QString::fromLatin1(ServerCfg::FileName));
    try {
        // the installation settings first, also beside an older SERVER.CFG:
        // a removed pair is made anew here
        Deployment::ensure(folder);
        Deployment::load(folder);
        Deployment &d = Deployment::current();
        // a new master password is told last, apart from the rest of the run
        QString novaMestra;
        struct Mestra {
            const QString &senha;
            ~Mestra()
            {
                if (!senha.isEmpty())
                    std::printf("\n----------------------------------------------------------------\n"
                                "Senha mestra desta instalação (usuário SUPERVISOR), anote-a agora;\n"
                                "ela não será mostrada de novo:\n\n    %s\n"
                                "----------------------------------------------------------------\n",
                                qPrintable(senha));
            }
        } mestra{novaMestra};
        if (!d.hasMasterPassword()) {
            novaMestra = passwords::randomText(QStringLiteral("AAA999999"));
            d.setMasterPassword(novaMestra);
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
            o.dbPassword = d.defaultDatabasePassword();
            QString pw = firstPassword();
            const bool generated = pw.isEmpty();
            if (generated)
                pw = passwords::randomText(QStringLiteral("AAA99999"));
            o.firstUserPassword = pw;
            const QString partial = dbPath + QStringLiteral(".novo");
            QFile::remove(partial);
            o.address = partial;
            QString problem;
            try {
                NewDatabase::create(o);
                problem = prepararBanco(partial, o.dbPassword, given);
            } catch (...) {
                QFile::remove(partial);
                throw;
            }
            if (!QFile::rename(partial, dbPath)) {
                QFile::remove(partial);
                std::fprintf(stderr, "Não foi possível gravar o banco de dados em %s\n", qPrintable(dbPath));
                return 1;
            }
            std::printf("Banco de dados criado em %s\n", qPrintable(dbPath));
            if (!problem.isEmpty())
                std::printf("%s\nOs dados da empresa 1 (nome, CNPJ e cidade) ficam para o cadastro da empresa, antes da "
                            "primeira venda.\n",
                            qPrintable(problem));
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
        if (e.kind() == DbError::Kind::LockConflict || e.kind() == DbError::Kind::Unavailable ||
            e.message().contains(QLatin1String("lock"), Qt::CaseInsensitive)) {
            std::fprintf(stderr, "O banco de dados está em uso por outro programa (o ERP está aberto?).\n"
                                 "Feche o ERP e rode o erp-setup de novo.\n");
            return 1;
        }
        std::fprintf(stderr, "Erro no banco de dados:\n%s\n", qPrintable(e.message()));
        return 1;
    } catch (const std::exception &e) {
        std::fprintf(stderr, "Erro: %s\n", e.what());
        return 1;
    }
    return 0;
}
