/*
 * Decides whether a company may be deleted, and deletes it. The database catalogue yields the
 * tables that carry a company code, each one is probed for a single row, and only when none
 * answers is the row deleted and the transaction committed. The outcome travels in
 * ExclusaoEmpresa: tables found, a database message, or success, and the text function turns the
 * first two into words for the user.
 */
#include "company_removal.h"

#include "core/data/clientdataset.h"
#include "core/data/connection.h"
#include "core/data/query.h"
#include "core/forms/register_form.h"

namespace {

// every user table with a column EMPRESA, read from the database's own
// catalogue, so that a table added later counts as well
QStringList tabelasDaEmpresa(Connection &conexao)
{
    ::Query q(&conexao);
    // The catalogue pads its names with blanks, hence the TRIM. Views are left out because their
    // rows belong to base tables, and EMPRESA itself because its own row would block every
    // removal.
    q.setSQL(QStringLiteral("SELECT TRIM(F.RDB$RELATION_NAME) FROM RDB$RELATION_FIELDS F "
                            "JOIN RDB$RELATIONS R ON R.RDB$RELATION_NAME = F.RDB$RELATION_NAME "
                            "WHERE F.RDB$FIELD_NAME = 'EMPRESA' AND COALESCE(R.RDB$SYSTEM_FLAG, 0) = 0 "
                            "AND R.RDB$VIEW_BLR IS NULL AND F.RDB$RELATION_NAME <> 'EMPRESA' "
                            "ORDER BY F.RDB$RELATION_NAME"));
    q.Open();
    QStringList t;
    for (const Row &r : q.rows())
        t << dbvalue::toString(r.front()).trimmed();
    return t;
}

} // namespace

QStringList TabelasComMovimento(Connection &conexao, int empresa)
{
    QStringList com;
    for (const QString &tabela : tabelasDaEmpresa(conexao)) {
        // the name comes from the catalogue, quoted as an identifier
        QString nome = tabela;
        // A quote inside a quoted identifier is written twice: A"B becomes "A""B" in the
        // statement.
        nome.replace(QLatin1Char('"'), QStringLiteral("\"\""));
        ::Query q(&conexao);
        // A table name cannot be a bound parameter, so it goes into the text, while the code is
        // bound. One row is enough to prove use.
        q.setSQL(QStringLiteral("SELECT FIRST 1 1 FROM \"%1\" WHERE EMPRESA = :EMPRESA").arg(nome));
        q.setParam(QStringLiteral("EMPRESA"), empresa);
        q.Open();
        if (!q.IsEmpty())
            com << tabela;
    }
    return com;
}

ExclusaoEmpresa ExcluirEmpresa(Connection &conexao, ClientDataSet &dados)
{
    ExclusaoEmpresa r;
    if (!dados.Active() || dados.IsEmpty())
        return r;
    // Code and position are read before Delete, after which this row is no longer the current one.
    const int empresa = int(dbvalue::toInt(dados.FieldByName(QStringLiteral("EMPRESA")).Value()));
    const int registro = dados.RecNo();
    // Opened before the check so that check and delete share one transaction; commit is reached
    // only when both have passed.
    TransactionScope tx(conexao);
    r.tabelas = TabelasComMovimento(conexao, empresa);
    if (!r.tabelas.isEmpty())
        return r;
    dados.Delete();
    if (const std::optional<DbError> recusa = AplicarOuDesfazer(dados)) {
        // the row is still there: show it again
        dados.setRecNo(registro);
        r.recusa = recusa->message();
        return r;
    }
    tx.commit();
    r.excluida = true;
    return r;
}

QString TextoRecusaExclusao(const ExclusaoEmpresa &r)
{
    // Tables come first because then the database was never asked to delete. With no tables and no
    // database message, as for a closed or empty dataset, the text is empty.
    if (!r.tabelas.isEmpty())
        return QStringLiteral("Empresa com movimentação não pode ser excluída !\rTabelas: ") +
               r.tabelas.join(QStringLiteral(", ")) +
               QStringLiteral("\rPara deixar de usá-la, marque-a como inativa (Ativa: Não).");
    return r.recusa;
}
