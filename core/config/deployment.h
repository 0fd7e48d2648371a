#pragma once

#include <QByteArray>
#include <QString>

// The installation's own settings, in one file beside the program
// (INSTALACAO.CFG): what the program must not carry in its code. The master
// password is kept only as a salted hash; the default database password,
// which must be sent to the server, is kept encrypted under the installation
// key (INSTALACAO.KEY, readable by its owner only).
class Deployment
{
public:
    static constexpr const char *FileName = "INSTALACAO.CFG";
    static constexpr const char *KeyFileName = "INSTALACAO.KEY";

    // the settings of the program folder (loaded once, reloadable for tests)
    static Deployment &current();
    static void load(const QString &folder);

    // creates the key and the file when missing; answers whether it created them
    static bool ensure(const QString &folder);

    QString folder() const { return folder_; }
    bool exists() const;

    bool verifyMasterPassword(const QString &typed) const;
    void setMasterPassword(const QString &password);
    bool hasMasterPassword() const;

    QString defaultDatabasePassword() const;
    void setDefaultDatabasePassword(const QString &password);

    // root that stands for drive C: ("c:\xml\" is <root>/xml)
    QString driveCRoot() const;
    void setDriveCRoot(const QString &path);
    // "c:\html" and like fixed folders of the original installation
    QString mapDriveC(const QString &windowsPath) const;

    // secrets a peer needs (SMTP, FTP, certificate passwords)
    QString seal(const QString &plain) const;
    QString unseal(const QString &sealed) const;

    QString value(const QString &key, const QString &def = {}) const;
    void setValue(const QString &key, const QString &value);

private:
    QByteArray key() const;
    QString path() const;

    QString folder_;
};
