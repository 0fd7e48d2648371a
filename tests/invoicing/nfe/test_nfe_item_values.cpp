// The amounts of an NF-e's items: the spreading of the invoice's freight,
// insurance and discount, the discount out of the ICMS base, the ST from
// its base and rate, and which amounts count in the totals.
#include "invoicing/nfe/nfe_item_values.h"

#include <gtest/gtest.h>

namespace
{

Decimal d(const char *t) { return Decimal::fromInvariantString(QString::fromLatin1(t)); }

std::vector<Decimal> ds(std::initializer_list<const char *> l)
{
    std::vector<Decimal> r;
    for (const char *t : l)
        r.push_back(d(t));
    return r;
}

} // namespace

TEST(ValoresItensNFe, SpreadingGivesEveryCentAndTheLastItemTheRest)
{
    struct Caso {
        const char *valor;
        std::vector<Decimal> pesos, partes;
    } casos[] = {
        {"10.00", ds({"1", "1", "1"}), ds({"3.33", "3.33", "3.34"})},
        {"7.33", ds({"99.99", "87.29", "151.64"}), ds({"2.16", "1.89", "3.28"})},
        {"0.01", ds({"100", "1"}), ds({"0.01", "0.00"})},
        {"5.00", ds({"0", "0"}), ds({"0.00", "5.00"})},
        {"0", ds({"3", "4"}), ds({"0.00", "0.00"})},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.valor);
        const std::vector<Decimal> r = RatearNFe(d(c.valor), c.pesos);
        EXPECT_EQ(r, c.partes);
        Decimal soma;
        for (const Decimal &p : r)
            soma += p;
        EXPECT_EQ(soma, d(c.valor));
    }
}

TEST(ValoresItensNFe, TheDiscountLeavesTheBaseAndTheStFollowsItsBaseAndRate)
{
    ItemNFeEntrada a; // CST 10, 2 x 50.00, ST base 140.00 reduced by 10 %
    a.cst = 10, a.qtd = d("2"), a.unitario = d("50"), a.baseIcms = d("100"), a.aliquotaIcms = d("18");
    a.baseSt = d("140"), a.reducaoBaseSt = d("10"), a.aliquotaSt = d("18"), a.cstPis = 1, a.basePis = d("100"),
    a.aliquotaPis = d("1.65"), a.cstCofins = 6;
    ItemNFeEntrada b; // CST 20 (60 % base), 1 x 100.00, with IPI
    b.cst = 20, b.qtd = d("1"), b.unitario = d("100"), b.baseIcms = d("60"), b.aliquotaIcms = d("18");
    b.comIpi = true, b.baseIpi = d("100"), b.aliquotaIpi = d("10");
    ItemNFeEntrada c; // CST 60: the retained ST stays on the item, out of the totals
    c.cst = 60, c.qtd = d("1"), c.unitario = d("50"), c.baseSt = d("50"), c.aliquotaSt = d("18"), c.substituicao = d("9");
    RateioNFe r;
    r.desconto = d("25"), r.frete = d("10");
    const std::vector<ItemNFeValores> v = CalcularItensNFe({a, b, c}, r);
    ASSERT_EQ(v.size(), 3u);
    // the discount: 10.00, 10.00, 5.00 over 100, 100, 50
    EXPECT_EQ(v[0].vDesc, d("10"));
    EXPECT_EQ(v[2].vDesc, d("5"));
    EXPECT_EQ(v[0].vBC, d("90"));      // 100 x 90 / 100
    EXPECT_EQ(v[0].vICMS, d("16.2"));
    EXPECT_EQ(v[0].vBCST, d("113.4")); // 140 x 90 / 100 = 126, less 10 %
    EXPECT_EQ(v[0].vICMSST, d("4.21")); // 20.41 - 16.20
    EXPECT_EQ(v[0].vPIS, d("1.65"));
    EXPECT_EQ(v[0].vCOFINS, Decimal()); // CST 06 carries no amount
    EXPECT_EQ(v[1].vBC, d("54"));      // the reduction kept: 60 x 90 / 100
    EXPECT_EQ(v[1].pRedBC, d("40"));
    EXPECT_EQ(v[1].vIPI, d("10"));
    EXPECT_EQ(v[2].vBC, Decimal());
    EXPECT_EQ(v[2].vBCSTRet, d("50"));
    EXPECT_EQ(v[2].vICMSSTRet, d("9"));
    const TotaisNFe t = SomarItensNFe(v);
    EXPECT_EQ(t.vProd, d("250"));
    EXPECT_EQ(t.vDesc, d("25"));
    EXPECT_EQ(t.vFrete, d("10"));
    EXPECT_EQ(t.vBC, d("144"));
    EXPECT_EQ(t.vBCST, d("113.4"));
    EXPECT_EQ(t.vST, d("4.21"));
    EXPECT_EQ(t.vNF(), d("249.21")); // 250 - 25 + 4.21 + 10 + 10
}

