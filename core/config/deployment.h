#pragma once
#pragma GCC visibility push(default)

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
    static constexpr int KeyBytes = 32;

    // the settings of the program folder (loaded once, reloadable for tests)
    static Deployment &current();
    static void load(const QString &folder);

    // creates the key and the file when missing, each readable by its owner
    // only (0600); a file that is there is never replaced; answers whether it
    // created one
    static bool ensure(const QString &folder);

    QString folder() const { return folder_; }
    bool exists() const;

    // What is wrong with the installation files, as a message for the user
    // (empty when nothing is): INSTALACAO.CFG or INSTALACAO.KEY missing, the
    // key cut short or edited, the master password's hash missing or
    // damaged, the sealed default database password missing or not opening
    // with the key (an edited file breaks the seal), a sealed SENHA of
    // SERVER.CFG that does not open. Each message says how to recover.
    QString verificar() const;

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
    // a file name the user typed: "c:\..." under the drive-C root, any
    // other name as it stands
    QString mapTypedPath(const QString &typed) const;

    // secrets a peer needs (SMTP, FTP, certificate passwords)
    QString seal(const QString &plain) const;
    QString unseal(const QString &sealed) const;

    QString value(const QString &key, const QString &def = {}) const;
    void setValue(const QString &key, const QString &value);

private:
    // throws std::runtime_error, saying what is wrong, when the key file is
    // missing or does not hold exactly KeyBytes bytes in hex
    QByteArray key() const;
    QString path() const;
    QString keyPath() const;

    QString folder_;
};
#pragma GCC visibility pop
