// The scripts that mend reference rows of an existing database, run on a
// database made by the scripts before them and holding the rows the first
// versions wrote: the chart of accounts with the old marks, a company state
// that nothing wrote, and the Simples Nacional bands of 2012.
#include "core/data/query.h"
#include "core/data/schema.h"
#include "core/refdata/reference_files.h"
#include "core/refdata/reference_loader.h"
#include "core/refdata/simples_rate.h"

#include "tests/support/testdb.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace {

// the scripts a database had before the mending ones
const QString kPrimeiroScriptNovo = QStringLiteral("45");

class MigracaoReferencias : public ::testing::Test
{
protected:
    // one database of the earlier scripts for the whole suite, copied by each test
    static void SetUpTestSuite()
    {
        TestDatabase pasta;
        Connection::Params p = pasta.params();
        modelo_ = QDir(QDir::tempPath()).filePath(QStringLiteral("erp-anterior-%1.fdb").arg(QCoreApplication::applicationPid()));
        QFile::remove(modelo_);
        p.database.replace(pasta.path(), modelo_);
        Connection::CreateDatabase(p);
        Connection c;
        c.params() = p;
        c.Open();
        QList<schema::Script> anteriores;
        for (const schema::Script &s : schema::scriptsEmbutidos())
            if (schema::ScriptAntes(s.nome, kPrimeiroScriptNovo))
                anteriores << s;
        schema::atualizarEsquema(c, anteriores, {});
        c.Close();
    }
    static void TearDownTestSuite() { QFile::remove(modelo_); }
    void SetUp() override
    {
        Connection::Params p = copia.params();
        const QString arquivo = QFileInfo(copia.path()).dir().filePath(QStringLiteral("anterior.fdb"));
        ASSERT_TRUE(QFile::copy(modelo_, arquivo));
        QFile::setPermissions(arquivo, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup |
                                           QFileDevice::WriteGroup | QFileDevice::ReadOther | QFileDevice::WriteOther);
        p.database.replace(copia.path(), arquivo);
        c.params() = p;
        c.Open();
    }
    void exec(const QString &sql, const QVariantList &valores = {})
    {
        Query q(&c);
        q.setSQL(sql);
        for (int i = 0; i < valores.size(); ++i)
            q.setParam(i, valores[i]);
        q.ExecSQL();
    }
    QString texto(const QString &sql)
    {
        Query q(&c);
        q.setSQL(sql);
        q.Open();
        return q.IsEmpty() ? QString() : dbvalue::toString(q.rows().front().front()).trimmed();
    }
    void empresa(int codigo, int cidade, int faixaSimples)
    {
        exec(QStringLiteral("INSERT INTO EMPRESA (EMPRESA, CONTADOR, RESPONSAVEL, CNAE, CIDADE, FANTASIA, RAZAO, CNPJ, "
                            "ENDERECO, BAIRRO, CEP, NATUREZA_JURIDICA, TABELA_SN) VALUES (:EMPRESA, 0, 0, 0, :CIDADE, 'E', 'E', "
                            "'1', 'R', 'B', 'C', 0, :FAIXA)"),
             {codigo, cidade, faixaSimples});
    }
    // the 2012 table: 20 bands of 120,000.00 for four activities, the ICMS
    // rate in the column ICMS
    void faixas2012()
    {
        const char *nomes[] = {"Comércio", "Indústria", "Locação de Imóvel Servicos", "Serviços"};
        for (int atividade = 1; atividade <= 4; ++atividade) {
            exec(QStringLiteral("INSERT INTO SIMPLES_ATIVIDADE (CODIGO, DESCRICAO) VALUES (:CODIGO, :DESCRICAO)"),
                 {atividade, QString::fromUtf8(nomes[atividade - 1])});
            for (int faixa = 1; faixa <= 20; ++faixa)
                exec(QStringLiteral("INSERT INTO SIMPLES_TABELA (ATIVIDADE, CODIGO, DESCRICAO, ALIQUOTA, RECEITA_INICIAL, "
                                    "RECEITA_FINAL, ICMS) VALUES (:ATIVIDADE, :CODIGO, 'FAIXA', :ALIQUOTA, :INICIAL, :FINAL, :ICMS)"),
                     {atividade, faixa, 4 + faixa * 0.4, faixa == 1 ? 0.0 : 120000.0 * (faixa - 1) + 0.01,
                      120000.0 * faixa, atividade <= 2 ? 1.25 + faixa * 0.1 : 0.0});
        }
    }
    // the rest of the scripts, as the updater runs them
    void atualizar() { schema::atualizarEsquema(c); }

    static inline QString modelo_;
    TestDatabase copia; // the folder (and the way in: file or server) of the test's database
    Connection c;
};

