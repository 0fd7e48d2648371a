// The checkout's item list: the line each item shows, the running totals
// and the closing sums, removal, the full list, an insert that fails, and
// the counter change.
#include "sales/checkout/checkout_list.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace
{

Decimal d(const char *t) { return Decimal::fromString(QString::fromLatin1(t)); }

ItemCupom item(const char *valor, const char *qtd, const char *desconto, const QString &descricao = QStringLiteral("ARROZ"))
{
    ItemCupom i;
    i.produto = 101;
    i.codigoBarras = QStringLiteral(" 7891000100103 ");
    i.descricao = descricao;
    i.medida = QStringLiteral("UNIDADE");
    i.valor = d(valor);
    i.quantidade = d(qtd);
    i.descontoPercentual = d(desconto);
    return i;
}

} // namespace

TEST(CheckoutListLine, FieldsStandInTheirColumns)
{
    const QString longa = QStringLiteral("FEIJAO CARIOCA TIPO 1 PACOTE DE UM QUILO SELECIONADO");
    const struct {
        int item;
        const char *qtd, *medida;
        QString descricao;
        const char *valor, *desconto, *bruto;
        QString esperada;
    } casos[] = {
        {1, "2", "UN", QStringLiteral("ARROZ"), "10", "10", "20",
         QStringLiteral("001    2 UN   ") + QStringLiteral("ARROZ").leftJustified(35) + QStringLiteral("  10,00  10    20,00")},
        // a description longer than its field is cut at 35; 12.5 % shows as 13
        {12, "1.5", "KG", longa, "4.5", "12.5", "6.75",
         QStringLiteral("012  1,5 KG   ") + longa.left(35) + QStringLiteral("   4,50  13     6,75")},
        // 0 %, and a gross in the thousands
        {999, "100", "CX", QStringLiteral("CAIXA"), "12.34", "0", "1234",
         QStringLiteral("999  100 CX   ") + QStringLiteral("CAIXA").leftJustified(35) + QStringLiteral("  12,34   0 1.234,00")},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.item);
        const QString linha = LinhaCupom(c.item, d(c.qtd), QString::fromLatin1(c.medida), c.descricao, d(c.valor),
                                         d(c.desconto), d(c.bruto));
        EXPECT_EQ(linha, c.esperada);
        EXPECT_EQ(linha.size(), 3 + 1 + 4 + 1 + 4 + 1 + 35 + 1 + 6 + 1 + 3 + 1 + 8);
        EXPECT_EQ(ItemDaLinhaCupom(linha), c.item);
    }
}

TEST(CheckoutList, ClosingSumsOfTheWorkedExample)
{
    CupomCheckout cupom;
    EXPECT_EQ(cupom.adicionar(item("10.00", "2", "10")), 1);
    EXPECT_EQ(cupom.adicionar(item("5.00", "1", "0")), 2);
    EXPECT_EQ(cupom.totalBruto(), d("25"));
    EXPECT_EQ(cupom.totalLiquido(), d("23"));
    const FechamentoCupom f = cupom.fechamento();
    EXPECT_EQ(f.subtotal, d("25"));
    EXPECT_EQ(f.desconto, d("2"));
    EXPECT_EQ(f.total, d("23"));

    const RegistroCupom &r = cupom.registro(1);
    EXPECT_EQ(r.item, QStringLiteral("0001"));
    EXPECT_EQ(r.codigoBarras, QStringLiteral("7891000100103"));
    EXPECT_EQ(r.descricao, QStringLiteral("ARROZ").leftJustified(25));
    EXPECT_EQ(r.medida, QStringLiteral("UN"));
    EXPECT_EQ(r.zeros, QStringLiteral("0000"));
    EXPECT_EQ(r.bruto, d("20"));
    EXPECT_EQ(r.liquido, d("18"));
    EXPECT_EQ(r.status, QLatin1Char(' '));
    EXPECT_EQ(cupom.linha(1).left(4), QStringLiteral("001 "));
}

TEST(CheckoutList, RemovedItemsKeepTheirNumbersAndLeaveTheTotals)
{
    CupomCheckout cupom;
    cupom.adicionar(item("10", "1", "0"));
    cupom.adicionar(item("3.33", "3", "10"));
    cupom.adicionar(item("7", "2", "50"));
    ASSERT_TRUE(cupom.remover(2));
    EXPECT_FALSE(cupom.remover(2)); // already removed
    EXPECT_FALSE(cupom.remover(4)); // never added
    EXPECT_FALSE(cupom.remover(0)); // slot 0 is not used
    EXPECT_EQ(cupom.registro(2).status, QLatin1Char('X'));
    EXPECT_TRUE(cupom.linha(2).isEmpty());
    EXPECT_EQ(cupom.totalBruto(), d("24"));
    EXPECT_EQ(cupom.totalLiquido(), d("17"));
    EXPECT_EQ(cupom.quantidadeItens(), 2);
    EXPECT_EQ(cupom.adicionar(item("1", "1", "0")), 4);

    cupom.limpar();
    EXPECT_EQ(cupom.proximoItem(), 1);
    EXPECT_TRUE(cupom.totalBruto().isZero());
    EXPECT_TRUE(cupom.registro(1).vazio());
}

TEST(CheckoutList, HoldsNineHundredNinetyNineItemsAndAFailedInsertLeavesNoTrace)
{
    CupomCheckout cupom;
    for (int i = 1; i <= CupomCheckout::kMaximoItens; ++i)
        ASSERT_EQ(cupom.adicionar(item("1", "1", "0")), i);
    EXPECT_TRUE(cupom.cheio());
    bool gravou = false;
    EXPECT_EQ(cupom.adicionar(item("1", "1", "0"), [&](const RegistroCupom &) { gravou = true; }), 0);
    EXPECT_FALSE(gravou); // the 1000th is never written
    EXPECT_EQ(cupom.totalBruto(), d("999"));

    CupomCheckout outro;
    outro.adicionar(item("2", "1", "0"));
    EXPECT_THROW(outro.adicionar(item("5", "1", "0"), [](const RegistroCupom &r) {
        EXPECT_EQ(r.item, QStringLiteral("0002"));
        throw std::runtime_error("insert refused");
    }),
                 std::runtime_error);
    EXPECT_EQ(outro.proximoItem(), 2);
    EXPECT_TRUE(outro.registro(2).vazio());
    EXPECT_EQ(outro.totalBruto(), d("2"));
    EXPECT_EQ(outro.totalLiquido(), d("2"));
}

TEST(CounterChange, ReceivedLessTheTotalWhenGreater)
{
    const struct {
        const char *recebido, *total, *troco;
    } casos[] = {{"50.00", "37.40", "12.60"}, {"30.00", "37.40", "0"}, {"37.40", "37.40", "0"}, {"0", "0", "0"}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.recebido);
        EXPECT_EQ(TrocoDoPedido(d(c.recebido), d(c.total)), d(c.troco));
    }
}
