#include "schema.h"

#include "connection.h"
#include "dberror.h"
#include "query.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

namespace schema {

QStringList splitStatements(const QString &script)
{
    QStringList out;
    QString term = QStringLiteral(";");
    QString cur;
    const int n = int(script.size());
    static const QRegularExpression setTerm(QStringLiteral("^\\s*SET\\s+TERM\\s+(\\S+)\\s*$"),
                                            QRegularExpression::CaseInsensitiveOption);
    auto flush = [&] {
        const QString s = cur.trimmed();
        cur.clear();
        if (s.isEmpty())
            return;
        auto m = setTerm.match(s);
        if (m.hasMatch()) {
            term = m.captured(1);
            return;
        }
        out << s;
    };
    for (int i = 0; i < n;) {
        const QChar c = script[i];
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            int j = i + 1;
            while (j < n) {
                if (script[j] == c) {
                    if (j + 1 < n && script[j + 1] == c) {
                        j += 2;
                        continue;
                    }
                    break;
                }
                ++j;
            }
            cur += QStringView(script).mid(i, j + 1 - i);
            i = j + 1;
        } else if (c == QLatin1Char('-') && i + 1 < n && script[i + 1] == QLatin1Char('-')) {
            int j = int(script.indexOf(QLatin1Char('\n'), i));
            i = j < 0 ? n : j;
        } else if (c == QLatin1Char('/') && i + 1 < n && script[i + 1] == QLatin1Char('*')) {
            int j = int(script.indexOf(QLatin1String("*/"), i + 2));
            // keep comments inside bodies out of the way of the terminator
            i = j < 0 ? n : j + 2;
            cur += QLatin1Char(' ');
        } else if (QStringView(script).mid(i, term.size()) == term) {
            i += int(term.size());
            flush();
        } else {
            cur += c;
            ++i;
        }
    }
    flush();
    return out;
}

void runScript(Connection &c, const QString &name, const QString &script)
{
    static const QRegularExpression skip(QStringLiteral("^(COMMIT(\\s+WORK)?|SET\\s+SQL\\s+DIALECT\\s+\\d+|SET\\s+NAMES\\s+\\S+|SET\\s+AUTODDL\\s+\\S+)$"),
                                         QRegularExpression::CaseInsensitiveOption);
    int index = 0;
    for (const QString &stmt : splitStatements(script)) {
        ++index;
        if (skip.match(stmt).hasMatch())
            continue;
        try {
            Query q(&c);
            q.setParamCheck(false);
            q.setSQL(stmt);
            q.ExecSQL();
        } catch (const DbError &e) {
            throw DbError(QStringLiteral("Script %1, comando %2:\n%3\n%4").arg(name).arg(index).arg(stmt.left(300), e.message()),
                          e.kind(), e.gdsCode(), e.sqlCode(), e.gdsCodes());
        }
    }
    c.clearMetadataCache();
}

QStringList builtinScriptNames()
{
    QStringList names = QDir(QStringLiteral(":/db")).entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name);
    return names;
}

QString builtinScript(const QString &name)
{
    QFile f(QStringLiteral(":/db/") + name);
    if (!f.open(QIODevice::ReadOnly))
        throw DbError(QStringLiteral("Script %1 não encontrado").arg(name), DbError::Kind::Usage);
    return QString::fromUtf8(f.readAll());
}

void createSchema(Connection &c)
{
    for (const QString &n : builtinScriptNames())
        runScript(c, n, builtinScript(n));
}

} // namespace schema
