/*
 * Reads and writes the installation's settings and guards its secrets. One current object stands
 * for a folder, and its methods go back to the files there on each call, so no setting or key is
 * kept in memory between calls. Secrets that must be recovered are encrypted under the key file,
 * while the master password is only hashed and compared. ensure() lays down the key and a first
 * settings file, the setters fill in the passwords, and verificar() tells whether the whole set
 * fits together.
 */
#include "deployment.h"

#include "password_hash.h"
#include "private_file.h"
#include "server_cfg.h"

#include <QDir>
#include <QRegularExpression>
#include <QFile>
#include <QFileInfo>
#include <QSettings>

#include <algorithm>
#include <cctype>
#include <memory>
#include <stdexcept>

namespace {
std::unique_ptr<Deployment> g_current;
}

Deployment &Deployment::current()
{
    // Without a prior load() the working directory serves as the installation folder.
    if (!g_current) {
        g_current = std::make_unique<Deployment>();
        g_current->folder_ = QDir::currentPath();
    }
    return *g_current;
}

void Deployment::load(const QString &folder)
{
    auto d = std::make_unique<Deployment>();
    d->folder_ = QDir(folder).absolutePath();
    // Replaces the object, so a reference obtained from current() before this call must not be
    // used after it.
    g_current = std::move(d);
}

QString Deployment::path() const { return QDir(folder_).filePath(QString::fromLatin1(FileName)); }

QString Deployment::keyPath() const { return QDir(folder_).filePath(QString::fromLatin1(KeyFileName)); }

bool Deployment::exists() const { return QFileInfo::exists(path()); }

// Writes no passwords: until setMasterPassword and setDefaultDatabasePassword have run,
// verificar() still reports the new installation as incomplete.
bool Deployment::ensure(const QString &folder)
{
    QDir dir(folder);
    // the key: KeyBytes random bytes in hex, in a new file of its owner only
    bool created = privatefile::createWith(dir.filePath(QString::fromLatin1(KeyFileName)),
                                           passwords::randomBytes(KeyBytes).toHex());
    const QString cfg = dir.filePath(QString::fromLatin1(FileName));
    // The drive C root is written only into a file created just now, so a root chosen earlier
    // survives another run.
    if (privatefile::createEmpty(cfg)) {
        QSettings s(cfg, QSettings::IniFormat);
        s.setValue(QStringLiteral("PASTAS/RAIZ_C"), dir.filePath(QStringLiteral("C")));
        s.sync();
        created = true;
    }
    return created;
}

namespace {

// the key as its file holds it: the hex digits of KeyBytes bytes; empty, with
// the reason, when the file is missing, cut short, longer or holds anything else
QByteArray readKey(const QString &path, QString &problem)
{
    QFile f(path);
    if (!f.exists()) {
        problem = QStringLiteral("não foi encontrada");
        return {};
    }
    if (!f.open(QIODevice::ReadOnly)) {
        problem = QStringLiteral("não pode ser lida (%1)").arg(f.errorString());
        return {};
    }
    // Reads up to 128 characters although 64 are expected, so that a longer file shows as longer
    // instead of being cut to a valid length. Trimming accepts a final line break: 64 digits and a
    // newline pass, 65 digits do not.
    const QByteArray text = f.read(4 * Deployment::KeyBytes).trimmed();
    const bool hex = std::all_of(text.begin(), text.end(), [](char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; });
    // The size test also catches an empty file, for which all_of answers true.
    if (text.size() != 2 * Deployment::KeyBytes || !hex) {
        problem = QStringLiteral("está danificada (tamanho ou conteúdo inválido)");
        return {};
    }
    return QByteArray::fromHex(text);
}

} // namespace

QByteArray Deployment::key() const
{
    QString problem;
    const QByteArray k = readKey(keyPath(), problem);
    if (k.isEmpty())
        throw std::runtime_error(QStringLiteral("A chave da instalação %1 %2").arg(keyPath(), problem).toStdString());
    return k;
}

