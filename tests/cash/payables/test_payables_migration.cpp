// The payments' postings table on a database made by the earlier scripts,
// with a payment written before it: the update goes in, the old payment is
// still listed and reversed (its instalment lowered, its row deleted); the
// cash row it posted, recorded nowhere, stays where it is.
#include "cash/payables/reversal_module.h"

#include "core/data/query.h"
#include "core/data/schema.h"

#include "testdb.h"

#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace
{

// Doubles as the cut-off between the old schema and the new one, and as the name expected in the
// list of scripts applied.
const QString kScript = QStringLiteral("54_pagar_baixa_lancamentos.sql");

// Picks scripts by comparing names as text, which follows their order as long as the number in
// front keeps two digits. Scripts after this one are left out in both cases, so later changes
// cannot affect the test.
QList<schema::Script> scripts(bool comEste)
{
    QList<schema::Script> r;
    for (const schema::Script &s : schema::scriptsEmbutidos())
        if (s.nome < kScript || (comEste && s.nome == kScript))
            r << s;
    return r;
}

TEST(PayablesMigration, AnOldPaymentIsReversedAfterTheUpdate)
{
    TestDatabase copia;
    Connection::Params p = copia.params();
    // Only the file's path is replaced within the connection string; the new database lies beside
    // the test copy and starts empty.
    p.database.replace(copia.path(), QFileInfo(copia.path()).dir().filePath(QStringLiteral("anterior.fdb")));
    Connection::CreateDatabase(p);
    Connection c;
    c.params() = p;
    c.Open();
    schema::atualizarEsquema(c, scripts(false), {});
    // Tables were just created, so anything cached about them before is dropped; the same is done
    // after the update.
    c.clearMetadataCache();
    auto exec = [&](const char *sql) {
        Query q(&c);
        q.setSQL(QString::fromLatin1(sql));
        q.ExecSQL();
    };
    auto valor = [&](const char *sql) {
        Query q(&c);
        q.setSQL(QString::fromLatin1(sql));
        q.Open();
        return q.IsEmpty() ? QString() : dbvalue::toString(q.rows()[0][0]).trimmed();
    };
    exec("INSERT INTO PAGAR (PAGAR, EMPRESA, FORNECEDOR, TITULO, PARCELAS, EMISSAO, TOTAL, PLANO, ESPECIE, "
         "CENTROCUSTO, PLANO_CONTAS) VALUES (1, 1, 20, 'NF1', 1, '2024-04-10', 500, 1, 1, 1, 710)");
    exec("INSERT INTO PAGAR_PARCELA (FATURA, PAGAR, PARCELA, VALOR, VENCIMENTO, DIAS, VALOR_PAGO, BANCO) "
         "VALUES (1, 1, 1, 500, '2024-05-10', 30, 200, 0)");
    // Written before the postings table exists, so nothing links this payment to the cash row
    // inserted next.
    exec("INSERT INTO PAGAR_BAIXA (NUMERO, EMPRESA, FATURA, VALOR_PAGO, DATA_PAGAMENTO, CONTA_CORRENTE, "
         "PLANO_CONTAS, ESPECIE, LACTO_USUARIO, LACTO_TERMINAL, LACTO_DATA, LACTO_HORA) VALUES (7, 1, 1, 200, "
         "'2024-05-12', 1, 710, 1, 'Ana', 'Caixa01', '2024-05-12', '10:00:00')");
    exec("INSERT INTO CAIXA (NUMERO, EMPRESA, DATA, CONTA_CORRENTE, PLANO_CONTAS, HISTORICO, TIPO, CREDITO, DEBITO, "
         "CONCILIADO, LACTO_USUARIO, LACTO_TERMINAL, LACTO_DATA, LACTO_HORA) VALUES (1, 1, '2024-05-12', 1, 710, "
         "'PAGTO', 'D', 0, 200, 'S', 'Ana', 'Caixa01', '2024-05-12', '10:00:00')");

    const schema::Atualizacao feito = schema::atualizarEsquema(c, scripts(true), {});
    // Exactly one name: the scripts applied earlier are not run a second time.
    ASSERT_EQ(feito.aplicados, QStringList{kScript});
    c.clearMetadataCache();

    EXPECT_EQ(LerBaixaPagarEstorno(c, 1, 7).valorPago, Decimal(200));
    ASSERT_TRUE(EstornarBaixaPagar(c, 1, 7));
    // 200 paid less the 200 reversed. The text shows the column's six decimals.
    EXPECT_EQ(valor("SELECT VALOR_PAGO FROM PAGAR_PARCELA WHERE FATURA = 1"), QStringLiteral("0.000000"));
    EXPECT_EQ(valor("SELECT COUNT(*) FROM PAGAR_BAIXA"), QStringLiteral("0"));
    EXPECT_EQ(valor("SELECT COUNT(*) FROM CAIXA"), QStringLiteral("1"));
}

} // namespace
