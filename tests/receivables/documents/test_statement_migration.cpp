// The statement's update on a database made by the earlier scripts with
// companies in it: each old company gets the returned cheques' daily rate
// of 0,3 %, a company added later gets it too, and a rate set stays.
#include "core/data/query.h"
#include "core/data/schema.h"

#include "testdb.h"

#include <gtest/gtest.h>

namespace {

const QString kScript = QStringLiteral("64_extrato_cheques.sql");

TEST(StatementMigration, OldAndNewCompaniesGetTheReturnedChequeRate)
{
    TestDatabase copia;
    std::unique_ptr<Connection> anterior = copia.bancoAnterior(ScriptsAnteriores(kScript, false));
    Connection &c = *anterior;
    auto exec = [&](const QString &sql) {
        Query q(&c);
        q.setSQL(sql);
        q.ExecSQL();
    };
    const QString empresa = QStringLiteral(
        "UPDATE OR INSERT INTO EMPRESA (EMPRESA, CONTADOR, RESPONSAVEL, CNAE, CIDADE, FANTASIA, RAZAO, CNPJ, ENDERECO, "
        "BAIRRO, CEP, NATUREZA_JURIDICA) VALUES (%1, 0, 0, 0, 0, 'E%1', 'E%1', '11.222.333/0001-81', 'R', 'B', '1', 0) "
        "MATCHING (EMPRESA)");
    exec(empresa.arg(1));
    exec(empresa.arg(2));

    const schema::Atualizacao feito = schema::atualizarEsquema(c, ScriptsAnteriores(kScript, true), {});
    ASSERT_EQ(feito.aplicados, QStringList{kScript});
    c.clearMetadataCache();
    exec(empresa.arg(3));
    exec(QStringLiteral("UPDATE EMPRESA SET JURO_CHEQUE_DEVOLVIDO = 0.5 WHERE EMPRESA = 2"));
    Query q(&c);
    q.setSQL(QStringLiteral("SELECT EMPRESA, JURO_CHEQUE_DEVOLVIDO FROM EMPRESA ORDER BY EMPRESA"));
    q.Open();
    ASSERT_EQ(q.RecordCount(), 3);
    const char *esperado[] = {"0.3", "0.5", "0.3"};
    for (int r = 0; r < 3; ++r)
        EXPECT_EQ(dbvalue::toDecimal(q.value(QStringLiteral("JURO_CHEQUE_DEVOLVIDO"), r)),
                  Decimal::fromString(QString::fromLatin1(esperado[r])))
            << r;
}

} // namespace
