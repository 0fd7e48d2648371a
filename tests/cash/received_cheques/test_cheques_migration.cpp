// The cheques' update on a database made by the earlier scripts, with old
// rows: cheque codes and lot numbers above their generators, lines left by a
// deleted cash-flow statement, and a statement whose lines must go with it.
#include "core/data/query.h"
#include "core/data/schema.h"
#include "core/kernel/query_helpers.h"

#include "testdb.h"

#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace {

// Must match the embedded script's name exactly, as it both selects the scripts and is compared
// with the list of those applied.
const QString kScript = QStringLiteral("59_cheques_recebidos.sql");

// Gives the scripts that sort before the one under test, plus that one when asked. Later scripts
// are left out in both cases, so they cannot affect the result.
QList<schema::Script> scripts(bool comEste)
{
    QList<schema::Script> r;
    for (const schema::Script &s : schema::scriptsEmbutidos())
        if (schema::ScriptAntes(s.nome, kScript) || (comEste && s.nome == kScript))
            r << s;
    return r;
}

TEST(ChequesMigration, RaisesGeneratorsAndTiesStatementLinesToTheirStatement)
{
    TestDatabase copia;
    Connection::Params p = copia.params();
    // Only the path inside the connection string is replaced, so the rest of the string stays, and
    // the old-style database is created beside the copy.
    p.database.replace(copia.path(), QFileInfo(copia.path()).dir().filePath(QStringLiteral("anterior.fdb")));
    Connection::CreateDatabase(p);
    Connection c;
    c.params() = p;
    c.Open();
    schema::atualizarEsquema(c, scripts(false), {});
    // The tables have just been created through this connection, so metadata cached before that
    // would be stale.
    c.clearMetadataCache();
    auto exec = [&](const QString &sql) {
        Query q(&c);
        q.setSQL(sql);
        q.ExecSQL();
    };
    // Reads the first cell without checking for rows, which holds because COUNT(*) always returns
    // one.
    auto contar = [&](const QString &sql) {
        Query q(&c);
        q.setSQL(sql);
        q.Open();
        return dbvalue::toInt(q.rows().at(0).at(0));
    };
    // Code 40 is written directly, without drawing from the generator, which therefore stays
    // behind the data.
    exec(QStringLiteral("INSERT INTO CHEQUE (EMPRESA, CODIGO, CHEQUE, BANCO, AGENCIA, CONTA, CLIENTE, TITULAR, "
                        "EMISSAO, VALOR, VENCIMENTO, LACTO_USUARIO, LACTO_TERMINAL, LACTO_DATA, LACTO_HORA) VALUES "
                        "(1, 40, '1', 1, '1', '1', 1, 'X', '2025-01-01', 1, '2025-01-01', 'A', 'B', '2025-01-01', "
                        "'10:00:00')"));
    // The highest lot, 12, belongs to company 2: the generator is shared, so it has to pass the
    // highest number of all companies.
    for (const char *lote : {"(1, 3", "(2, 12"})
        exec(QStringLiteral("INSERT INTO LOTE_CHEQUE (EMPRESA, LOTE, EMISSAO, HISTORICO, SITUACAO, LCT_USUARIO, "
                            "LCT_TERMINAL, LCT_DATA, LCT_HORA) VALUES ") +
             QString::fromLatin1(lote) + QStringLiteral(", '2025-01-01', 'H', 'N', 'A', 'B', '2025-01-01', '10:00:00')"));
    exec(QStringLiteral("INSERT INTO DRE_CAIXA (EMPRESA, DRE, TITULO, FECHAMENTO, OPERACAO) VALUES (1, 1, 'T', '0', 'S')"));
    for (const char *linha : {"(1, 1, 1", "(1, 1, 2", "(1, 2, 1", "(2, 1, 1"}) // the last two have no statement
        exec(QStringLiteral("INSERT INTO DRE_CAIXA_COMANDO (EMPRESA, DRE, INDICE, TITULO, COMANDO) VALUES ") +
             QString::fromLatin1(linha) + QStringLiteral(", 'L', '10')"));

    // The full list is offered again, but only the new script runs, since the earlier ones are
    // already applied.
    const schema::Atualizacao feito = schema::atualizarEsquema(c, scripts(true), {});
    ASSERT_EQ(feito.aplicados, QStringList{kScript});
    c.clearMetadataCache();

    // The next value is one above the highest in use: 40 gives 41, and lot 12 gives 13.
    EXPECT_EQ(ProximoValorGerador(c, QStringLiteral("GEN_CHEQUE")), 41);
    EXPECT_EQ(ProximoValorGerador(c, QStringLiteral("GEN_LOTE_CHEQUE")), 13);
    // Of the four lines inserted, the two without a statement are gone and the two of statement 1
    // remain.
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM DRE_CAIXA_COMANDO")), 2);
    // Only the statement is deleted here; its lines have to go by the database's own rule.
    exec(QStringLiteral("DELETE FROM DRE_CAIXA WHERE EMPRESA = 1 AND DRE = 1"));
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM DRE_CAIXA_COMANDO")), 0);
    c.Close();
}

} // namespace
