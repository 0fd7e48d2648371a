// The purchase and inbound-invoice queries on a real database: the orders
// of a supplier in a period and in transit (an order without its carrier
// still listed), the deliveries of a product against an order in whole
// numbers, and the invoice found by its number or its key; another
// company's rows never appear.
#include "purchases/queries/purchase_queries.h"

#include "tests/purchases/inbound/inbound_seed.h"

#include "testdb.h"

#include <gtest/gtest.h>

using namespace entrada_semente;

namespace
{

Decimal d(const char *t) { return Decimal::fromString(QString::fromLatin1(t)); }

class PurchaseQueries : public ::testing::Test
{
protected:
    void SetUp() override
    {
        cadastros(c());
        compra_semente::produto(c(), 1, 2);
        compra_semente::compra(c(), 700);
        compra_semente::compra(c(), 701);
        compra_semente::item(c(), 700, 1, 1, QStringLiteral("10"), QStringLiteral("5.5"));
        exec(c(), QStringLiteral("UPDATE COMPRA SET TRANSPORTADOR = 99, FRETE = 3 WHERE COMPRA = 701")); // no such carrier
        exec(c(), QStringLiteral("UPDATE COMPRA SET SITUACAO = 'S', EMISSAO = '2026-11-01' WHERE COMPRA = 700"));
        // another company's order of the same supplier
        exec(c(), QStringLiteral("INSERT INTO COMPRA (EMPRESA, COMPRA, TRANSACAO, SITUACAO, EMISSAO, FORNECEDOR, PLANO, "
                                 "TRANSPORTADOR, COMPRADOR, LANCTO_USUARIO, LANCTO_TERMINAL, LANCTO_DATA, LANCTO_HORA) "
                                 "VALUES (2, 702, 1, 'N', '2026-12-01', 20, 1, 1, 1, 'X', 'X', '2026-12-01', '10:00')"));
        for (int n : {10, 11}) {
            nota(c(), 1, n, compra_semente::kFornecedor, 55);
            exec(c(), QStringLiteral("UPDATE NF_ENTRADA SET COMPRA = 700, ENTRADA = '2026-12-0%1' WHERE NUMERO = %2")
                          .arg(n - 8)
                          .arg(n));
            item(c(), 1, n, 1, 1, QStringLiteral("10"), QStringLiteral("0"), QStringLiteral("2.5"));
        }
        nota(c(), 1, 12, kFornecedorSP, 55);
        exec(c(), QStringLiteral("UPDATE NF_ENTRADA SET CHAVE = '41261222333444000190550010000000551123456780' "
                                 "WHERE NUMERO = 12"));
        nota(c(), 2, 13, compra_semente::kFornecedor, 55);
    }
    Connection &c() { return db.conn(); }
    TestDatabase db;
};

TEST_F(PurchaseQueries, OrderLists)
{
    const auto periodo = ComprasDoFornecedor(c(), 1, 20, QDate(2026, 11, 1), QDate(2026, 12, 31));
    ASSERT_EQ(periodo.size(), 2u);
    EXPECT_EQ(periodo[0].compra, 700);
    EXPECT_TRUE(ComprasDoFornecedor(c(), 1, 20, QDate(2026, 12, 2), QDate(2026, 12, 31)).empty());

    const auto transito = ComprasEmTransito(c(), 1);
    ASSERT_EQ(transito.size(), 1u); // 700 is approved, 702 another company's
    EXPECT_EQ(transito[0].compra, 701);
    EXPECT_TRUE(transito[0].transportador.isEmpty());
    EXPECT_EQ(transito[0].frete, d("3"));
    EXPECT_EQ(transito[0].razao, QStringLiteral("DISTRIBUIDORA SUL LTDA"));

    const auto pendentes = ComprasPendentesDoFornecedor(c(), 1, 20);
    ASSERT_EQ(pendentes.size(), 1u);
    EXPECT_EQ(pendentes[0].compra, 701);
}

TEST_F(PurchaseQueries, DeliveriesOfAProductInWholeNumbers)
{
    const EntregasDoPedido e = EntregasDoProduto(c(), 1, 700, 1);
    ASSERT_EQ(e.linhas.size(), 2u);
    EXPECT_EQ(e.linhas[0].numero, 10); // by entry date
    EXPECT_EQ(e.linhas[0].total, d("25"));
    EXPECT_EQ(e.comprada, 6); // 5.5 to the even integer
    EXPECT_EQ(e.entrada, 4);  // 2.5 counts as 2, twice
    EXPECT_EQ(e.saldo, 2);
    EXPECT_EQ(EntregasDoProduto(c(), 1, 701, 1).comprada, 0);
}

TEST_F(PurchaseQueries, InvoiceByNumberAndByKey)
{
    struct Caso {
        int fornecedor, quantidade, numero;
    };
    for (const Caso &k : {Caso{0, 3, 12}, Caso{20, 2, 11}, Caso{21, 1, 12}, Caso{22, 0, 0}}) {
        const NotaEncontrada r = NotaEntradaPorNumero(c(), 1, 55, k.fornecedor);
        EXPECT_EQ(r.quantidade, k.quantidade) << k.fornecedor;
        EXPECT_EQ(r.numero, k.numero) << k.fornecedor;
    }
    EXPECT_EQ(NotaEntradaPorChave(c(), 1, QStringLiteral(" 41261222333444000190550010000000551123456780 ")), 12);
    EXPECT_EQ(NotaEntradaPorChave(c(), 2, QStringLiteral("41261222333444000190550010000000551123456780")), 0);
    EXPECT_EQ(NotaEntradaPorChave(c(), 1, QStringLiteral("41261222333444000190550010000000991123456780")), 0);
}

} // namespace