// the shipped chart as the first versions wrote it: "S" a group account,
// "A" one that takes entries (2.3 too, though it has accounts under it)
QString marcaAntiga(const referencias::LinhaReferencia &l)
{
    if (l.value(QStringLiteral("CONTA")) == QLatin1String("2.3"))
        return QStringLiteral("A");
    return l.value(QStringLiteral("LANCTO")) == QLatin1String("N") ? QStringLiteral("S") : QStringLiteral("A");
}

TEST_F(MigracaoReferencias, TheOldChartMarksAreReadInTheProgramsMeaningAndTheCompanyStateIsItsCitys)
{
    exec(QStringLiteral("INSERT INTO CIDADE (CIDADE, DESCRICAO, UF, CODIGO_MUNICIPIO) VALUES (5, 'FLORIANOPOLIS', 'SC', 0)"));
    exec(QStringLiteral("INSERT INTO CIDADE (CIDADE, DESCRICAO, UF, CODIGO_MUNICIPIO) VALUES (7, 'CURITIBA', 'PR', 0)"));
    empresa(1, 5, 0);
    empresa(2, 7, 0);
    empresa(3, 0, 0); // no city yet: the state stays as it was
    exec(QStringLiteral("UPDATE EMPRESA SET UF = 'SP' WHERE EMPRESA IN (2, 3)"));

    // company 1: the old chart, and an account of its own in the program's meaning;
    // company 2: the chart loaded in the program's meaning, a group account
    // of it changed by its user to take entries
    int codigo = 0;
    for (const referencias::LinhaReferencia &l : referencias::ListaReferencia(QStringLiteral("plano_contas.csv"))) {
        if (l.value(QStringLiteral("CONTA")).startsWith(QLatin1Char('3')))
            continue; // the chart of the first versions held the income and expense accounts only
        const QString sql = QStringLiteral("INSERT INTO PLANO_CONTAS (EMPRESA, CODIGO, CONTA, ABERTURA, ATIVA, TIPO, LANCTO, "
                                           "DESCRICAO) VALUES (:EMPRESA, :CODIGO, :CONTA, CURRENT_DATE, 'S', :TIPO, :LANCTO, :DESCRICAO)");
        const QString conta = l.value(QStringLiteral("CONTA")).leftJustified(6);
        const QString descricao = l.value(QStringLiteral("DESCRICAO")).leftJustified(35);
        exec(sql, {1, ++codigo, conta, l.value(QStringLiteral("TIPO")), marcaAntiga(l), descricao});
        exec(sql, {2, codigo, conta, l.value(QStringLiteral("TIPO")), l.value(QStringLiteral("LANCTO")), descricao});
    }
    exec(QStringLiteral("INSERT INTO PLANO_CONTAS (EMPRESA, CODIGO, CONTA, ABERTURA, ATIVA, TIPO, LANCTO, DESCRICAO) "
                        "VALUES (1, 100, '3', CURRENT_DATE, 'S', 'D', 'S', 'CONTA DO USUARIO')"));
    exec(QStringLiteral("UPDATE PLANO_CONTAS SET LANCTO = 'S' WHERE EMPRESA = 2 AND TRIM(CONTA) = '2.2'"));

    atualizar();

    const struct {
        int empresa;
        const char *conta;
        const char *lancto;
    } marcas[] = {{1, "1", "N"},   {1, "1.1", "S"},   {1, "2.1", "N"}, {1, "2.1.5", "S"}, {1, "2.3", "S"},
                  {1, "2.3.6", "S"}, {1, "3", "S"}, // the user's own account
                  {2, "1", "N"},   {2, "1.1", "S"},   {2, "2.2", "S"}, {2, "2.3", "N"}};
    for (const auto &m : marcas)
        EXPECT_EQ(texto(QStringLiteral("SELECT LANCTO FROM PLANO_CONTAS WHERE EMPRESA = %1 AND TRIM(CONTA) = '%2'")
                            .arg(m.empresa)
                            .arg(QString::fromLatin1(m.conta))),
                  QString::fromLatin1(m.lancto))
            << m.empresa << " " << m.conta;
    EXPECT_EQ(texto(QStringLiteral("SELECT COUNT(*) FROM PLANO_CONTAS WHERE LANCTO NOT IN ('S', 'N')")), QStringLiteral("0"));

    EXPECT_EQ(texto(QStringLiteral("SELECT UF FROM EMPRESA WHERE EMPRESA = 1")), QStringLiteral("SC"));
    EXPECT_EQ(texto(QStringLiteral("SELECT UF FROM EMPRESA WHERE EMPRESA = 2")), QStringLiteral("PR"));
    EXPECT_EQ(texto(QStringLiteral("SELECT UF FROM EMPRESA WHERE EMPRESA = 3")), QStringLiteral("SP"));

    // kept in step from now on: a save of the company, a change of the city's state
    exec(QStringLiteral("UPDATE EMPRESA SET CIDADE = 7, UF = 'SC' WHERE EMPRESA = 1"));
    EXPECT_EQ(texto(QStringLiteral("SELECT UF FROM EMPRESA WHERE EMPRESA = 1")), QStringLiteral("PR"));
    exec(QStringLiteral("UPDATE CIDADE SET UF = 'RS' WHERE CIDADE = 7"));
    EXPECT_EQ(texto(QStringLiteral("SELECT LIST(UF) FROM (SELECT UF FROM EMPRESA WHERE CIDADE = 7 ORDER BY EMPRESA)")),
              QStringLiteral("RS,RS"));
    empresa(4, 5, 0);
    EXPECT_EQ(texto(QStringLiteral("SELECT UF FROM EMPRESA WHERE EMPRESA = 4")), QStringLiteral("SC"));

    // the update ran once: nothing left to run
    EXPECT_TRUE(schema::atualizarEsquema(c).aplicados.isEmpty());
}

