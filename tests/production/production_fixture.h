// A printing plant on a fresh database, signed in as a supervisor of
// company 1: products (finished labels and paper reels), a customer, the
// plant's data module, and the rows of production orders written as the
// order form writes them.
#pragma once

#include "tests/support/register_db.h"

#include "production/data/grafica_data_module.h"

#include "core/data/connection.h"
#include "core/data/query.h"

#include <QDate>

// Seeds each test's database with the rows that orders and forms look up, then creates the plant's
// global data module; TearDown releases that module before the base fixture ends. The writing
// helpers put rows in with plain SQL through executar, past the forms and their checks, so a test
// can start from an order already approved without running the approval. The reading helpers query
// the shared connection and return text for exact comparison. Products are left to each test, to
// be added before the rows that rely on them.
class ProducaoDbTest : public RegisterDbTest
{
protected:
    void SetUp() override
    {
        RegisterDbTest::SetUp();
        exec(QStringLiteral("INSERT INTO MARCA (MARCA, DESCRICAO) VALUES (1, 'PAPEIS SUL')"));
        exec(QStringLiteral("INSERT INTO MEDIDA (MEDIDA, DESCRICAO) VALUES (1, 'ROLO')"));
        // City 7 and seller 3 are written just below. The codes must stay in step with ordem,
        // which puts customer 10 and seller 3 on its orders.
        exec(QStringLiteral("INSERT INTO CLIENTE (EMPRESA, CLIENTE, PESSOA, FANTASIA, RAZAO, CIDADE, ENDERECO, BAIRRO, "
                            "CEP, NUMERO, VENDEDOR) VALUES (1, 10, 'J', 'MERCADO BOM PRECO', 'MERCADO BOM PRECO LTDA', 7, "
                            "'RUA DAS FLORES', 'CENTRO', '80000-000', '120', 3)"));
        exec(QStringLiteral("INSERT INTO CIDADE (CIDADE, DESCRICAO, UF, CODIGO_MUNICIPIO) VALUES (7, 'CURITIBA', 'PR', 1)"));
        exec(QStringLiteral("INSERT INTO VENDEDOR (EMPRESA, VENDEDOR, NOME) VALUES (1, 3, 'CARLOS')"));
        CriarDMGrafica();
    }
    void TearDown() override
    {
        LiberarDMGrafica();
        RegisterDbTest::TearDown();
    }

    void executar(Connection &c, const QString &sql, const QVariantList &valores = {})
    {
        ::Query q(&c);
        q.setSQL(sql);
        // Values are bound by position from zero, so the first fills :P1 whatever the parameter is
        // called.
        for (int i = 0; i < valores.size(); ++i)
            q.setParam(i, valores[i]);
        q.ExecSQL();
    }
    // A weight of 0 brings on the order form's warning; "SIM" with a factor of 12 gives a product
    // the converter can split.
    void produto(int codigo, const char *descricao, double estoque, const char *converter = "NAO", double fator = 0,
                 double peso = 1.5, int empresa = 1)
    {
        executar(dm.CONEXAO,
                 QStringLiteral("INSERT INTO PRODUTO (PRODUTO, EMPRESA, GENERO, GRUPO_TRIBUTACAO, TIPO_PRODUTO, MARCA, "
                                "DESCRICAO, SETOR, MEDIDA, EMBALAGEM, GRUPO, SUBGRUPO, ESTOQUE, CONVERTER, "
                                "CONVERTER_FATOR, PESO_BRUTO) VALUES (:P1, :P2, 0, 1, 0, 1, :P3, 0, 1, 'UN', 0, 0, :P4, :P5, :P6, :P7)"),
                 {codigo, empresa, QString::fromUtf8(descricao), estoque, QString::fromLatin1(converter), fator, peso});
    }
    // Quantity 10 and 500 metres a reel are fixed here, and the grid test's estimate rests on
    // both. Operators are 0, not null.
    void ordem(int numero, const char *processo = "20 - Finalizado", const char *situacao = "N", int produtoFinal = 1,
               int empresa = 1)
    {
        executar(dm.CONEXAO,
                 QStringLiteral("INSERT INTO ORDEM_PRODUCAO (EMPRESA, NUMERO, SITUACAO, PROCESSO, EMISSAO, PEDIDO, "
                                "PEDIDO_DATA, CLIENTE, VENDEDOR, PRODUTO, QUANTIDADE, METRO_ROLO, IMPRESSOR, MAQUINA, "
                                "CONFERENTE_1, CONFERENTE_2, EMBALADOR) VALUES (:P1, :P2, :P3, :P4, '2026-12-01', 0, "
                                "'2026-12-01', 10, 3, :P5, 10, 500, 0, 0, 0, 0, 0)"),
                 {empresa, numero, QString::fromLatin1(situacao), QString::fromUtf8(processo), produtoFinal});
    }
    // METROS is left out: the form's save fills it.
    void rebobinagem(int numero, int rebobinador, const QDate &dia, double quantidade)
    {
        executar(dm.CONEXAO,
                 QStringLiteral("INSERT INTO ORDEM_PRODUCAO_REBOBINADOR (NUMERO, REBOBINADOR, DATA, QUANTIDADE, "
                                "METROS_ROLO) VALUES (:P1, :P2, :P3, :P4, 500)"),
                 {numero, rebobinador, dia, quantidade});
    }
    void materia(int numero, int item, int produtoMateria, double bobinas, double comprimento, double largura,
                 int empresa = 1)
    {
        executar(dm.CONEXAO,
                 QStringLiteral("INSERT INTO ORDEM_PRODUCAO_ALMOXARIFADO (EMPRESA, NUMERO, ITEM, PRODUTO, QUANTIDADE, "
                                "COMPRIMENTO, LARGURA) VALUES (:P1, :P2, :P3, :P4, :P5, :P6, :P7)"),
                 {empresa, numero, item, produtoMateria, bobinas, comprimento, largura});
    }
    QString estoque(int codigo, int empresa = 1)
    {
        ::Query q(&dm.CONEXAO);
        q.setSQL(QStringLiteral("SELECT ESTOQUE FROM PRODUTO WHERE EMPRESA = :P1 AND PRODUTO = :P2"));
        q.setParam(0, empresa);
        q.setParam(1, codigo);
        q.Open();
        // Three decimals after a point in any locale: "20.000" is twenty, not twenty thousand.
        return dbvalue::toDecimal(q.value(QStringLiteral("ESTOQUE"))).toString(3, QLatin1Char('.'));
    }
    QString situacao(int numero)
    {
        ::Query q(&dm.CONEXAO);
        q.setSQL(QStringLiteral("SELECT SITUACAO FROM ORDEM_PRODUCAO WHERE NUMERO = :P1"));
        q.setParam(0, numero);
        q.Open();
        // The company is not part of the search, so order numbers must not repeat within a test.
        // An unknown order gives an empty string.
        return q.IsEmpty() ? QString() : q.value(QStringLiteral("SITUACAO")).toString().trimmed();
    }
};