// Reports the first problem only. The order matters: the key is proved readable before anything is
// unsealed with it, and SERVER.CFG comes last because its check uses this installation too.
QString Deployment::verificar() const
{
    const QString recuperar = QStringLiteral(
        "\r\rPara recuperar, apague INSTALACAO.CFG e INSTALACAO.KEY da pasta do programa e rode o erp-setup de novo: "
        "ele cria uma nova senha mestra, e a senha do banco de um servidor deve então ser digitada de novo em SERVER.CFG.");
    const QString servidor = QDir(folder_).filePath(QString::fromLatin1(ServerCfg::FileName));
    // With none of the three files there is nothing to repair, so this message explains how to
    // create an installation and leaves out the advice to delete files.
    if (!exists() && !QFileInfo::exists(keyPath()) && !QFileInfo::exists(servidor))
        // a folder with none of the three (ERP_PASTA pointing at a new folder)
        return QStringLiteral("A pasta %1 não tem uma instalação do ERP: faltam %2, %3 e %4.\r\rPara criá-la, rode "
                              "\"./erp run\" na pasta do código-fonte, ou o erp-setup, que grava esses arquivos na pasta "
                              "do programa; com ERP_PASTA, aponte-a para essa pasta ou copie os três arquivos para a "
                              "pasta indicada.")
            .arg(QDir::toNativeSeparators(folder_), QString::fromLatin1(FileName), QString::fromLatin1(KeyFileName),
                 QString::fromLatin1(ServerCfg::FileName));
    if (!exists())
        return QStringLiteral("O arquivo de configuração da instalação %1 não foi encontrado.").arg(path()) + recuperar;
    QString problem;
    if (readKey(keyPath(), problem).isEmpty())
        return QStringLiteral("A chave da instalação %1 %2.").arg(keyPath(), problem) + recuperar;
    if (!passwords::wellFormed(value(QStringLiteral("SEGURANCA/SENHA_MESTRA"))))
        return QStringLiteral("A senha mestra gravada em %1 está ausente ou danificada.").arg(path()) + recuperar;
    // Becomes true only after unseal returns, so a missing password and one that does not open
    // lead to the same message.
    bool abre = false;
    try {
        const QString sealed = value(QStringLiteral("BANCO/SENHA_PADRAO"));
        if (!sealed.isEmpty()) {
            unseal(sealed);
            abre = true;
        }
    } catch (const std::exception &) {
        // an edited text or another key: the seal does not open
    }
    if (!abre)
        return QStringLiteral("A senha padrão do banco de dados gravada em %1 está ausente ou não confere com a chave da "
                              "instalação %2: um dos dois arquivos foi alterado ou trocado.")
                   .arg(path(), keyPath()) +
               recuperar;
    return ServerCfg::verificar(QDir(folder_).filePath(QString::fromLatin1(ServerCfg::FileName)), *this);
}

QString Deployment::value(const QString &key, const QString &def) const
{
    QSettings s(path(), QSettings::IniFormat);
    return s.value(key, def).toString();
}

void Deployment::setValue(const QString &key, const QString &value)
{
    QSettings s(path(), QSettings::IniFormat);
    s.setValue(key, value);
    s.sync();
}

bool Deployment::hasMasterPassword() const { return passwords::isHash(value(QStringLiteral("SEGURANCA/SENHA_MESTRA"))); }

bool Deployment::verifyMasterPassword(const QString &typed) const
{
    const QString stored = value(QStringLiteral("SEGURANCA/SENHA_MESTRA"));
    // An empty entry or a stored text that is not a hash is refused before any comparison.
    return !typed.isEmpty() && passwords::isHash(stored) && passwords::verify(typed, stored);
}

void Deployment::setMasterPassword(const QString &password)
{
    setValue(QStringLiteral("SEGURANCA/SENHA_MESTRA"), passwords::hash(password));
}

QString Deployment::defaultDatabasePassword() const
{
    const QString v = value(QStringLiteral("BANCO/SENHA_PADRAO"));
    // Returns before key() is called, so a missing key file throws only when there is something to
    // decrypt.
    if (v.isEmpty())
        return {};
    return passwords::decrypt(key(), v);
}

void Deployment::setDefaultDatabasePassword(const QString &password)
{
    setValue(QStringLiteral("BANCO/SENHA_PADRAO"), passwords::encrypt(key(), password));
}

QString Deployment::driveCRoot() const
{
    // The fallback is the same folder C that ensure() writes, so a settings file without this
    // entry behaves like a new one.
    return value(QStringLiteral("PASTAS/RAIZ_C"), QDir(folder_).filePath(QStringLiteral("C")));
}

void Deployment::setDriveCRoot(const QString &path) { setValue(QStringLiteral("PASTAS/RAIZ_C"), path); }

// Drops the drive letter, whichever it is, and rebuilds the rest under the root. A ".." segment is
// skipped, not resolved: "c:\xml\..\nfe\" becomes <root>/xml/nfe/.
QString Deployment::mapDriveC(const QString &windowsPath) const
{
    QString p = windowsPath;
    p.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (p.size() >= 2 && p[1] == QLatin1Char(':'))
        p = p.mid(2);
    QStringList parts;
    for (const QString &seg : p.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        if (seg == QLatin1String(".."))
            continue; // never above the root
        if (seg != QLatin1String("."))
            parts << seg;
    }
    QString out = QDir(driveCRoot()).filePath(parts.join(QLatin1Char('/')));
    // The split discards empty segments, so a closing separator has to be put back for callers
    // that append a file name.
    if (windowsPath.endsWith(QLatin1Char('\\')) || windowsPath.endsWith(QLatin1Char('/')))
        out += QLatin1Char('/');
    return out;
}

QString Deployment::mapTypedPath(const QString &typed) const
{
    // Needs a separator after the colon: "C:\a.txt" is mapped, while "c:a.txt" and "D:\a.txt" stay
    // as typed.
    static const QRegularExpression unidadeC(QStringLiteral("^[cC]:[\\\\/]"));
    return unidadeC.match(typed).hasMatch() ? mapDriveC(typed) : typed;
}

// Uses the same key as the default database password, so replacing the key file makes every text
// sealed before unreadable.
QString Deployment::seal(const QString &plain) const { return passwords::encrypt(key(), plain); }

QString Deployment::unseal(const QString &sealed) const { return passwords::decrypt(key(), sealed); }
