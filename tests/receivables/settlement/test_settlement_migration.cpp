// The settlements' postings table on a database made by the earlier scripts,
// with a settlement written before it: the update goes in, and the old
// settlement is still reversed (its instalment lowered, its row deleted);
// the cash row it posted, recorded nowhere, stays where it is.
#include "receivables/reversal_module.h"

#include "core/data/query.h"
#include "core/data/schema.h"

#include "testdb.h"

#include <gtest/gtest.h>

namespace
{

// Proves that a settlement written before this script ran can still be reversed after it. The
// scripts are split at this name: the earlier ones build the database, plain SQL puts one
// settlement in, the update follows, and then the reversal runs. The rows must go in before the
// update, or they would not stand for old data.
const QString kScript = QStringLiteral("52_receber_baixa_lancamentos.sql");

QList<schema::Script> scripts(bool comEste)
{
    // Names are compared as text, so the number in front sets the order. Scripts that sort after
    // kScript are left out in both cases, which keeps the update down to this one script.
    QList<schema::Script> r;
    for (const schema::Script &s : schema::scriptsEmbutidos())
        if (s.nome < kScript || (comEste && s.nome == kScript))
            r << s;
    return r;
}

TEST(SettlementMigration, AnOldSettlementIsReversedAfterTheUpdate)
{
    TestDatabase copia;
    std::unique_ptr<Connection> anterior = copia.bancoAnterior(scripts(false));
    Connection &c = *anterior;
    auto exec = [&](const char *sql) {
        Query q(&c);
        q.setSQL(QString::fromLatin1(sql));
        q.ExecSQL();
    };
    // A query that finds no row gives an empty text, so a missing row cannot pass for a "0".
    auto valor = [&](const char *sql) {
        Query q(&c);
        q.setSQL(QString::fromLatin1(sql));
        q.Open();
        return q.IsEmpty() ? QString() : dbvalue::toString(q.rows()[0][0]).trimmed();
    };
    exec("INSERT INTO RECEBER (RECEBER, EMPRESA, CLIENTE, TITULO, EMISSAO, TOTAL, PLANO, ESPECIE, PLANO_CONTAS) "
         "VALUES (1, 1, 10, 'DOC', '2026-11-01', 500, 1, 1, 100)");
    // The 200 received here is the amount of settlement 7 below, so reversing it must bring the
    // instalment to exactly 0.
    exec("INSERT INTO RECEBER_PARCELA (FATURA, RECEBER, PARCELA, VALOR, VENCIMENTO, DIAS, VALOR_RECEBIDO, BANCO) "
         "VALUES (1, 1, 1, 500, '2026-12-01', 30, 200, 0)");
    exec("INSERT INTO RECEBER_BAIXA (NUMERO, EMPRESA, FATURA, VALOR_RECEBIDO, DATA_RECEBIMENTO, CONTA_CORRENTE, "
         "PLANO_CONTAS, ESPECIE, LACTO_USUARIO, LACTO_TERMINAL, LACTO_DATA, LACTO_HORA) VALUES (7, 1, 1, 200, "
         "'2026-12-05', 1, 100, 1, 'Ana', 'Caixa01', '2026-12-05', '10:00:00')");
    exec("INSERT INTO CAIXA (NUMERO, EMPRESA, DATA, CONTA_CORRENTE, PLANO_CONTAS, HISTORICO, TIPO, CREDITO, DEBITO, "
         "CONCILIADO, LACTO_USUARIO, LACTO_TERMINAL, LACTO_DATA, LACTO_HORA) VALUES (1, 1, '2026-12-05', 1, 100, "
         "'RECBTO', 'C', 200, 0, 'S', 'Ana', 'Caixa01', '2026-12-05', '10:00:00')");

    const schema::Atualizacao feito = schema::atualizarEsquema(c, scripts(true), {});
    ASSERT_EQ(feito.aplicados, QStringList{kScript});
    c.clearMetadataCache();

    // Read before the reversal, because the row is gone after it.
    EXPECT_EQ(LerBaixaEstorno(c, 1, 7).valorRecebido, Decimal(200));
    ASSERT_TRUE(EstornarBaixa(c, 1, 7));
    EXPECT_EQ(valor("SELECT VALOR_RECEBIDO FROM RECEBER_PARCELA WHERE FATURA = 1"), QStringLiteral("0.000000"));
    EXPECT_EQ(valor("SELECT COUNT(*) FROM RECEBER_BAIXA"), QStringLiteral("0"));
    EXPECT_EQ(valor("SELECT COUNT(*) FROM CAIXA"), QStringLiteral("1"));
}

} // namespace
