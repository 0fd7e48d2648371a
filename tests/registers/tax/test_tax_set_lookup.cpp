// The tax set of a document item: an intra-state and an inter-state sale
// and purchase, each found by the company's and the other party's states,
// with the ICMS rate of the set's rate code.
#include "tax_fixture.h"

#include "registers/tax_set_lookup.h"

namespace {

class TaxSetLookup : public TaxDbTest
{
protected:
    void SetUp() override
    {
        TaxDbTest::SetUp();
        aliquota(1, QStringLiteral("DENTRO DO ESTADO"), QStringLiteral("18"));
        aliquota(2, QStringLiteral("INTERESTADUAL"), QStringLiteral("12"));
        transacao(1, QStringLiteral("VENDA"), QStringLiteral("S"), QStringLiteral("5"));
        transacao(2, QStringLiteral("VENDA FORA"), QStringLiteral("S"), QStringLiteral("6"));
        transacao(3, QStringLiteral("COMPRA"), QStringLiteral("E"), QStringLiteral("1"));
        transacao(4, QStringLiteral("COMPRA FORA"), QStringLiteral("E"), QStringLiteral("2"));
        conjunto(1, 7, 1, QStringLiteral("SP"), QStringLiteral("SP"), 5102, 1);
        conjunto(2, 7, 2, QStringLiteral("SP"), QStringLiteral("PR"), 6102, 2);
        conjunto(3, 7, 3, QStringLiteral("SP"), QStringLiteral("SP"), 1102, 1);
        conjunto(4, 7, 4, QStringLiteral("PR"), QStringLiteral("SP"), 2102, 2);
        // the same key in another company and another group: never picked
        conjunto(2, 7, 1, QStringLiteral("SP"), QStringLiteral("PR"), 6999, 1, 2);
        conjunto(2, 8, 5, QStringLiteral("SP"), QStringLiteral("PR"), 6998, 1);
    }
};

TEST_F(TaxSetLookup, SalesAndPurchasesFindTheSetOfTheirStatesWithItsRate)
{
    struct Caso {
        const char *nome;
        bool saida;
        int transacao, parte; // the customer or the supplier
        int cfop;
        const char *icms;
        const char *origem, *destino;
    };
    const Caso casos[] = {
        {"venda no estado", true, 1, 1, 5102, "18", "SP", "SP"},
        {"venda para outro estado", true, 2, 2, 6102, "12", "SP", "PR"},
        {"compra no estado", false, 3, 1, 1102, "18", "SP", "SP"},
        {"compra de outro estado", false, 4, 2, 2102, "12", "PR", "SP"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        const EstadosDocumento uf = c.saida ? EstadosDaSaida(dm.CONEXAO, 1, c.parte) : EstadosDaEntrada(dm.CONEXAO, 1, c.parte);
        EXPECT_EQ(uf.origem, QString::fromLatin1(c.origem));
        EXPECT_EQ(uf.destino, QString::fromLatin1(c.destino));
        const auto t = c.saida ? TributacaoDaSaida(dm.CONEXAO, 1, c.transacao, 7, c.parte)
                               : TributacaoDaEntrada(dm.CONEXAO, 1, c.transacao, 7, c.parte);
        ASSERT_TRUE(t.has_value());
        EXPECT_EQ(t->cfop, c.cfop);
        EXPECT_EQ(t->icms, Decimal::fromInvariantString(QString::fromLatin1(c.icms)));
        EXPECT_EQ(t->empresa, 1);
        EXPECT_EQ(t->grupo, 7);
        EXPECT_EQ(t->bcIcms, Decimal(100));
        EXPECT_TRUE(t->baseReduzida);
    }
    // an outbound transaction sold within the state has no set for it
    EXPECT_FALSE(TributacaoDaSaida(dm.CONEXAO, 1, 2, 7, 1).has_value());
    // a party that does not exist has no state, so no set
    EXPECT_FALSE(TributacaoDaSaida(dm.CONEXAO, 1, 1, 7, 99).has_value());
}

TEST_F(TaxSetLookup, ConsultarTributacaoLeavesTheRowInTheCallersQuery)
{
    ::Query q(&dm.CONEXAO);
    ASSERT_TRUE(ConsultarTributacao(1, 2, 7, QStringLiteral("SP"), QStringLiteral("PR"), q));
    EXPECT_EQ(dbvalue::toInt(q.value(QStringLiteral("CFOP"))), 6102);
    EXPECT_EQ(dbvalue::toInt(q.value(QStringLiteral("ALIQUOTA_ICMS"))), 2);
    EXPECT_EQ(dbvalue::toDecimal(q.value(QStringLiteral("ICMS"))), Decimal(12));
    EXPECT_EQ(dbvalue::toInt(q.value(QStringLiteral("IPI"))), 99);
    EXPECT_EQ(q.fieldDefs().front().name, QStringLiteral("CST_PIS"));
    EXPECT_EQ(q.fieldDefs().back().name, QStringLiteral("ALIQUOTA_INTERNA"));
    EXPECT_FALSE(ConsultarTributacao(1, 2, 7, QStringLiteral("SP"), QStringLiteral("RJ"), q));
}

} // namespace
