// Orders made from the period's invoices that have none: one approved order
// per invoice with its items, the invoice linked, the customer stamped; a
// second run makes nothing; another company's invoices are left alone.
#include "invoicing/orders_from_invoices.h"

#include "invoicing_seed.h"

#include "register_db.h"

#include <gtest/gtest.h>

namespace
{

// Fixture for the import tests: it seeds the database before each test and gives helpers to write
// invoices straight into the tables and to read single numbers back.
class OrdersFromInvoices : public RegisterDbTest
{
protected:
    // The base class's set-up runs first, since the seeds write through dm.CONEXAO. Product 1 is
    // seeded because every item row that nota() inserts refers to it.
    void SetUp() override
    {
        RegisterDbTest::SetUp();
        semente::cadastros(dm.CONEXAO);
        semente::produto(dm.CONEXAO, 1);
    }
    // Inserts one invoice header for customer 10 and the given number of identical lines. Each
    // line is 12.50 less 1.00, times 5, so 57.50 net. The header's TOTAL stays at 57.5 however
    // many lines there are, so with two lines it differs from their sum of 115.00.
    void nota(int empresa, int numero, const char *emissao, const QVariant &pedido, int itens)
    {
        Query q(&dm.CONEXAO);
        q.setSQL(QStringLiteral(
            "INSERT INTO NF_SAIDA (EMPRESA, NUMERO, TRANSACAO, NF, SITUACAO_DOCUMENTO, MODELO, EMISSAO, ROMANEIO, "
            "CLIENTE, FORMAPGTO, TRANSPORTADOR, FRETE_TIPO, CANCELADA, LACTO_USUARIO, LACTO_TERMINAL, LACTO_DATA, "
            "LACTO_HORA, TOTAL, PEDIDO) VALUES (:EMPRESA, :NUMERO, 2, :NUMERO, 0, 36, :EMISSAO, 0, 10, 1, 1, '9', "
            "'N', 'X', 'X', '2026-12-01', '10:00:00', 57.5, :PEDIDO)"));
        q.setParam(QStringLiteral("EMPRESA"), empresa);
        q.setParam(QStringLiteral("NUMERO"), numero);
        q.setParam(QStringLiteral("EMISSAO"), QDate::fromString(QString::fromLatin1(emissao), Qt::ISODate));
        // Passed as a QVariant so that a case can store NULL as well as 0; the import must treat
        // both as an invoice without an order.
        q.setParam(QStringLiteral("PEDIDO"), pedido);
        q.ExecSQL();
        for (int i = 1; i <= itens; ++i)
            exec(QStringLiteral("INSERT INTO NF_SAIDA_ITEM (EMPRESA, NUMERO, ITEM, PRODUTO, ALIQUOTA, CFOP, CST_ICMS, "
                                "CST_PIS, CST_COFINS, CST_IPI, VALOR, DESCONTO, QTD) VALUES (%1, %2, %3, 1, 1, 5102, "
                                "0, 1, 1, 50, 12.5, 1, 5)")
                     .arg(empresa)
                     .arg(numero)
                     .arg(i));
    }
    int inteiro(const QString &sql) { return int(dbvalue::toInt(scalar(sql))); }
};

TEST_F(OrdersFromInvoices, UmPedidoAprovadoPorNotaSemPedido)
{
    // Only the first two invoices qualify. Each of the others breaks a single condition, so a
    // wrong count points to the filter that failed.
    nota(1, 1, "2026-12-03", 0, 2);
    nota(1, 2, "2026-12-04", QVariant(), 0); // no items, no order yet (NULL)
    nota(1, 3, "2026-12-05", 900, 1);        // has its order already
    nota(1, 4, "2027-01-05", 0, 1);          // outside the period
    nota(2, 5, "2026-12-05", 0, 1);          // another company's
    QStringList status;
    // The status callback is optional: the second run below leaves it out.
    const ResultadoNFPedido r =
        ImportarNFPedido(dm.CONEXAO, 1, QDate(2026, 12, 1), QDate(2026, 12, 31), QStringLiteral("JOAO SILVA"),
                         QStringLiteral("CAIXA01"), [&](const QString &t) { status << t; });
    EXPECT_EQ(r.pedidos, 2);
    // Both items come from invoice 1, as invoice 2 has none and still gets its order.
    EXPECT_EQ(r.itens, 2);
    EXPECT_EQ(status.first(), QStringLiteral("Aguarde Processamento de dados..."));
    EXPECT_TRUE(status.contains(QStringLiteral("Importando Nota Fiscal....[03/12/2026]  -  1")));

    // Looked up by NUMERO alone, which works only while no two companies in this test share an
    // invoice number.
    const int pedido = inteiro(QStringLiteral("SELECT PEDIDO FROM NF_SAIDA WHERE NUMERO = 1"));
    // An assertion that stops the test, because the queries below are built on this order number.
    ASSERT_GT(pedido, 0);
    EXPECT_TRUE(status.contains(QStringLiteral("Gerando Pedido....%1 Item[2]").arg(pedido)));
    const auto p = [&](const char *coluna) {
        return scalar(QStringLiteral("SELECT %1 FROM PEDIDO WHERE EMPRESA = 1 AND PEDIDO = %2")
                          .arg(QString::fromLatin1(coluna))
                          .arg(pedido));
    };
    EXPECT_EQ(dbvalue::toString(p("SITUACAO")), QStringLiteral("S"));
    // The order takes the invoice header's total, not the 115.00 its two lines add up to.
    EXPECT_EQ(dbvalue::toDecimal(p("TOTAL")), Decimal::fromString(QStringLiteral("57.5")));
    EXPECT_EQ(dbvalue::toDate(p("EMISSAO")), QDate(2026, 12, 3));
    // items at their net value: 11.50 x 5 = 57.50
    EXPECT_EQ(inteiro(QStringLiteral("SELECT COUNT(*) FROM PEDIDO_ITEM WHERE PEDIDO = %1 AND VALOR = 11.5 AND "
                                     "TOTAL = 57.5")
                          .arg(pedido)),
              2);
    // Invoices are handled in ascending order, so the second one's order has the higher number.
    EXPECT_GT(inteiro(QStringLiteral("SELECT PEDIDO FROM NF_SAIDA WHERE NUMERO = 2")), pedido);
    EXPECT_EQ(inteiro(QStringLiteral("SELECT PEDIDO FROM NF_SAIDA WHERE NUMERO = 3")), 900);
    EXPECT_EQ(inteiro(QStringLiteral("SELECT COALESCE(PEDIDO, 0) FROM NF_SAIDA WHERE NUMERO = 4")), 0);
    EXPECT_EQ(inteiro(QStringLiteral("SELECT COALESCE(PEDIDO, 0) FROM NF_SAIDA WHERE NUMERO = 5")), 0);
    // the customer: the last order made (the second invoice's), visited then, next visit 30 days on
    EXPECT_EQ(dbvalue::toDate(scalar(QStringLiteral("SELECT VISITA_DATA_PROXIMA FROM CLIENTE WHERE CLIENTE = 10"))),
              QDate(2027, 1, 3));
    // no stock moved, no receivable
    EXPECT_EQ(inteiro(QStringLiteral("SELECT CAST(ESTOQUE AS INTEGER) FROM PRODUTO WHERE PRODUTO = 1")), 100);
    EXPECT_EQ(inteiro(QStringLiteral("SELECT COUNT(*) FROM RECEBER")), 0);

    // a second run over the period makes nothing
    EXPECT_EQ(ImportarNFPedido(dm.CONEXAO, 1, QDate(2026, 12, 1), QDate(2026, 12, 31), QStringLiteral("JOAO SILVA"),
                               QStringLiteral("CAIXA01"))
                  .pedidos,
              0);
    // Counts the orders of all companies, so it also shows that none was made for company 2.
    EXPECT_EQ(inteiro(QStringLiteral("SELECT COUNT(*) FROM PEDIDO")), 2);
}

} // namespace
