// The indexes that repeated another one go from a database made by the
// earlier scripts with cash rows and instalments in it: the update goes
// through, the rows stay, and the searches the dropped indexes served still
// find them on the indexes that remain.
#include "core/data/query.h"
#include "core/data/schema.h"

#include "testdb.h"

#include <gtest/gtest.h>

namespace {

// Serves twice: as the name left out of the list that builds the old database, and as the one
// entry expected in the list of applied scripts.
const QString kScript = QStringLiteral("66_indices_redundantes.sql");

// Returns the first column of the first row, so the SQL must yield at least one row. The calls
// here pass SELECT COUNT(*) without grouping, which gives one row even when nothing matches.
QVariant valor(Connection &c, const QString &sql)
{
    Query q(&c);
    q.setSQL(sql);
    q.Open();
    return q.rows().front().front();
}

void exec(Connection &c, const QString &sql)
{
    Query q(&c);
    q.setSQL(sql);
    q.ExecSQL();
}

TEST(RedundantIndexesMigration, DroppedOverOldRowsAndTheSearchesStillRun)
{
    // The script is left out by name, not by position, so any scripts that sort after it are
    // already in the old database and the later update has just this one to apply.
    QList<schema::Script> todos = schema::scriptsEmbutidos(), semEste;
    for (const schema::Script &s : todos)
        if (s.nome != kScript)
            semEste << s;
    TestDatabase copia;
    // Declared after copia, so the connection is destroyed before the test database it came from.
    std::unique_ptr<Connection> anterior = copia.bancoAnterior(semEste);
    Connection &c = *anterior;
    // Companies alternate and accounts split in halves: n = 1 to 4 gives companies 2, 1, 2, 1 and
    // accounts 7, 7, 8, 8.
    for (int n = 1; n <= 4; ++n) {
        exec(c, QStringLiteral("INSERT INTO CAIXA (NUMERO, EMPRESA, DATA, CONTA_CORRENTE, PLANO_CONTAS, HISTORICO, "
                               "TIPO, CREDITO, DEBITO, CONCILIADO, LACTO_USUARIO, LACTO_TERMINAL, LACTO_DATA, "
                               "LACTO_HORA) VALUES (%1, %2, '2020-02-03', %3, 31, 'ANTIGO', 'D', 0, 10, 'S', 'U', "
                               "'T', '2020-02-03', '10:00:00')")
                    .arg(n)
                    .arg(n % 2 + 1)
                    .arg(n < 3 ? 7 : 8));
        // %1 appears twice and both places take n, as invoice and as instalment number; titles run
        // 50, 50, 50, 51.
        exec(c, QStringLiteral("INSERT INTO RECEBER_PARCELA (FATURA, RECEBER, PARCELA, VALOR, VENCIMENTO, DIAS, "
                               "VALOR_RECEBIDO, BANCO) VALUES (%1, %2, %1, 100, '2020-03-03', 30, 0, 0)")
                    .arg(n)
                    .arg(n < 4 ? 50 : 51));
    }
    exec(c, QStringLiteral("INSERT INTO RECEBER_BAIXA (NUMERO, EMPRESA, FATURA, VALOR_RECEBIDO, DATA_RECEBIMENTO, "
                           "CONTA_CORRENTE, PLANO_CONTAS, ESPECIE, LACTO_USUARIO, LACTO_TERMINAL, LACTO_DATA, "
                           "LACTO_HORA) VALUES (9, 2, 1, 100, '2020-03-03', 7, 31, 1, 'U', 'T', '2020-03-03', "
                           "'10:00:00')"));

    // The full list goes in, yet only the script not yet applied may be reported. The assert stops
    // the test here otherwise, since the index counts below depend on it.
    const schema::Atualizacao feito = schema::atualizarEsquema(c, todos, {});
    ASSERT_EQ(feito.aplicados, QStringList{kScript});
    c.clearMetadataCache();

    EXPECT_EQ(valor(c, QStringLiteral("SELECT COUNT(*) FROM RDB$INDICES WHERE RDB$INDEX_NAME IN ("
                                      "'IDX_USO_CAIXA_PLANO', 'IDX_USO_CAIXA_CONTA', 'IDX_RECEBER_PARCELA_TITULO', "
                                      "'IDX_RECEBER_BAIXA_EMPRESA', 'IDX_PAGAR_BAIXA_EMPRESA')"))
                  .toInt(),
              0);
    // what holds each search now
    EXPECT_EQ(valor(c, QStringLiteral("SELECT COUNT(*) FROM RDB$INDICES WHERE RDB$INDEX_NAME IN ("
                                      "'IDX_CAIXA_PLANO_DATA', 'IDX_CAIXA_CONTA_DATA', 'IDX_RECEBER_PARCELA_RECEBER', "
                                      "'PK_RECEBER_BAIXA', 'PK_PAGAR_BAIXA')"))
                  .toInt(),
              5);
    // Expected counts follow from the rows above: company 2 has n = 1 and 3, account 8 has n = 3
    // and 4, and receipt 9 exists for company 2 only, hence the final 0.
    const struct {
        const char *sql;
        int linhas;
    } buscas[] = {
        {"SELECT COUNT(*) FROM CAIXA WHERE EMPRESA = 2 AND PLANO_CONTAS = 31", 2},
        {"SELECT COUNT(*) FROM CAIXA WHERE CONTA_CORRENTE = 7", 2},
        {"SELECT COUNT(*) FROM CAIXA WHERE CONTA_CORRENTE = 8 AND DATA = '2020-02-03'", 2},
        {"SELECT COUNT(*) FROM RECEBER_PARCELA WHERE RECEBER = 50", 3},
        {"SELECT COUNT(*) FROM RECEBER_PARCELA WHERE RECEBER = 51", 1},
        {"SELECT COUNT(*) FROM RECEBER_BAIXA WHERE EMPRESA = 2 AND NUMERO = 9", 1},
        {"SELECT COUNT(*) FROM RECEBER_BAIXA WHERE EMPRESA = 1 AND NUMERO = 9", 0},
    };
    for (const auto &b : buscas)
        EXPECT_EQ(valor(c, QString::fromLatin1(b.sql)).toInt(), b.linhas) << b.sql;
}

} // namespace
