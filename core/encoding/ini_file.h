#pragma once
#pragma GCC visibility push(default)

#include <QString>
#include <QStringList>

#include <vector>

// An INI file as the Windows program reads and writes them: sections,
// KEY=VALUE lines, Windows-1252 text, CR LF line ends; keys and sections
// are found without regard to case; the order of the file is kept. Each
// write goes to the disk at once, like the original's.
class IniFile
{
public:
    explicit IniFile(const QString &path);

    const QString &path() const { return path_; }
    QString ReadString(const QString &section, const QString &key, const QString &def) const;
    int ReadInteger(const QString &section, const QString &key, int def) const;
    bool ReadBool(const QString &section, const QString &key, bool def) const;
    bool SectionExists(const QString &section) const;
    bool ValueExists(const QString &section, const QString &key) const;
    QStringList ReadSection(const QString &section) const; // the keys

    // answers false when the file cannot be written
    bool WriteString(const QString &section, const QString &key, const QString &value);
    bool WriteInteger(const QString &section, const QString &key, int value);
    bool WriteBool(const QString &section, const QString &key, bool value);
    bool EraseSection(const QString &section);

private:
    struct Entry {
        QString key;
        QString value;
    };
    struct Section {
        QString name;
        std::vector<Entry> entries;
    };
    void load();
    bool save() const;
    const Section *find(const QString &section) const;

    QString path_;
    std::vector<Section> sections_;
};
#pragma GCC visibility pop
