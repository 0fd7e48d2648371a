// The query helpers on the main data module, against a real database.
#include "core/kernel/main_data_module.h"
#include "core/kernel/query_helpers.h"
#include "core/kernel/working_context.h"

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
        ResetWorkingContext();
        ServidorBanco = db.address();
        UsuarioBanco = db.params().user;
        SenhaBanco = db.params().password;
        VIVudorov = &dm;
        dm.CONEXAO.Open(); // through the before-connect handler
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