// The ST is the tax on its base less the issuer's own ICMS on the
// operation: 37,05 to another state at 12 %, a 40 % margin, 18 % there:
// 51,87 x 18 % = 9,34 less 37,05 x 12 % = 4,45 gives 4,89. A Simples
// issuer works the same own ICMS (at its ICMS code's rate) only for this.
TEST(ValoresItensNFe, TheStIsNetOfTheIssuersOwnIcms)
{
    struct Caso {
        int cst;
        const char *baseIcms, *aliquotaIcms, *aliquotaPropria, *st;
    } casos[] = {
        {10, "37.05", "12", "0", "4.89"},  {70, "37.05", "12", "0", "4.89"},
        {30, "0", "0", "12", "9.34"},      // the own operation bears no ICMS: nothing to take off
        {201, "0", "0", "12", "4.89"},     {202, "0", "0", "12", "4.89"},
        {203, "0", "0", "12", "4.89"},     {202, "0", "0", "0", "9.34"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.cst);
        ItemNFeEntrada e;
        e.cst = c.cst, e.qtd = d("1"), e.unitario = d("37.05"), e.baseIcms = d(c.baseIcms);
        e.aliquotaIcms = d(c.aliquotaIcms), e.aliquotaPropriaSt = d(c.aliquotaPropria);
        e.baseSt = d("51.87"), e.aliquotaSt = d("18");
        const std::vector<ItemNFeValores> v = CalcularItensNFe({e}, {});
        ASSERT_EQ(v.size(), 1u);
        EXPECT_EQ(v[0].vBCST, d("51.87"));
        EXPECT_EQ(v[0].vICMSST, d(c.st));
        EXPECT_EQ(SomarItensNFe(v).vNF(), d("37.05") + d(c.st));
    }
}

// An item's own discount is stated on it: vProd at its price, vDesc what
// the discount takes off the line plus the line's share of the invoice's
// discount, which is spread over the lines as billed. The bases, the
// reduction and the Simples credit stay those of the line.
TEST(ValoresItensNFe, TheItemsOwnDiscountIsStatedOnIt)
{
    ItemNFeEntrada a; // 3 x (10.00 - 1.00)
    a.cst = 0, a.qtd = d("3"), a.unitario = d("9"), a.descontoUnitario = d("1"), a.baseIcms = d("27"),
    a.aliquotaIcms = d("18");
    ItemNFeEntrada b; // 2 x (20.00 - 1.00), 60 % of the base
    b.cst = 20, b.qtd = d("2"), b.unitario = d("19"), b.descontoUnitario = d("1"), b.baseIcms = d("22.80"),
    b.aliquotaIcms = d("18");
    ItemNFeEntrada c; // 1 x (10.00 - 0.50), a Simples credit of 2.56 %
    c.cst = 101, c.qtd = d("1"), c.unitario = d("9.50"), c.descontoUnitario = d("0.50"), c.aliquotaCreditoSN = d("2.56");
    RateioNFe r;
    r.desconto = d("2"); // over 27.00, 38.00 and 9.50: 0.72, 1.02 and 0.26
    const std::vector<ItemNFeValores> v = CalcularItensNFe({a, b, c}, r);
    ASSERT_EQ(v.size(), 3u);
    const struct {
        const char *vProd, *vDesc, *vBC, *vICMS;
    } esperado[] = {{"30", "3.72", "26.28", "4.73"}, {"40", "3.02", "22.19", "3.99"}, {"10", "0.76", "0", "0"}};
    for (std::size_t i = 0; i < v.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(v[i].vProd, d(esperado[i].vProd));
        EXPECT_EQ(v[i].vDesc, d(esperado[i].vDesc));
        EXPECT_EQ(v[i].vBC, d(esperado[i].vBC));
        EXPECT_EQ(v[i].vICMS, d(esperado[i].vICMS));
    }
    EXPECT_EQ(v[1].pRedBC, d("40")); // 22.80 of the line of 38.00
    EXPECT_EQ(v[2].vCredICMSSN, d("0.24")); // 9.50 x 2.56 %
    const TotaisNFe t = SomarItensNFe(v);
    EXPECT_EQ(t.vProd, d("80"));
    EXPECT_EQ(t.vDesc, d("7.50"));
    EXPECT_EQ(t.vNF(), d("72.50")); // the lines less the invoice's discount

    // without a discount of either kind the item carries none
    ItemNFeEntrada e;
    e.cst = 0, e.qtd = d("2"), e.unitario = d("45.67");
    const std::vector<ItemNFeValores> s = CalcularItensNFe({e}, {});
    EXPECT_EQ(s[0].vProd, d("91.34"));
    EXPECT_EQ(s[0].vDesc, Decimal());
}
