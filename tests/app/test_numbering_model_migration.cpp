// A database whose numbering row an earlier first run gave the NF-e's layout
// number (55) instead of the model register's code: the update gives it, and
// the invoices not yet authorised, the NF-e model's code; an authorised
// invoice, a database where 55 is a model's code and another company's right
// row stay as they were.
#include "core/data/query.h"
#include "core/data/schema.h"

#include "migration_scripts.h"
#include "testdb.h"

#include <gtest/gtest.h>

namespace {

const QString kScript = QStringLiteral("79_modelo_da_numeracao.sql");

void exec(Connection &c, const QString &sql)
{
    Query q(&c);
    q.setSQL(sql);
    q.ExecSQL();
}

int inteiro(Connection &c, const QString &sql)
{
    Query q(&c);
    q.setSQL(sql);
    q.Open();
    return q.rows().front().front().toInt();
}

void notaSaida(Connection &c, int numero, const char *protocolo)
{
    exec(c, QStringLiteral("INSERT INTO NF_SAIDA (EMPRESA, NUMERO, TRANSACAO, NF, SITUACAO_DOCUMENTO, MODELO, EMISSAO, "
                           "ROMANEIO, CLIENTE, FORMAPGTO, TRANSPORTADOR, FRETE_TIPO, LACTO_USUARIO, LACTO_TERMINAL, "
                           "LACTO_DATA, LACTO_HORA, PROTOCOLO) VALUES (1, %1, 1, %1, 0, 55, '2026-12-01', 0, 1, 1, 1, "
                           "'0', 'U', 'T', '2026-12-01', '10:00:00', %2)")
                .arg(numero)
                .arg(protocolo ? QStringLiteral("'%1'").arg(QLatin1String(protocolo)) : QStringLiteral("NULL")));
}

TEST(NumberingModelMigration, TheNumberingRowAndUnsentInvoicesTakeTheNFeModelsCode)
{
    TestDatabase copia;
    const auto anterior = copia.bancoAnterior(ScriptsAte(kScript, false));
    Connection &c = *anterior;
    exec(c, QStringLiteral("DELETE FROM MODELO"));
    exec(c, QStringLiteral("INSERT INTO MODELO (CODIGO, MODELO, DESCRICAO) VALUES (1, '01', 'NOTA FISCAL')"));
    exec(c, QStringLiteral("INSERT INTO MODELO (CODIGO, MODELO, DESCRICAO) VALUES (36, '55', 'NOTA FISCAL ELETRONICA')"));
    exec(c, QStringLiteral("DELETE FROM NF"));
    exec(c, QStringLiteral("INSERT INTO NF (EMPRESA, MODELO, SERIE, NUMERO) VALUES (1, 55, '1', 1)"));
    exec(c, QStringLiteral("INSERT INTO NF (EMPRESA, MODELO, SERIE, NUMERO) VALUES (2, 1, '1', 1)"));
    notaSaida(c, 1, nullptr);
    notaSaida(c, 2, "135260000000001");

    const schema::Atualizacao feito = schema::atualizarEsquema(c, ScriptsAte(kScript, true), {});
    ASSERT_EQ(feito.aplicados, QStringList{kScript});

    EXPECT_EQ(inteiro(c, QStringLiteral("SELECT MODELO FROM NF WHERE EMPRESA = 1")), 36);
    EXPECT_EQ(inteiro(c, QStringLiteral("SELECT MODELO FROM NF WHERE EMPRESA = 2")), 1);
    EXPECT_EQ(inteiro(c, QStringLiteral("SELECT MODELO FROM NF_SAIDA WHERE EMPRESA = 1 AND NUMERO = 1")), 36);
    EXPECT_EQ(inteiro(c, QStringLiteral("SELECT MODELO FROM NF_SAIDA WHERE EMPRESA = 1 AND NUMERO = 2")), 55);
}

TEST(NumberingModelMigration, WhereFiftyFiveIsAModelsCodeNothingChanges)
{
    TestDatabase copia;
    const auto anterior = copia.bancoAnterior(ScriptsAte(kScript, false));
    Connection &c = *anterior;
    exec(c, QStringLiteral("DELETE FROM MODELO"));
    exec(c, QStringLiteral("INSERT INTO MODELO (CODIGO, MODELO, DESCRICAO) VALUES (55, '55', 'NOTA FISCAL ELETRONICA')"));
    exec(c, QStringLiteral("DELETE FROM NF"));
    exec(c, QStringLiteral("INSERT INTO NF (EMPRESA, MODELO, SERIE, NUMERO) VALUES (1, 55, '1', 1)"));

    schema::atualizarEsquema(c, ScriptsAte(kScript, true), {});
    EXPECT_EQ(inteiro(c, QStringLiteral("SELECT MODELO FROM NF WHERE EMPRESA = 1")), 55);
}

} // namespace
