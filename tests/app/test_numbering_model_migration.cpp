// A database whose numbering row an earlier first run gave the NF-e's layout
// number (55) instead of the model register's code: the update gives it, and
// the invoices not yet authorised, the NF-e model's code; an authorised
// invoice, a database where 55 is a model's code and another company's right
// row stay as they were. A loaded model register receives the NFC-e, CT-e
// and MDF-e models without losing a code or a model it already holds.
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

TEST(NumberingModelMigration, TheElectronicModelsJoinALoadedRegister)
{
    const QString script = QStringLiteral("93_modelos_eletronicos.sql");
    TestDatabase copia;
    const auto anterior = copia.bancoAnterior(ScriptsAte(script, false));
    Connection &c = *anterior;
    exec(c, QStringLiteral("DELETE FROM MODELO"));
    exec(c, QStringLiteral("INSERT INTO MODELO (CODIGO, MODELO, DESCRICAO) VALUES (36, '55', 'NOTA FISCAL ELETRONICA')"));
    // this installation keeps the CT-e under a code of its own
    exec(c, QStringLiteral("INSERT INTO MODELO (CODIGO, MODELO, DESCRICAO) VALUES (12, '57', 'CT-E')"));
    schema::atualizarEsquema(c, ScriptsAte(script, true), {});
    EXPECT_EQ(inteiro(c, QStringLiteral("SELECT CODIGO FROM MODELO WHERE MODELO = '65'")), 40);
    EXPECT_EQ(inteiro(c, QStringLiteral("SELECT CODIGO FROM MODELO WHERE MODELO = '58'")), 48);
    EXPECT_EQ(inteiro(c, QStringLiteral("SELECT COUNT(*) FROM MODELO WHERE MODELO = '57'")), 1);
    EXPECT_EQ(inteiro(c, QStringLiteral("SELECT COUNT(*) FROM MODELO")), 4);

    // an empty register is the first run's to fill
    TestDatabase vazia;
    const auto outra = vazia.bancoAnterior(ScriptsAte(script, false));
    exec(*outra, QStringLiteral("DELETE FROM MODELO"));
    schema::atualizarEsquema(*outra, ScriptsAte(script, true), {});
    EXPECT_EQ(inteiro(*outra, QStringLiteral("SELECT COUNT(*) FROM MODELO")), 0);
}

} // namespace
