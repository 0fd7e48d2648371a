// A shipping list's invoices written at once and taken back with their
// postings: the whole list or nothing, and never an invoice the authority
// has seen.
#include "invoicing/shipping_list_invoices.h"
#include "sales/shipping/shipping_list.h"

#include "invoicing_seed.h"

#include "register_db.h"

#include <gtest/gtest.h>

namespace
{

// Approval date of both orders and the date given for the author who invoices them; the postings
// inserted further down repeat it as the literal '2026-12-02'.
const QDate kHoje(2026, 12, 2);

class ShippingListInvoices : public RegisterDbTest
{
protected:
    void SetUp() override
    {
        RegisterDbTest::SetUp();
        // A fatal failure in SetUp makes the framework skip the test body, so no test runs on an
        // order that was not approved.
        ASSERT_TRUE(semente::pedidoAprovadoParaNota(dm.CONEXAO, 801, kHoje));
        semente::pedido(dm.CONEXAO, 802, semente::kTransacaoSimples);
        semente::item(dm.CONEXAO, 802, 1, 101, QStringLiteral("10.00"), QStringLiteral("1"));
        ASSERT_TRUE(semente::aprovar(dm.CONEXAO, 802, kHoje));
        exec(QStringLiteral("INSERT INTO ROMANEIO (EMPRESA, ROMANEIO, CODIGO_ROTA, ROTA, SITUACAO, TRANSPORTADOR) "
                            "VALUES (1, 7, 1, 'CENTRO', 'S', 1)"));
        // Both orders join list 7 after their approval, and this list number is how gerar()
        // reaches them. The carrier set here is the one the stored invoices are later counted by.
        exec(QStringLiteral("UPDATE PEDIDO SET ROMANEIO = 7, TRANSPORTADOR = 1 WHERE PEDIDO IN (801, 802)"));
    }
    // Invoices list 7 of company 1 as the data stand at the moment of the call; the tests change
    // the data between calls and compare the results.
    ResultadoNotasRomaneio gerar()
    {
        return GerarNotaFiscal(dm.CONEXAO, 1, 7, AutorNota{QStringLiteral("JOAO SILVA"), QStringLiteral("CAIXA01"), kHoje});
    }
    int n(const QString &sql) { return int(dbvalue::toInt(scalar(sql))); }
};

TEST_F(ShippingListInvoices, EveryApprovedOrderOfTheListGetsItsInvoiceOrNoneDoes)
{
    // a product of the second order without a tax set: the first order's
    // invoice goes too, and no number is taken
    semente::produto(dm.CONEXAO, 103);
    exec(QStringLiteral("UPDATE PRODUTO SET GRUPO_TRIBUTACAO = 9 WHERE PRODUTO = 103"));
    // Order 801 keeps its good product, so the zero count below shows that nothing of 801 is kept
    // when 802 fails.
    exec(QStringLiteral("UPDATE PEDIDO_ITEM SET PRODUTO = 103 WHERE PEDIDO = 802"));
    ResultadoNotasRomaneio r = gerar();
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.mensagens.first(), QStringLiteral("Pedido 802:")) << r.mensagens.join('|').toStdString();
    EXPECT_EQ(n(QStringLiteral("SELECT COUNT(*) FROM NF_SAIDA")), 0);
    // The counter still holds 100 after the failed run, which is why the next run can hand out 100
    // and 101 without a gap.
    EXPECT_EQ(n(QStringLiteral("SELECT NUMERO FROM NF WHERE EMPRESA = 1")), 100);

    // With no WHERE, product 103 gets a valid tax group along with the rest, and the same two
    // orders can be invoiced with their items untouched.
    exec(QStringLiteral("UPDATE PRODUTO SET GRUPO_TRIBUTACAO = 1"));
    r = gerar();
    ASSERT_TRUE(r.ok) << r.mensagens.join('|').toStdString();
    EXPECT_EQ(r.pedidos, (std::vector<int>{801, 802}));
    EXPECT_EQ(r.fiscais, (std::vector<int>{100, 101}));
    EXPECT_EQ(n(QStringLiteral("SELECT COUNT(*) FROM NF_SAIDA WHERE ROMANEIO = 7 AND TRANSPORTADOR = 1")), 2);
    // a second run finds every order invoiced
    EXPECT_FALSE(gerar().ok);
    EXPECT_EQ(n(QStringLiteral("SELECT COUNT(*) FROM NF_SAIDA")), 2);
}

