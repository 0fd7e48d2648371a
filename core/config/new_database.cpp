/*
 * Builds a database ready for its first sign-in. create() makes the file, opens it with the same
 * parameters, brings the schema up and only then seeds it, since the rows need their tables.
 * seed() writes through insertRow(), which fits a map of values to the columns the table really
 * has.
 */
#include "new_database.h"

#include "password_hash.h"

#include "core/data/query.h"
#include "core/data/schema.h"

#include <QDate>
#include <QTime>

void NewDatabase::create(const Options &o)
{
    Connection::Params p;
    p.database = o.address;
    p.user = o.dbUser;
    p.password = o.dbPassword;
    p.forcedWrites = o.forcedWrites;
    Connection::CreateDatabase(p);
    Connection c;
    c.params() = p;
    c.Open();
    schema::atualizarEsquema(c);
    seed(c, o);
    c.Close();
}

QStringList NewDatabase::insertRow(Connection &c, const QString &table, const QVariantMap &values)
{
    const QStringList cols = c.columnsOf(table);
    // An unknown table is an error, unlike an unknown column, which the loop below passes over
    // without a word.
    if (cols.isEmpty())
        throw DbError(QStringLiteral("Tabela %1 não existe no banco de dados").arg(table), DbError::Kind::Syntax);
    QStringList names, marks;
    std::vector<QVariant> vals;
    for (auto it = values.constBegin(); it != values.constEnd(); ++it) {
        if (!cols.contains(it.key(), Qt::CaseInsensitive))
            continue;
        // Names, marks and values grow together, so the n-th mark belongs to the n-th value.
        // Quoted names are case sensitive in SQL, hence the upper case. Names become part of the
        // statement text, while values are bound as parameters.
        names << QLatin1Char('"') + it.key().toUpper() + QLatin1Char('"');
        marks << QStringLiteral("?");
        vals.push_back(it.value());
    }
    Query q(&c);
    q.setParamCheck(false);
    q.setSQL(QStringLiteral("INSERT INTO \"%1\" (%2) VALUES (%3)").arg(table.toUpper(), names.join(QLatin1String(", ")), marks.join(QLatin1String(", "))));
    q.ExecSQL(vals);
    return names;
}

void NewDatabase::seed(Connection &c, const Options &o)
{
    const QDate today = QDate::currentDate();
    const QString now = QTime::currentTime().toString(QStringLiteral("hh:mm:ss"));
    // The three rows stand or fall together: an exception in any insert leaves before the commit.
    TransactionScope tx(c);
    // Both releases start at the same constant. Later they move apart, as the version register
    // updates RELEASE_SYS only.
    insertRow(c, QStringLiteral("CONFIG"),
              {{QStringLiteral("CODIGO"), 1},
               {QStringLiteral("NOME"), o.companyName},
               {QStringLiteral("FANTASIA"), o.companyName},
               {QStringLiteral("SEGMENTO"), 1},
               {QStringLiteral("PESSOA"), QStringLiteral("J")},
               {QStringLiteral("VERSAO"), QStringLiteral("15")},
               {QStringLiteral("RELEASE_DB"), QString::fromLatin1(Release)},
               {QStringLiteral("RELEASE_SYS"), QString::fromLatin1(Release)}});
    insertRow(c, QStringLiteral("EMPRESA"),
              {{QStringLiteral("EMPRESA"), 1},
               {QStringLiteral("RAZAO"), o.companyName},
               {QStringLiteral("FANTASIA"), o.companyName},
               {QStringLiteral("CNPJ"), QString()},
               {QStringLiteral("ENDERECO"), QString()},
               {QStringLiteral("BAIRRO"), QString()},
               {QStringLiteral("CEP"), QString()},
               {QStringLiteral("CIDADE"), 0},
               {QStringLiteral("CNAE"), 0},
               {QStringLiteral("NATUREZA_JURIDICA"), 0},
               {QStringLiteral("CONTADOR"), 0},
               {QStringLiteral("RESPONSAVEL"), 0},
               {QStringLiteral("ATIVO"), QStringLiteral("S")}});
    // The password is trimmed and upper-cased before hashing, so a sign-in must treat the typed
    // text the same way to match. The account expires 396 days after creation: one made on 1
    // January 2024 lasts until 31 January 2025.
    insertRow(c, QStringLiteral("USUARIO"),
              {{QStringLiteral("EMPRESA"), 1},
               {QStringLiteral("USUARIO"), 1},
               {QStringLiteral("NOME"), o.firstUserName.toUpper()},
               {QStringLiteral("SENHA"), passwords::hash(o.firstUserPassword.trimmed().toUpper())},
               {QStringLiteral("SUPER"), QStringLiteral("S")},
               {QStringLiteral("ATIVO"), QStringLiteral("S")},
               {QStringLiteral("PERMISSAO"), QStringLiteral("AID")},
               {QStringLiteral("CADASTRO"), today},
               {QStringLiteral("EXPIRAR"), today.addDays(396)},
               {QStringLiteral("ALT_SENHA"), today},
               {QStringLiteral("USUARIO_NOME"), QStringLiteral("Instalação")},
               {QStringLiteral("USUARIO_DATA"), today},
               {QStringLiteral("USUARIO_HORA"), now}});
    tx.commit();
}