TEST_F(MigracaoReferencias, TheSimplesBandsOf2012GiveWayToTheCurrentOnes)
{
    faixas2012();
    // a company's band becomes the current band holding the old one's upper revenue
    const std::pair<int, int> faixas[] = {{1, 1}, {2, 2}, {3, 2}, {6, 3}, {7, 4}, {13, 4}, {15, 4}, {16, 5}, {20, 5}, {0, 0}};
    int codigo = 0;
    for (const auto &[antiga, atual] : faixas) {
        (void)atual;
        empresa(++codigo, 0, antiga);
    }

    atualizar();

    codigo = 0;
    for (const auto &[antiga, atual] : faixas)
        EXPECT_EQ(texto(QStringLiteral("SELECT TABELA_SN FROM EMPRESA WHERE EMPRESA = %1").arg(++codigo)), QString::number(atual))
            << "band " << antiga;
    EXPECT_EQ(texto(QStringLiteral("SELECT COUNT(*) FROM SIMPLES_TABELA")), QStringLiteral("30"));
    EXPECT_EQ(texto(QStringLiteral("SELECT COUNT(*) FROM SIMPLES_ATIVIDADE")), QStringLiteral("5"));
    EXPECT_EQ(texto(QStringLiteral("SELECT DESCRICAO FROM SIMPLES_ATIVIDADE WHERE CODIGO = 1")), QStringLiteral("Anexo I - Comércio"));
    EXPECT_EQ(texto(QStringLiteral("SELECT DESCRICAO || '|' || ALIQUOTA || '|' || DEDUCAO || '|' || ICMS FROM SIMPLES_TABELA "
                                   "WHERE ATIVIDADE = 1 AND CODIGO = 2")),
              QStringLiteral("180.000,01 ate 360.000,00|7.300000|5940.000000|34.000000"));
    // the credit rate of annex I band 1
    EXPECT_EQ(referencias::CreditoIcmsDaFaixa(c, 1, 1), Decimal::fromString(QStringLiteral("1.36")));

    // the same bands as the loader writes them on a new database
    TestDatabase novo;
    referencias::CarregadorReferencias(novo.conn()).Simples();
    Query a(&c), b(&novo.conn());
    const QString todas = QStringLiteral("SELECT * FROM SIMPLES_TABELA ORDER BY ATIVIDADE, CODIGO");
    a.setSQL(todas);
    b.setSQL(todas);
    a.Open();
    b.Open();
    ASSERT_EQ(a.rows().size(), b.rows().size());
    for (size_t i = 0; i < a.rows().size(); ++i)
        for (size_t j = 0; j < a.rows()[i].size(); ++j)
            EXPECT_EQ(dbvalue::toString(a.rows()[i][j]), dbvalue::toString(b.rows()[i][j])) << i << " " << j;
}

TEST_F(MigracaoReferencias, CurrentSimplesBandsAreLeftAsTheyAre)
{
    referencias::CarregadorReferencias(c).Simples();
    exec(QStringLiteral("UPDATE SIMPLES_TABELA SET ICMS = 33 WHERE ATIVIDADE = 1 AND CODIGO = 1"));
    empresa(1, 0, 3);

    atualizar();

    EXPECT_EQ(texto(QStringLiteral("SELECT COUNT(*) FROM SIMPLES_TABELA")), QStringLiteral("30"));
    EXPECT_EQ(texto(QStringLiteral("SELECT ICMS FROM SIMPLES_TABELA WHERE ATIVIDADE = 1 AND CODIGO = 1")), QStringLiteral("33.000000"));
    EXPECT_EQ(texto(QStringLiteral("SELECT TABELA_SN FROM EMPRESA WHERE EMPRESA = 1")), QStringLiteral("3"));
}

} // namespace
