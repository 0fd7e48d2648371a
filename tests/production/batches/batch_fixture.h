// A batch of the plant: product 1 made, whose composition is 0,25 of A (2)
// and 2 of B (3), and batches written as the forms write them.
#pragma once

#include "tests/production/production_fixture.h"

class LoteDbTest : public ProducaoDbTest
{
protected:
    void SetUp() override
    {
        ProducaoDbTest::SetUp();
        produto(1, "ETIQUETA 40X25", 100);
        produto(2, "BOBINA A", 100);
        produto(3, "TUBETE B", 100);
        // Making 10 of product 1 therefore takes 10 x 0.25 = 2.5 of product 2 and 10 x 2 = 20 of
        // product 3, so starting stocks of 100 become 110, 97.5 and 80.
        composicao(1, 2, 0.25);
        composicao(1, 3, 2);
    }
    void composicao(int produtoFeito, int componente, double qtd, int empresa = 1)
    {
        executar(dm.CONEXAO,
                 QStringLiteral("INSERT INTO PRODUTO_COMPOSTO (EMPRESA, PRODUTO, COMPOSTO, QTD) VALUES (:P1, :P2, :P3, :P4)"),
                 {empresa, produtoFeito, componente, qtd});
    }
    // Writes the header row alone and moves no stock: a batch given "S" here looks approved while
    // the stock is still untouched. A null cancelada goes in as SQL NULL, not as an empty text.
    void lote(int producao, const char *situacao = "N", const char *cancelada = nullptr, int empresa = 1)
    {
        executar(dm.CONEXAO,
                 QStringLiteral("INSERT INTO PRODUCAO (EMPRESA, PRODUCAO, DATA, SITUACAO, CANCELADA) "
                                "VALUES (:P1, :P2, '2026-12-10', :P3, :P4)"),
                 {empresa, producao, QString::fromLatin1(situacao),
                  cancelada ? QVariant(QString::fromLatin1(cancelada)) : QVariant()});
    }
    void item(int producao, int numero, int produtoFeito, double qtd, int empresa = 1)
    {
        executar(dm.CONEXAO,
                 QStringLiteral("INSERT INTO PRODUCAO_ITEM (EMPRESA, PRODUCAO, ITEM, PRODUTO, QTD) VALUES (:P1, :P2, :P3, :P4, :P5)"),
                 {empresa, producao, numero, produtoFeito, qtd});
    }
    // Joins the two trimmed columns into one text so that a single comparison covers both: "N" is
    // an open batch with no CANCELADA, "SS" has S in both. A NULL column adds nothing, and "-"
    // means the row does not exist.
    QString situacaoLote(int producao, int empresa = 1)
    {
        ::Query q(&dm.CONEXAO);
        q.setSQL(QStringLiteral("SELECT SITUACAO, CANCELADA FROM PRODUCAO WHERE EMPRESA = :P1 AND PRODUCAO = :P2"));
        q.setParam(0, empresa);
        q.setParam(1, producao);
        q.Open();
        if (q.IsEmpty())
            return QStringLiteral("-");
        return q.value(QStringLiteral("SITUACAO")).toString().trimmed() +
               q.value(QStringLiteral("CANCELADA")).toString().trimmed();
    }
    // stock of products 1, 2 and 3
    QStringList estoques() { return {estoque(1), estoque(2), estoque(3)}; }
};
