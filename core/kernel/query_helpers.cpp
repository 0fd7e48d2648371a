/*
 * Opens parameterised queries and reads server dates, highest codes and generator values. Table,
 * column and generator names are checked and upper-cased before they are put into SQL text, since
 * identifiers cannot be bound as parameters; values are bound by position. The overloads without a
 * connection use the main data module's and fail when it has not been created.
 */
#include "query_helpers.h"

#include "main_data_module.h"

#include <QRegularExpression>

namespace {

void assign(Query &q, const QVariantList &values)
{
    // Checked before the first parameter is set, so a short list leaves the query's parameters
    // unchanged. With 2 parameters, 3 values pass and the third is ignored.
    if (values.size() < q.ParamCount())
        throw DbError(QStringLiteral("Faltam valores para os parâmetros da consulta (%1 de %2)")
                          .arg(values.size())
                          .arg(q.ParamCount()),
                      DbError::Kind::Usage);
    for (int i = 0; i < q.ParamCount(); ++i)
        q.setParam(i, values.at(i));
}

RAVAzorudi &module()
{
    if (!VIVudorov)
        throw DbError(QStringLiteral("Módulo de dados principal não criado"), DbError::Kind::Usage);
    return *VIVudorov;
}

QString checkedName(const QString &name, const char *what)
{
    // A letter followed by at most 30 more characters, so 31 in all. Double quotes and spaces do
    // not match, which lets the callers put the name between quotes.
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z][A-Za-z0-9_$]{0,30}$"));
    if (!plain.match(name).hasMatch())
        throw DbError(QStringLiteral("Nome de %1 inválido: %2").arg(QLatin1String(what), name), DbError::Kind::Usage);
    // Quoted identifiers are case-sensitive in Firebird, while names created without quotes are
    // stored in upper case.
    return name.toUpper();
}

// the table and column must exist; answers them upper-cased
std::pair<QString, QString> checkedColumn(Connection &c, const QString &tabela, const QString &campo)
{
    const QString t = checkedName(tabela, "tabela");
    const QString f = checkedName(campo, "campo");
    const QStringList cols = c.columnsOf(t);
    if (cols.isEmpty())
        throw DbError(QStringLiteral("Tabela inexistente: %1").arg(tabela), DbError::Kind::Usage);
    if (!cols.contains(f))
        throw DbError(QStringLiteral("Campo inexistente: %1.%2").arg(tabela, campo), DbError::Kind::Usage);
    return {t, f};
}

} // namespace

bool AbrirConsulta(Query &source, ClientDataSet &client, const QVariantList &values)
{
    // Both are closed before the new values are set. The source is not opened here: opening the
    // client fetches the rows through its provider.
    client.Close();
    source.Close();
    assign(source, values);
    client.Open();
    return !client.IsEmpty();
}

bool AbrirConsultaSQL(Query &query, const QVariantList &values)
{
    query.Close();
    assign(query, values);
    query.Open();
    return !query.IsEmpty();
}

QDate DataServidor(StoredProc &proc)
{
    proc.Close();
    proc.ExecProc();
    return dbvalue::toDateTime(proc.ParamByName(QStringLiteral("DATA_ATUAL"))).date();
}

QTime HoraServidor(StoredProc &proc)
{
    proc.Close();
    proc.ExecProc();
    return dbvalue::toTime(proc.ParamByName(QStringLiteral("HORA_ATUAL")));
}

QDateTime DataHoraServidor(StoredProc &proc)
{
    proc.Close();
    proc.ExecProc();
    return QDateTime(dbvalue::toDateTime(proc.ParamByName(QStringLiteral("DATA_ATUAL"))).date(),
                     dbvalue::toTime(proc.ParamByName(QStringLiteral("HORA_ATUAL"))));
}

QDateTime DataHoraServidor(Connection &c)
{
    StoredProc proc(&c);
    proc.StoredProcName = QStringLiteral("SP_DATAHORA");
    return DataHoraServidor(proc);
}

long long UltimoCodigo(Connection &c, const QString &tabela, const QString &campo)
{
    const auto [t, f] = checkedColumn(c, tabela, campo);
    ::Query q(&c);
    // The alias is not quoted, so the server answers it as ULTIMO, the name read below.
    q.setSQL(QStringLiteral("select max(\"%1\") as ultimo from \"%2\"").arg(f, t));
    q.Open();
    return dbvalue::toInt(q.value(QStringLiteral("ULTIMO")));
}

long long UltimoCodigo(const QString &tabela, const QString &campo) { return UltimoCodigo(module().CONEXAO, tabela, campo); }

long long ProximoValorGerador(Connection &c, const QString &gerador)
{
    // Firebird generators work outside transactions, so a number drawn here stays used even when
    // the caller rolls back, leaving a gap.
    const QString g = checkedName(gerador, "gerador");
    ::Query &q = c.prepared(QStringLiteral("select gen_id(\"%1\", 1) as proximo from rdb$database").arg(g));
    q.Open();
    const long long proximo = dbvalue::toInt(q.value(QStringLiteral("PROXIMO")));
    // The prepared query belongs to the connection and not to this function, so it is closed once
    // its value is read.
    q.Close();
    return proximo;
}

long long ValorSeguinteGerador(Connection &c, const QString &gerador)
{
    const QString g = checkedName(gerador, "gerador");
    ::Query q(&c);
    // A step of 0 reads the generator without moving it, so two workstations may be shown the same
    // number.
    q.setSQL(QStringLiteral("select gen_id(\"%1\", 0) + 1 as seguinte from rdb$database").arg(g));
    q.Open();
    return dbvalue::toInt(q.value(QStringLiteral("SEGUINTE")));
}

void AjustarGerador(Connection &c, const QString &tabela, const QString &campo, const QString &gerador)
{
    const QString g = checkedName(gerador, "gerador");
    if (!c.generatorExists(g))
        throw DbError(QStringLiteral("Gerador inexistente: %1").arg(gerador), DbError::Kind::Usage);
    const long long n = UltimoCodigo(c, tabela, campo);
    // A generator is never moved back (codes it handed out may live on
    // elsewhere) and never set: it is raised by the difference in one
    // statement, so a value another workstation takes meanwhile is kept.
    ::Query q(&c);
    // With a highest code of 57, a generator at 40 is raised by 17 to 57; one at 60 gives -3,
    // which maxvalue turns into 0, so it stays at 60.
    q.setSQL(QStringLiteral("select gen_id(\"%1\", maxvalue(0, cast(:ULTIMO as bigint) - gen_id(\"%1\", 0))) "
                            "as atual from rdb$database")
                 .arg(g));
    q.setParam(0, n);
    q.Open();
}

void AjustarGerador(const QString &tabela, const QString &campo, const QString &gerador)
{
    AjustarGerador(module().CONEXAO, tabela, campo, gerador);
}

void ExibirAviso(const QString &) {}
