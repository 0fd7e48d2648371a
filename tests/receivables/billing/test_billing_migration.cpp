// The billing script on a database made by the earlier scripts, with a
// company and cards saved before: the company takes the values the billing
// always used, the card sequence starts past the highest card kept, and the
// month's marks refuse a customer billed twice for a month.
#include "core/data/dberror.h"
#include "core/data/query.h"
#include "core/data/schema.h"

#include "testdb.h"

#include <gtest/gtest.h>

namespace {

// Builds a database from the scripts other than this one, fills it by plain SQL, runs the schema
// update and reads the results back by SQL. The test has to keep that order: the rows must exist
// before the update, or there would be nothing old for the script to convert.
const QString kScript = QStringLiteral("65_cobranca_mensal.sql");

TEST(BillingMigration, OldCompanyAndCardsTakeTheBillingDefaults)
{
    // Declared before the connection, so it is destroyed after it.
    TestDatabase copia;
    std::unique_ptr<Connection> anterior = copia.bancoAnterior(ScriptsSem(kScript));
    Connection &c = *anterior;
    auto exec = [&](const QString &sql) {
        Query q(&c);
        q.setSQL(sql);
        q.ExecSQL();
    };
    // Takes the first column of the first row, so the SELECT must return a row. The value is
    // copied out before the query is destroyed.
    auto valor = [&](const QString &sql) {
        Query q(&c);
        q.setSQL(sql);
        q.Open();
        return q.rows().front().front();
    };
    exec(QStringLiteral("INSERT INTO CIDADE (CIDADE, DESCRICAO, UF, CODIGO_MUNICIPIO) VALUES (7, 'CURITIBA', 'PR', 1)"));
    // Names no COBRANCA_ column, so the values read later can only come from the update. MATCHING
    // overwrites a company 3 already there instead of failing on its key.
    exec(QStringLiteral("UPDATE OR INSERT INTO EMPRESA (EMPRESA, CONTADOR, RESPONSAVEL, CNAE, CIDADE, FANTASIA, RAZAO, "
                        "CNPJ, ENDERECO, BAIRRO, CEP, NATUREZA_JURIDICA) VALUES (3, 0, 0, 0, 7, 'ANTIGA', "
                        "'ANTIGA LTDA', '11.222.333/0001-81', 'RUA A', 'CENTRO', '80.000-000', 0) MATCHING (EMPRESA)"));
    // The gap between 4 and 12 tells the highest number from the count: a sequence set by counting
    // would give 3, not 13.
    for (int ficha : {4, 12})
        exec(QStringLiteral("INSERT INTO FICHA (EMPRESA, FICHA, SITUACAO, CLIENTE, DESCRICAO, LCTO_USUARIO, "
                            "LCTO_TERMINAL, LCTO_DATA, LCTO_HORA) VALUES (3, %1, 'N', 1, 'FICHA', 'Ana', 'X', "
                            "'2025-01-02', '10:00:00')")
                 .arg(ficha));

    const schema::Atualizacao feito = schema::atualizarEsquema(c, schema::scriptsEmbutidos(), {});
    ASSERT_EQ(feito.aplicados, QStringList{kScript});
    // The connection was in use before the script altered the tables, so cached metadata is
    // dropped before the new columns are read.
    c.clearMetadataCache();

    const struct {
        const char *coluna;
        const char *esperado;
    } casos[] = {{"COBRANCA_TRANSACAO", "1"},       {"COBRANCA_CFOP", "5949"},  {"COBRANCA_CFOP_OS", "5933"},
                 {"COBRANCA_ISS", "5"},             {"COBRANCA_SERVICO", "1"},  {"COBRANCA_CODIGO_BOLETO", "3"},
                 {"COBRANCA_JURO_DIARIO", "0.23"}, {"COBRANCA_OS_TECNICO", "1"}};
    for (const auto &k : casos) {
        SCOPED_TRACE(k.coluna);
        const QVariant v =
            valor(QStringLiteral("SELECT %1 FROM EMPRESA WHERE EMPRESA = 3").arg(QString::fromLatin1(k.coluna)));
        EXPECT_EQ(dbvalue::toDecimal(v), Decimal::fromString(QString::fromLatin1(k.esperado)));
    }
    // GEN_ID with step 1 advances the sequence and returns the new value: 12 becomes 13.
    EXPECT_EQ(dbvalue::toInt(valor(QStringLiteral("SELECT GEN_ID(GEN_FICHA, 1) FROM RDB$DATABASE"))), 13);
    EXPECT_EQ(dbvalue::toString(valor(QStringLiteral("SELECT DESCRICAO FROM FICHA WHERE FICHA = 12"))).trimmed(),
              QStringLiteral("FICHA"));

    // Only the document varies. Marks 1 and 2 share company, customer, month and stage, so the
    // refusal shows that a different document does not make a second mark acceptable.
    const QString marca = QStringLiteral("INSERT INTO COBRANCA_MENSAL (EMPRESA, CLIENTE, COMPETENCIA, ETAPA, DOCUMENTO) "
                                         "VALUES (3, 1, '2026-12-01', 'F', %1)");
    exec(marca.arg(1));
    try {
        exec(marca.arg(2));
        ADD_FAILURE() << "a second mark for the month was taken";
    } catch (const DbError &e) {
        EXPECT_EQ(e.kind(), DbError::Kind::UniqueKey);
    }
}

} // namespace
