// The price rules of the product record and the genre read from an NCM.
#include "products/product_prices.h"

#include <gtest/gtest.h>

using namespace PrecosProduto;

namespace {

Decimal d(const char *t) { return Decimal::fromString(QString::fromLatin1(t)); }

struct Caso {
    const char *regra;
    // compra, custo, margem, venda before the rule
    const char *compra, *custo, *margem, *venda;
    // custo, margem, venda, consumidor, comissoes after it ("" = unchanged)
    const char *custoDepois, *margemDepois, *vendaDepois, *consumidorDepois, *comissoesDepois;
};

const Caso casos[] = {
    // Enter on the purchase price: cost = price, margin 100, sale twice, commissions 2
    {"compra", "10", "3", "15", "7", "10", "100", "20", "20", "2"},
    {"compra", "0", "5", "50", "7", "0", "100", "0", "0", "2"},
    {"compra", "12.345", "0", "0", "0", "12.345", "100", "24.69", "24.69", "2"},
    // the margin gives the sale price
    {"margem", "0", "10", "35", "0", "10", "35", "13.5", "13.5", ""},
    {"margem", "0", "8", "0", "99", "8", "0", "8", "8", ""},
    // the sale price gives the margin back, both ways
    {"venda", "0", "10", "0", "13.5", "10", "35", "13.5", "", ""},
    {"venda", "0", "20", "0", "10", "20", "-50", "10", "", ""},
    {"venda", "0", "3", "0", "1", "3", "-66.666667", "1", "", ""},
    // a cost of 0 changes nothing
    {"venda", "5", "0", "42", "30", "0", "42", "30", "", ""},
};

} // namespace

TEST(ProductPrices, RulesOnEnter)
{
    for (const Caso &c : casos) {
        Precos p{d(c.compra), d(c.custo), d(c.margem), d(c.venda), d("1"), d("9"), d("9")};
        const std::string regra = c.regra;
        if (regra == "compra")
            AplicarPrecoCompra(p);
        else if (regra == "margem")
            AplicarMargem(p);
        else
            AplicarPrecoVenda(p);
        SCOPED_TRACE(regra + " " + c.compra + "/" + c.custo + "/" + c.margem + "/" + c.venda);
        EXPECT_EQ(p.compra, d(c.compra));
        EXPECT_EQ(p.custo, d(c.custoDepois));
        EXPECT_EQ(p.margem, d(c.margemDepois)) << p.margem.toString().toStdString();
        EXPECT_EQ(p.venda, d(c.vendaDepois)) << p.venda.toString().toStdString();
        EXPECT_EQ(p.consumidor, *c.consumidorDepois ? d(c.consumidorDepois) : d("1"));
        EXPECT_EQ(p.comissaoVarejo, *c.comissoesDepois ? d(c.comissoesDepois) : d("9"));
        EXPECT_EQ(p.comissaoVenda, *c.comissoesDepois ? d(c.comissoesDepois) : d("9"));
    }
}

TEST(ProductPrices, GenreFromNcm)
{
    EXPECT_EQ(GeneroDoNcm(QStringLiteral("85044010")), 85);
    EXPECT_EQ(GeneroDoNcm(QStringLiteral(" 01012100 ")), 1);
    EXPECT_EQ(GeneroDoNcm(QStringLiteral("00000000")), 0);
    EXPECT_EQ(GeneroDoNcm(QString()), std::nullopt);
    EXPECT_EQ(GeneroDoNcm(QStringLiteral("   ")), std::nullopt);
    EXPECT_EQ(GeneroDoNcm(QStringLiteral("A1234567")), std::nullopt);
    EXPECT_EQ(GeneroDoNcm(QStringLiteral("8")), std::nullopt);
    EXPECT_EQ(GeneroDoNcm(QStringLiteral("٨٥123456")), std::nullopt); // digits of another script
}
