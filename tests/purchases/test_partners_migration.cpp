// The partners' update on a database made by the earlier scripts, with the
// rows those left behind: supplier codes above their generator, an account
// code held twice by a company, documents typed in any punctuation, and the
// account of a supplier shared by two companies.
#include "core/data/query.h"
#include "core/data/schema.h"

#include "testdb.h"

#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <ostream>

// texts read as texts in the failure messages
inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }

namespace {

const QString kScript = QStringLiteral("47_parceiros.sql");

// the built-in scripts before this update, or up to and with it
QList<schema::Script> scripts(bool comEste)
{
    QList<schema::Script> r;
    for (const schema::Script &s : schema::scriptsEmbutidos())
        if (schema::ScriptAntes(s.nome, kScript) || (comEste && s.nome == kScript))
            r << s;
    return r;
}

// Building the earlier schema is the slow part: one database of the earlier
// scripts holds the old rows of every case and takes the update once.
class PartnersMigration : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Connection::Params p = copia.params();
        p.database.replace(copia.path(), QFileInfo(copia.path()).dir().filePath(QStringLiteral("anterior.fdb")));
        Connection::CreateDatabase(p);
        c.params() = p;
        c.Open();
        schema::atualizarEsquema(c, scripts(false), {});
        c.clearMetadataCache();
    }
    void exec(const QString &sql)
    {
        Query q(&c);
        q.setSQL(sql);
        q.ExecSQL();
    }
    QString valor(const QString &sql)
    {
        Query q(&c);
        q.setSQL(sql);
        q.Open();
        return q.IsEmpty() ? QString() : dbvalue::toString(q.rows()[0][0]).trimmed();
    }
    void conta(int empresa, int codigo, const char *conta)
    {
        exec(QStringLiteral("INSERT INTO PLANO_CONTAS (EMPRESA, CODIGO, CONTA, ABERTURA, ATIVA, TIPO, LANCTO, DESCRICAO) "
                            "VALUES (%1, %2, '%3', '2025-01-02', 'S', 'D', 'S', 'CONTA %2')")
                 .arg(empresa)
                 .arg(codigo)
                 .arg(QString::fromLatin1(conta)));
    }
    void atualizar()
    {
        const schema::Atualizacao feito = schema::atualizarEsquema(c, scripts(true), {});
        ASSERT_EQ(feito.aplicados, QStringList{kScript});
        c.clearMetadataCache();
    }

    TestDatabase copia; // the folder and the way the database is reached
    Connection c;
};

