#include "deployment.h"

#include "password_hash.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>

#include <memory>
#include <stdexcept>

namespace {
std::unique_ptr<Deployment> g_current;
}

Deployment &Deployment::current()
{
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
    g_current = std::move(d);
}

QString Deployment::path() const { return QDir(folder_).filePath(QString::fromLatin1(FileName)); }

bool Deployment::exists() const { return QFileInfo::exists(path()); }

bool Deployment::ensure(const QString &folder)
{
    QDir dir(folder);
    const QString keyPath = dir.filePath(QString::fromLatin1(KeyFileName));
    bool created = false;
    if (!QFileInfo::exists(keyPath)) {
        QFile f(keyPath);
        if (!f.open(QIODevice::WriteOnly))
            throw std::runtime_error(QStringLiteral("Não foi possível criar %1").arg(keyPath).toStdString());
        f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        f.write(passwords::randomBytes(32).toHex());
        created = true;
    }
    const QString cfg = dir.filePath(QString::fromLatin1(FileName));
    if (!QFileInfo::exists(cfg)) {
        QSettings s(cfg, QSettings::IniFormat);
        s.setValue(QStringLiteral("PASTAS/RAIZ_C"), dir.filePath(QStringLiteral("C")));
        s.sync();
        created = true;
    }
    return created;
}

QByteArray Deployment::key() const
{
    QFile f(QDir(folder_).filePath(QString::fromLatin1(KeyFileName)));
    if (!f.open(QIODevice::ReadOnly))
        throw std::runtime_error("chave da instalação não encontrada");
    return QByteArray::fromHex(f.readAll().trimmed());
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
    return !typed.isEmpty() && passwords::isHash(stored) && passwords::verify(typed, stored);
}

void Deployment::setMasterPassword(const QString &password)
{
    setValue(QStringLiteral("SEGURANCA/SENHA_MESTRA"), passwords::hash(password));
}

QString Deployment::defaultDatabasePassword() const
{
    const QString v = value(QStringLiteral("BANCO/SENHA_PADRAO"));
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
    return value(QStringLiteral("PASTAS/RAIZ_C"), QDir(folder_).filePath(QStringLiteral("C")));
}

void Deployment::setDriveCRoot(const QString &path) { setValue(QStringLiteral("PASTAS/RAIZ_C"), path); }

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
    if (windowsPath.endsWith(QLatin1Char('\\')) || windowsPath.endsWith(QLatin1Char('/')))
        out += QLatin1Char('/');
    return out;
}

QString Deployment::seal(const QString &plain) const { return passwords::encrypt(key(), plain); }

QString Deployment::unseal(const QString &sealed) const { return passwords::decrypt(key(), sealed); }
