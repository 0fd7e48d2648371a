// The supplier's save time on a database made by the earlier scripts, with
// rows saved before: the column takes a time of day, every old row keeps
// its values and its save date (moved into the date column where that was
// empty), and the column stands where it stood.
#include "core/data/query.h"
#include "core/data/schema.h"

#include "testdb.h"

#include <gtest/gtest.h>

namespace {

const QString kScript = QStringLiteral("44_fornecedor_hora.sql");

TEST(SupplierTimeMigration, OldRowsKeepTheirValuesAndTheColumnTakesATime)
{
    TestDatabase copia;
    std::unique_ptr<Connection> anterior = copia.bancoAnterior(ScriptsSem(kScript));
    Connection &c = *anterior;
    auto exec = [&](const QString &sql) {
        Query q(&c);
        q.setSQL(sql);
        q.ExecSQL();
    };
    auto linhas = [&](const QString &sql) {
        Query q(&c);
        q.setSQL(sql);
        q.Open();
        return q.rows();
    };
    const QString posicao = QStringLiteral("SELECT RDB$FIELD_POSITION FROM RDB$RELATION_FIELDS WHERE "
                                           "RDB$RELATION_NAME = 'FORNECEDOR' AND RDB$FIELD_NAME = 'USUARIO_HORA'");
    const int antes = dbvalue::toInt(linhas(posicao).front().front());
    const QString colunas = QStringLiteral("INSERT INTO FORNECEDOR (EMPRESA, CADASTRO, ENDERECO, BAIRRO, CEP, CIDADE, "
                                           "FORNECEDOR, RAZAO, FANTASIA, USUARIO, USUARIO_DATA, USUARIO_HORA) "
                                           "VALUES (1, '2020-01-02', 'RUA A', 'CENTRO', '80.000-000', 7, ");
    exec(colunas + QStringLiteral("1, 'ACO FORTE LTDA', 'ACO FORTE', 'Ana', '2025-03-04', '2025-03-04')"));
    exec(colunas + QStringLiteral("2, 'MADEIRAS SUL LTDA', 'MADEIRAS SUL', 'Bia', NULL, '2024-11-30')"));
    exec(colunas + QStringLiteral("3, 'VIDROS LTDA', 'VIDROS', NULL, NULL, NULL)"));

    const schema::Atualizacao feito = schema::atualizarEsquema(c, schema::scriptsEmbutidos(), {});
    ASSERT_EQ(feito.aplicados, QStringList{kScript});
    c.clearMetadataCache();

    const auto rows = linhas(QStringLiteral("SELECT FORNECEDOR, RAZAO, FANTASIA, USUARIO, USUARIO_DATA, USUARIO_HORA "
                                            "FROM FORNECEDOR ORDER BY FORNECEDOR"));
    ASSERT_EQ(rows.size(), 3u);
    const struct {
        const char *razao, *usuario;
        QDate data;
    } esperado[] = {{"ACO FORTE LTDA", "Ana", QDate(2025, 3, 4)},
                    {"MADEIRAS SUL LTDA", "Bia", QDate(2024, 11, 30)},
                    {"VIDROS LTDA", "", QDate()}};
    for (size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(esperado[i].razao);
        EXPECT_EQ(dbvalue::toInt(rows[i][0]), int(i) + 1);
        EXPECT_EQ(dbvalue::toString(rows[i][1]).trimmed(), QString::fromLatin1(esperado[i].razao));
        EXPECT_EQ(dbvalue::toString(rows[i][3]).trimmed(), QString::fromLatin1(esperado[i].usuario));
        EXPECT_EQ(rows[i][4].toDate(), esperado[i].data);
        EXPECT_TRUE(dbvalue::isNull(rows[i][5])); // the time was never kept
    }
    EXPECT_EQ(dbvalue::toInt(linhas(posicao).front().front()), antes);

    // a save's time of day is kept now
    exec(QStringLiteral("UPDATE FORNECEDOR SET USUARIO_DATA = '2026-12-16', USUARIO_HORA = '14:35:07' WHERE FORNECEDOR = 3"));
    EXPECT_EQ(linhas(QStringLiteral("SELECT USUARIO_HORA FROM FORNECEDOR WHERE FORNECEDOR = 3")).front().front().toTime(),
              QTime(14, 35, 7));
}

} // namespace
