#include "ini_file.h"

#include "win1252.h"

#include <QFile>
#include <QSaveFile>

IniFile::IniFile(const QString &path) : path_(path) { load(); }

void IniFile::load()
{
    sections_.clear();
    QFile f(path_);
    if (!f.open(QIODevice::ReadOnly))
        return;
    const QString text = win1252::decode(f.readAll());
    Section *cur = nullptr;
    for (QString line : text.split(QLatin1Char('\n'))) {
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        const QString t = line.trimmed();
        if (t.isEmpty() || t.startsWith(QLatin1Char(';')))
            continue;
        if (t.startsWith(QLatin1Char('[')) && t.endsWith(QLatin1Char(']'))) {
            sections_.push_back({t.mid(1, t.size() - 2).trimmed(), {}});
            cur = &sections_.back();
            continue;
        }
        const int eq = int(line.indexOf(QLatin1Char('=')));
        if (eq < 0 || !cur)
            continue;
        cur->entries.push_back({line.left(eq).trimmed(), line.mid(eq + 1)});
    }
}

bool IniFile::save() const
{
    QString out;
    for (const Section &s : sections_) {
        out += QLatin1Char('[') + s.name + QLatin1String("]\r\n");
        for (const Entry &e : s.entries)
            out += e.key + QLatin1Char('=') + e.value + QLatin1String("\r\n");
        out += QLatin1String("\r\n");
    }
    QSaveFile f(path_);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    f.write(win1252::encode(out));
    return f.commit();
}

const IniFile::Section *IniFile::find(const QString &section) const
{
    for (const Section &s : sections_)
        if (s.name.compare(section, Qt::CaseInsensitive) == 0)
            return &s;
    return nullptr;
}

QString IniFile::ReadString(const QString &section, const QString &key, const QString &def) const
{
    if (const Section *s = find(section))
        for (const Entry &e : s->entries)
            if (e.key.compare(key, Qt::CaseInsensitive) == 0)
                return e.value;
    return def;
}

int IniFile::ReadInteger(const QString &section, const QString &key, int def) const
{
    bool ok = false;
    const QString v = ReadString(section, key, QString()).trimmed();
    int n = v.startsWith(QLatin1Char('$')) ? v.mid(1).toInt(&ok, 16) : v.toInt(&ok);
    return ok ? n : def;
}

bool IniFile::ReadBool(const QString &section, const QString &key, bool def) const
{
    return ReadInteger(section, key, def ? 1 : 0) != 0;
}

bool IniFile::SectionExists(const QString &section) const { return find(section) != nullptr; }

bool IniFile::ValueExists(const QString &section, const QString &key) const
{
    if (const Section *s = find(section))
        for (const Entry &e : s->entries)
            if (e.key.compare(key, Qt::CaseInsensitive) == 0)
                return true;
    return false;
}

QStringList IniFile::ReadSection(const QString &section) const
{
    QStringList keys;
    if (const Section *s = find(section))
        for (const Entry &e : s->entries)
            keys << e.key;
    return keys;
}

bool IniFile::WriteString(const QString &section, const QString &key, const QString &value)
{
    Section *sec = const_cast<Section *>(find(section));
    if (!sec) {
        sections_.push_back({section, {}});
        sec = &sections_.back();
    }
    bool found = false;
    for (Entry &e : sec->entries)
        if (e.key.compare(key, Qt::CaseInsensitive) == 0) {
            e.value = value;
            found = true;
            break;
        }
    if (!found)
        sec->entries.push_back({key, value});
    return save();
}

bool IniFile::WriteInteger(const QString &section, const QString &key, int value)
{
    return WriteString(section, key, QString::number(value));
}

bool IniFile::WriteBool(const QString &section, const QString &key, bool value)
{
    return WriteString(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

bool IniFile::EraseSection(const QString &section)
{
    for (auto it = sections_.begin(); it != sections_.end(); ++it)
        if (it->name.compare(section, Qt::CaseInsensitive) == 0) {
            sections_.erase(it);
            return save();
        }
    return true;
}
