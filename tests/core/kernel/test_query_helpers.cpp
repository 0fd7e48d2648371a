// The query helpers on the main data module, against a real database.
#include "core/kernel/main_data_module.h"
#include "core/kernel/query_helpers.h"
#include "core/kernel/working_context.h"
#include "core/config/new_database.h"
#include "core/ui/dialogs.h"

#include "main_module_db.h"
#include "testdb.h"

#include <gtest/gtest.h>

namespace {

class QueryHelpers : public ::testing::Test
{
protected:
    TestDatabase db;
    RAVAzorudi dm;
    void SetUp() override
    {
        ConectarModuloPrincipal(db, dm); // through the before-connect handler
        for (int c : {1, 2})
            exec(QStringLiteral("INSERT INTO CIDADE (CIDADE, DESCRICAO, UF, CODIGO_MUNICIPIO) VALUES (%1, 'CIDADE %1', 'PR', 0)").arg(c));
    }
    void exec(const QString &sql)
    {
        Query q(&dm.CONEXAO);
        q.setSQL(sql);
        q.ExecSQL();
    }
};

TEST_F(QueryHelpers, AbrirConsultaAnswersWhetherTheKeyExists)
{
    EXPECT_TRUE(AbrirConsulta(dm.SQL_CIDADE, dm.CIDADE, {2}));
    EXPECT_EQ(dm.CIDADE.RecordCount(), 1);
    EXPECT_EQ(dm.CIDADE.FieldByName(QStringLiteral("DESCRICAO")).AsString(), QStringLiteral("CIDADE 2"));
    EXPECT_TRUE(AbrirConsulta(dm.SQL_CIDADE, dm.CIDADE, {1, QStringLiteral("ignorado")})); // extra values ignored
    EXPECT_EQ(dm.CIDADE.RecordCount(), 1);
    EXPECT_EQ(dm.CIDADE.FieldByName(QStringLiteral("CIDADE")).AsInteger(), 1);
    EXPECT_FALSE(AbrirConsulta(dm.SQL_CIDADE, dm.CIDADE, {99}));
    EXPECT_TRUE(dm.CIDADE.Active());
    EXPECT_TRUE(dm.CIDADE.FieldByName(QStringLiteral("DESCRICAO")).AsString().isEmpty());
    EXPECT_THROW(AbrirConsulta(dm.SQL_PEDIDO, dm.PEDIDO, {1}), DbError); // two parameters, one value

    Query q(&dm.CONEXAO);
    q.setSQL(QStringLiteral("select * from CIDADE where UF = :UF"));
    EXPECT_TRUE(AbrirConsultaSQL(q, {QStringLiteral("PR")}));
    EXPECT_FALSE(AbrirConsultaSQL(q, {QStringLiteral("SC")}));
}

TEST_F(QueryHelpers, EveryRegisterChainOpensOnTheSchema)
{
    for (ClientDataSet *cds : dm.clientDataSets()) {
        Query *src = cds->provider()->DataSet;
        QVariantList nulls;
        for (int i = 0; i < src->ParamCount(); ++i)
            nulls << QVariant();
        EXPECT_NO_THROW(AbrirConsulta(*src, *cds, nulls)) << cds->Name.toStdString();
    }
}

// Every chain writes the one row it read: with two rows that share the code
// (in two companies where the key carries the company, or two codes where it
// does not), editing the first leaves the second as it was.
TEST_F(QueryHelpers, EveryRegisterChainWritesOnlyItsOwnRow)
{
    for (ClientDataSet *cds : dm.clientDataSets()) {
        SCOPED_TRACE(cds->Name.toStdString());
        Query *src = cds->provider()->DataSet;
        const QString table = cds->provider()->resolvedTable();
        const QStringList pk = dm.CONEXAO.primaryKeyOf(table);
        ASSERT_FALSE(pk.isEmpty());
        exec(QStringLiteral("DELETE FROM %1").arg(table));

        // the columns: from the empty dataset
        QVariantList ones;
        for (int i = 0; i < src->ParamCount(); ++i)
            ones << 1;
        AbrirConsulta(*src, *cds, ones);
        const bool porEmpresa = pk.contains(QStringLiteral("EMPRESA"));
        auto row = [&](int outro) {
            QVariantMap v;
            for (int i = 0; i < cds->FieldCount(); ++i) {
                const Field &f = cds->Fields(i);
                if (f.Calculated() || f.def().origin != table)
                    continue;
                const QString col = f.def().column;
                const bool chave = pk.contains(col);
                const bool string = f.DataType() == FieldType::String || f.DataType() == FieldType::Memo;
                if (chave)
                    v[col] = porEmpresa ? (col == QLatin1String("EMPRESA") ? outro : 1) : outro;
                else if (string)
                    v[col] = QString::number(outro); // also a code the chain selects by (ESTADO)
                else if (!f.def().required)
                    continue;
                else if (f.DataType() == FieldType::Date)
                    v[col] = QDate(2026, 1, 1);
                else
                    v[col] = 0;
                if (chave && string)
                    v[col] = QString::number(v[col].toInt());
            }
            return v;
        };
        NewDatabase::insertRow(dm.CONEXAO, table, row(1));
        NewDatabase::insertRow(dm.CONEXAO, table, row(2));

        ASSERT_TRUE(AbrirConsulta(*src, *cds, ones));
        ASSERT_EQ(cds->RecordCount(), 1);
        // a text column, or a number where the table has no text
        QString coluna;
        for (FieldType t : {FieldType::String, FieldType::Integer, FieldType::Memo, FieldType::Decimal})
            for (int i = 0; i < cds->FieldCount() && coluna.isEmpty(); ++i) {
                const Field &f = cds->Fields(i);
                if (!f.Calculated() && f.def().origin == table && f.DataType() == t && !pk.contains(f.def().column))
                    coluna = f.def().column;
            }
        ASSERT_FALSE(coluna.isEmpty());
        cds->Edit();
        cds->FieldByName(coluna).setAsString(QStringLiteral("7"));
        cds->Post();
        EXPECT_EQ(cds->ApplyUpdates(-1), 0);

        Query q(&dm.CONEXAO);
        q.setSQL(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = '7'").arg(table, coluna));
        q.Open();
        EXPECT_EQ(dbvalue::toInt(q.rows()[0][0]), 1) << coluna.toStdString();
        cds->Close();
    }
}

// the message of a refused row waits for the end of the write transaction:
// no window opens while its locks are held
TEST_F(QueryHelpers, ARefusedRowIsToldOnlyAfterTheTransactionEnds)
{
    Dialogs::script({});
    ASSERT_TRUE(AbrirConsulta(dm.SQL_CIDADE, dm.CIDADE, {1}));
    dm.CIDADE.Edit();
    dm.CIDADE.FieldByName(QStringLiteral("DESCRICAO")).setAsString(QStringLiteral("NOVA"));
    dm.CIDADE.Post();
    dm.CONEXAO.StartTransaction();
    exec(QStringLiteral("DELETE FROM CIDADE WHERE CIDADE = 1"));
    EXPECT_EQ(dm.CIDADE.ApplyUpdates(-1), 1);
    EXPECT_TRUE(Dialogs::shown().isEmpty());
    dm.CONEXAO.Rollback();
    ASSERT_EQ(Dialogs::shown().size(), 1);
    EXPECT_TRUE(Dialogs::shown().front().text.contains(QStringLiteral("outro usuário")));
    Dialogs::reset();
}

TEST_F(QueryHelpers, CodesAndGenerators)
{
    EXPECT_EQ(UltimoCodigo(QStringLiteral("cidade"), QStringLiteral("cidade")), 2);
    EXPECT_EQ(UltimoCodigo(QStringLiteral("BANCO"), QStringLiteral("BANCO")), 0); // empty table
    AjustarGerador(QStringLiteral("banco"), QStringLiteral("banco"), QStringLiteral("gen_cidade"));
    auto gen = [&] {
        Query q(&dm.CONEXAO);
        q.setSQL(QStringLiteral("select gen_id(GEN_CIDADE, 0) from rdb$database"));
        q.Open();
        return dbvalue::toInt(q.rows()[0][0]);
    };
    EXPECT_EQ(gen(), 0);
    AjustarGerador(QStringLiteral("cidade"), QStringLiteral("cidade"), QStringLiteral("gen_cidade"));
    EXPECT_EQ(gen(), 2);
    exec(QStringLiteral("DELETE FROM CIDADE"));
    AjustarGerador(QStringLiteral("cidade"), QStringLiteral("cidade"), QStringLiteral("gen_cidade"));
    EXPECT_EQ(gen(), 2); // never moved back

    // names that are not the program's own are refused before any SQL runs
    EXPECT_THROW(AjustarGerador(QStringLiteral("cidade; drop table banco"), QStringLiteral("cidade"), QStringLiteral("gen_cidade")), DbError);
    EXPECT_THROW(AjustarGerador(QStringLiteral("cidade"), QStringLiteral("nao_existe"), QStringLiteral("gen_cidade")), DbError);
    EXPECT_THROW(AjustarGerador(QStringLiteral("cidade"), QStringLiteral("cidade"), QStringLiteral("gen_x\" to 0 --")), DbError);
    EXPECT_THROW(UltimoCodigo(QStringLiteral("rdb$database where 1=0 union select 1 from cidade"), QStringLiteral("x")), DbError);
    ExibirAviso(QString());
}

TEST_F(QueryHelpers, ServerDateAndTime)
{
    EXPECT_EQ(DataServidor(dm.SP_HOST_DATETIME), QDate::currentDate());
    EXPECT_TRUE(HoraServidor(dm.SP_HOST_DATETIME).isValid());
}

} // namespace