TEST_F(ShippingListInvoices, TakingTheListsInvoicesBackRemovesTheirPostingsUnlessTheAuthoritySawOne)
{
    ASSERT_TRUE(gerar().ok);
    // a posting of each invoice, and one of another company under another number
    int lancamento = 900;
    // The list produced exactly two invoices, so the lowest and the highest NUMERO cover both: the
    // first gets posting 900, the second 901. NUMERO is a different number from the fiscal one in
    // NF.
    for (int numero : {n(QStringLiteral("SELECT MIN(NUMERO) FROM NF_SAIDA")), n(QStringLiteral("SELECT MAX(NUMERO) FROM NF_SAIDA"))}) {
        exec(QStringLiteral("INSERT INTO CONTABILIDADE (EMPRESA, DATA, LANCAMENTO, CONTA_CREDORA, CONTA_DEVEDORA, HISTORICO, "
                            "VALOR, LCT_USUARIO, LCT_TERMINAL, LCT_DATA, LCT_HORA) VALUES (1, '2026-12-02', %1, 200, 100, "
                            "'NF', 10, 'X', 'X', '2026-12-02', '10:00:00')")
                 .arg(lancamento));
        exec(QStringLiteral("UPDATE NF_SAIDA SET CONTABILIDADE = %1 WHERE NUMERO = %2").arg(lancamento).arg(numero));
        ++lancamento;
    }
    exec(QStringLiteral("INSERT INTO CONTABILIDADE (EMPRESA, DATA, LANCAMENTO, CONTA_CREDORA, CONTA_DEVEDORA, HISTORICO, "
                        "VALOR, LCT_USUARIO, LCT_TERMINAL, LCT_DATA, LCT_HORA) VALUES (2, '2026-12-02', 950, 200, 100, "
                        "'NF', 10, 'X', 'X', '2026-12-02', '10:00:00')"));

    // an invoice the authority answered: refused, nothing removed
    exec(QStringLiteral("UPDATE NF_SAIDA SET NFESTATUS = 100, PROTOCOLO = '141260000000001' WHERE NF = 101"));
    // NF 101 alone carries an answer. NF 100 could go by itself, yet the counts of 2 show that the
    // refusal covers the whole list and both postings.
    ResultadoRomaneio r = cancelarContabilidade(dm.CONEXAO, 1, 7);
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.mensagem.first().contains(QStringLiteral("NF 101"))) << r.mensagem.join('|').toStdString();
    EXPECT_EQ(n(QStringLiteral("SELECT COUNT(*) FROM NF_SAIDA")), 2);
    EXPECT_EQ(n(QStringLiteral("SELECT COUNT(*) FROM CONTABILIDADE WHERE EMPRESA = 1")), 2);

    exec(QStringLiteral("UPDATE NF_SAIDA SET NFESTATUS = NULL, PROTOCOLO = NULL"));
    // Asked while company 1 still has its invoices: the list number without the right company must
    // not be enough to find them.
    EXPECT_FALSE(cancelarContabilidade(dm.CONEXAO, 2, 7).ok); // another company's list number
    r = cancelarContabilidade(dm.CONEXAO, 1, 7);
    ASSERT_TRUE(r.ok) << r.mensagem.join('|').toStdString();
    EXPECT_EQ(r.pedidos, 2);
    for (const char *tabela : {"NF_SAIDA", "NF_SAIDA_ITEM", "NF_SAIDA_ESCRITURA"})
        EXPECT_EQ(n(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(tabela))), 0) << tabela;
    EXPECT_EQ(n(QStringLiteral("SELECT COUNT(*) FROM CONTABILIDADE WHERE EMPRESA = 1")), 0);
    // Posting 950 belongs to company 2 and none of the removed invoices points to it, so it has to
    // survive.
    EXPECT_EQ(n(QStringLiteral("SELECT COUNT(*) FROM CONTABILIDADE WHERE EMPRESA = 2")), 1);
}

} // namespace