TEST_F(PartnersMigration, CodesAccountsAndDocumentsOfTheOldRowsAreMended)
{
    exec(QStringLiteral("INSERT INTO CIDADE (CIDADE, DESCRICAO, UF, CODIGO_MUNICIPIO) VALUES (7, 'CURITIBA', 'PR', 1)"));
    // the register drew up to 12; a carrier copy took the highest plus one
    for (int codigo : {11, 12, 13})
        exec(QStringLiteral("INSERT INTO FORNECEDOR (EMPRESA, FORNECEDOR, RAZAO, FANTASIA, CADASTRO, ENDERECO, BAIRRO, "
                            "CEP, CIDADE) VALUES (1, %1, 'F', 'F', CURRENT_DATE, 'R', 'B', '80.000-000', 7)")
                 .arg(codigo));
    c.ExecuteDirect(QStringLiteral("SET GENERATOR GEN_FORNECEDOR TO 12"));
    conta(1, 10, "1.1");
    conta(1, 11, "1.1");
    conta(1, 12, "1.1");
    conta(1, 13, "1.2");
    conta(2, 10, "1.1"); // another company's chart is its own
    const struct {
        int codigo;
        const char *cnpj, *cpf;
    } linhas[] = {{1, "11222333000181", "52998224725"},
                  {2, "12abc34501de35", "529.982.247-25"},
                  {3, "11.222.333/000181", "00.000.00-00"}, // a placeholder stays
                  {4, "", nullptr},
                  {5, "1122233300018", "5299822472x"}}; // no whole document: left as it is
    for (const auto &l : linhas) {
        const QString cpf = l.cpf ? QStringLiteral("'%1'").arg(QString::fromLatin1(l.cpf)) : QStringLiteral("NULL");
        exec(QStringLiteral("INSERT INTO CLIENTE (EMPRESA, CLIENTE, PESSOA, FANTASIA, RAZAO, CIDADE, ENDERECO, BAIRRO, "
                            "CEP, CNPJ, CPF) VALUES (1, %1, 'J', 'C', 'C', 7, 'R', 'B', '80.000-000', '%2', %3)")
                 .arg(l.codigo)
                 .arg(QString::fromLatin1(l.cnpj), cpf));
        exec(QStringLiteral("INSERT INTO FORNECEDOR (EMPRESA, FORNECEDOR, RAZAO, FANTASIA, CADASTRO, ENDERECO, BAIRRO, "
                            "CEP, CIDADE, CNPJ, CPF) VALUES (1, %1, 'F', 'F', CURRENT_DATE, 'R', 'B', '80.000-000', 7, "
                            "'%2', %3)")
                 .arg(l.codigo)
                 .arg(QString::fromLatin1(l.cnpj), cpf));
        exec(QStringLiteral("INSERT INTO TRANSPORTADOR (TRANSPORTADOR, PESSOA, NOME, ENDERECO, NUMERO, BAIRRO, CEP, "
                            "CIDADE, CNPJ, CPF) VALUES (%1, 'J', 'T', 'R', 1, 'B', '80.000-000', 7, '%2', %3)")
                 .arg(l.codigo)
                 .arg(QString::fromLatin1(l.cnpj), cpf));
    }
    // supplier 1's account in company 1's chart; supplier 2 names an account that is gone
    conta(1, 20, "2.1.01.00001");
    exec(QStringLiteral("UPDATE FORNECEDOR SET PLANO_CONTAS = 20 WHERE FORNECEDOR = 1"));
    exec(QStringLiteral("UPDATE FORNECEDOR SET PLANO_CONTAS = 99 WHERE FORNECEDOR = 2"));
    atualizar();

    // supplier codes go on from the highest in use
    EXPECT_EQ(valor(QStringLiteral("SELECT GEN_ID(GEN_FORNECEDOR, 1) FROM RDB$DATABASE")), QStringLiteral("14"));

    // an account code held twice by a company is kept apart and listed: the
    // access codes, which postings and partners name, stay; the copies take a mark
    EXPECT_EQ(valor(QStringLiteral("SELECT LIST(CODIGO || '=' || TRIM(CONTA), ',') FROM (SELECT CODIGO, CONTA FROM "
                                   "PLANO_CONTAS WHERE EMPRESA = 1 AND CODIGO < 20 ORDER BY CODIGO)")),
              QStringLiteral("10=1.1,11=1.1#11,12=1.1#12,13=1.2"));
    EXPECT_EQ(valor(QStringLiteral("SELECT TRIM(CONTA) FROM PLANO_CONTAS WHERE EMPRESA = 2")), QStringLiteral("1.1"));
    EXPECT_EQ(valor(QStringLiteral("SELECT LIST(CODIGO || ':' || TRIM(CONTA_ANTERIOR) || '>' || TRIM(CONTA_NOVA), ',') "
                                   "FROM (SELECT * FROM PLANO_CONTAS_DUPLICADA ORDER BY CODIGO)")),
              QStringLiteral("11:1.1>1.1#11,12:1.1>1.1#12"));
    // from now on the company's key refuses a code twice
    try {
        conta(1, 14, "1.2");
        ADD_FAILURE() << "a second 1.2 was stored";
    } catch (const DbError &e) {
        EXPECT_EQ(e.kind(), DbError::Kind::UniqueKey) << e.message().toStdString();
    }
    conta(2, 14, "1.2");

    // documents take their stored form, suppliers their company's account
    const QString esperado = QStringLiteral("1=11.222.333/0001-81;529.982.247-25,2=12.ABC.345/01DE-35;529.982.247-25,"
                                            "3=11.222.333/0001-81;00.000.00-00,4=;-,5=1122233300018;5299822472x");
    for (const char *tabela : {"CLIENTE", "FORNECEDOR", "TRANSPORTADOR"})
        EXPECT_EQ(valor(QStringLiteral("SELECT LIST(%1 || '=' || CNPJ || ';' || COALESCE(CPF, '-'), ',') FROM "
                                       "(SELECT * FROM %1 WHERE %1 < 10 ORDER BY %1)")
                            .arg(QString::fromLatin1(tabela))),
                  esperado)
            << tabela;
    EXPECT_EQ(valor(QStringLiteral("SELECT LIST(EMPRESA || ':' || FORNECEDOR || ':' || PLANO_CONTAS) FROM FORNECEDOR_CONTA")),
              QStringLiteral("1:1:20"));
}

} // namespace
