// The book rows of an inbound invoice worked out from its lines: the
// roundings of the ICMS rows and of the header totals, the value outside
// the base, the federal rows without the discount, the accumulators, and
// the check of the rows against the items.
#include "purchases/inbound/inbound_book_rows_calc.h"

#include <gtest/gtest.h>

namespace
{

Decimal d(const char *t) { return Decimal::fromString(QString::fromLatin1(t)); }

LinhaEntrada linha(const char *valor, const char *desconto, const char *qtd, int cfop, int cst, const char *aliquota,
                   const char *base)
{
    LinhaEntrada l;
    l.valor = d(valor);
    l.desconto = d(desconto);
    l.qtd = d(qtd);
    l.total = l.valor * l.qtd;
    l.cfop = cfop;
    l.cstIcms = cst;
    l.aliquotaIcms = d(aliquota);
    l.baseIcms = d(base);
    return l;
}

struct CasoIcms {
    const char *nome;
    std::vector<LinhaEntrada> linhas;
    size_t grupos;
    // first group
    const char *contabil, *base, *icms, *outras;
    // header
    const char *totalProdutos, *baseIcms, *valorIcms;
};

TEST(InboundBookRowsCalc, IcmsRowsAndHeaderTotals)
{
    const std::vector<CasoIcms> casos = {
        // the ICMS of the row keeps three places, the header's two
        {"base 33.30 at 7 %", {linha("33.30", "0", "1", 1102, 0, "7", "33.30")}, 1, "33.3", "33.3", "2.331", "0",
         "33.3", "33.3", "2.33"},
        // without base the whole value is outside, and counts in the products only
        {"base 0", {linha("12.5", "0", "2", 1102, 40, "0", "0")}, 1, "25", "0", "0", "25", "25", "0", "0"},
        // one CFOP, CST and rate: one row of the rounded sum, net of the discount
        {"two lines one group",
         {linha("10.005", "0", "1", 1102, 0, "18", "10"), linha("10", "1", "1", 1102, 0, "18", "9")},
         1, "19.00", "19", "3.42", "0", "19.005", "19", "3.42"},
        // a half cent rounds to the even digit
        {"half even", {linha("0.125", "0", "1", 1102, 0, "18", "0.125")}, 1, "0.12", "0.12", "0.022", "0", "0.125",
         "0.12", "0.02"},
        // a negative base adds to neither header total
        {"negative base", {linha("10", "0", "1", 1102, 0, "18", "-10")}, 1, "10", "-10", "-1.8", "0", "10", "0", "0"},
        // different CFOPs make their own rows, in CFOP order
        {"two groups",
         {linha("100", "0", "1", 2102, 0, "12", "100"), linha("50", "0", "1", 1102, 0, "18", "50")},
         2, "50", "50", "9", "0", "150", "150", "21"},
        {"no lines", {}, 0, "0", "0", "0", "0", "0", "0", "0"},
    };
    for (const CasoIcms &c : casos) {
        SCOPED_TRACE(c.nome);
        const EscrituracaoEntrada e = CalcularEscrituracaoEntrada(c.linhas);
        ASSERT_EQ(e.icms.size(), c.grupos);
        if (c.grupos) {
            const IcmsEscrito &r = e.icms.front();
            EXPECT_EQ(r.sequencia, 1);
            EXPECT_EQ(r.valorContabil, d(c.contabil));
            EXPECT_EQ(r.baseCalculo, d(c.base));
            EXPECT_EQ(r.valorIcms, d(c.icms));
            EXPECT_EQ(r.outras, d(c.outras));
            EXPECT_TRUE(r.isentas.isZero());
        }
        EXPECT_EQ(e.totalProdutos, d(c.totalProdutos));
        EXPECT_EQ(e.baseIcms, d(c.baseIcms));
        EXPECT_EQ(e.valorIcms, d(c.valorIcms));
    }
}

// The rows hold the whole document: the items' IPI and ICMS-ST, and the
// freight, insurance, other expenses and header taxes shared by value, so
// that they add up to the document's total
TEST(InboundBookRowsCalc, RowsHoldTheWholeDocumentAndAddUpToItsTotal)
{
    const auto com = [](LinhaEntrada l, const char *ipi, const char *st) {
        l.ipi = d(ipi);
        l.substituicao = d(st);
        return l;
    };
    const struct {
        const char *nome;
        std::vector<LinhaEntrada> linhas;
        DocumentoEntrada documento;
        std::vector<const char *> contabil, outras; // per row, in CFOP order
    } casos[] = {
        {"the item's IPI and ICMS-ST",
         {com(linha("100", "0", "1", 1403, 10, "18", "100"), "10", "5")},
         {d("0"), d("0"), d("0"), d("10"), d("5")},
         {"115"},
         {"0"}},
        {"freight shared by value",
         {linha("300", "0", "1", 1102, 0, "18", "300"), linha("100", "0", "1", 2102, 0, "12", "100")},
         {d("40"), d("0"), d("0"), d("0"), d("0")},
         {"330", "110"},
         {"0", "0"}},
        {"insurance, expenses and a header IPI the items lack",
         {linha("100", "0", "1", 1102, 0, "18", "100")},
         {d("0"), d("2"), d("3"), d("15"), d("0")},
         {"120"},
         {"0"}},
        {"a reduced base leaves the rest of the whole row outside",
         {com(linha("100", "0", "1", 1102, 20, "18", "60"), "10", "0")},
         {d("0"), d("0"), d("0"), d("10"), d("0")},
         {"110"},
         {"50"}},
        {"without base the whole row is outside",
         {linha("80", "0", "1", 1556, 90, "0", "0")},
         {d("4"), d("0"), d("0"), d("0"), d("0")},
         {"84"},
         {"84"}},
        {"the last item takes the cents left",
         {linha("1", "0", "1", 1102, 0, "18", "1"), linha("1", "0", "1", 2102, 0, "12", "1"),
          linha("1", "0", "1", 3102, 41, "0", "0")},
         {d("1"), d("0"), d("0"), d("0"), d("0")},
         {"1.33", "1.33", "1.34"},
         {"0", "0", "1.34"}},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        const EscrituracaoEntrada e = CalcularEscrituracaoEntrada(c.linhas, c.documento);
        ASSERT_EQ(e.icms.size(), c.contabil.size());
        Decimal soma, produtos;
        for (std::size_t i = 0; i < e.icms.size(); ++i) {
            EXPECT_EQ(e.icms[i].valorContabil, d(c.contabil[i])) << i;
            EXPECT_EQ(e.icms[i].outras, d(c.outras[i])) << i;
            soma += e.icms[i].valorContabil;
        }
        for (const LinhaEntrada &l : c.linhas)
            produtos += (l.valor - l.desconto) * l.qtd;
        // the products total stays the items' own
        EXPECT_EQ(e.totalProdutos, produtos);
        const DocumentoEntrada &x = c.documento;
        EXPECT_EQ(soma, produtos + x.frete + x.seguro + x.despesas + x.ipi + x.substituicao);
    }
}

TEST(InboundBookRowsCalc, FederalRowsTakeTheGrossValueAndFourPlaces)
{
    LinhaEntrada a = linha("10", "1", "3", 1102, 0, "0", "0");
    a.cstPis = 50;
    a.aliquotaPis = d("1.65");
    a.basePis = d("27");
    a.cstCofins = 50;
    a.aliquotaCofins = d("7.6");
    a.baseCofins = d("27");
    LinhaEntrada b = a; // same group
    b.basePis = d("0.33");
    const EscrituracaoEntrada e = CalcularEscrituracaoEntrada({a, b});
    ASSERT_EQ(e.federais.size(), 2u);
    const FederalEscrito &pis = e.federais[0];
    EXPECT_EQ(pis.imposto, 4);
    EXPECT_EQ(pis.cst, 50);
    EXPECT_EQ(pis.valorItem, d("60"));       // 2 x 10 x 3, the discount not taken off
    EXPECT_EQ(pis.baseCalculo, d("27.33"));
    EXPECT_EQ(pis.valorTotal, d("0.4509")); // 27.33 x 1.65 % = 0.450945
    EXPECT_EQ(e.pis, d("0.450945"));        // the header total adds the unrounded amount
    EXPECT_EQ(e.federais[1].imposto, 5);
    EXPECT_EQ(e.federais[1].valorTotal, d("4.104")); // 54 x 7.6 %
    // the ICMS row nets the discount
    EXPECT_EQ(e.icms.front().valorContabil, d("54"));
}

TEST(InboundBookRowsCalc, AccumulatorsGroupByTaxRateAndBase)
{
    LinhaEntrada a = linha("100", "0", "1", 1102, 0, "0", "0");
    a.acumuladores = {{3, 9, d("18"), d("50")}, {3, 8, d("1"), d("100")}};
    LinhaEntrada b = linha("33.33", "0", "1", 1102, 0, "0", "0");
    b.acumuladores = {{3, 9, d("18"), d("50")}};
    const LinhaEntrada semConjunto = linha("7", "0", "1", 1102, 0, "0", "0");
    const EscrituracaoEntrada e = CalcularEscrituracaoEntrada({a, b, semConjunto});
    ASSERT_EQ(e.acumuladores.size(), 2u);
    EXPECT_EQ(e.acumuladores[0].imposto, 8);
    EXPECT_EQ(e.acumuladores[0].valorImposto, d("1"));
    EXPECT_EQ(e.acumuladores[1].sequencia, 2);
    EXPECT_EQ(e.acumuladores[1].valorContabil, d("133.33"));
    // 133.33 x 18 % x 50 % = 11.99970
    EXPECT_EQ(e.acumuladores[1].valorImposto, d("11.9997"));
}

TEST(InboundBookRowsCalc, CheckComparesEveryCfopOfEitherSide)
{
    struct Caso {
        const char *nome;
        std::vector<ContabilPorCfop> itens, livro;
        bool confere;
    };
    const std::vector<Caso> casos = {
        {"equal", {{1102, d("10")}, {2102, d("5")}}, {{2102, d("5.00")}, {1102, d("10")}}, true},
        {"different", {{1102, d("10")}}, {{1102, d("10.01")}}, false},
        {"cfop of the items only", {{1102, d("10")}, {1403, d("1")}}, {{1102, d("10")}}, false},
        {"cfop of the book only", {{1102, d("10")}}, {{1102, d("10")}, {1403, d("1")}}, false},
        {"zero on one side", {{1102, d("10")}, {1403, d("0")}}, {{1102, d("10")}}, true},
        {"nothing", {}, {}, true},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(EscrituracaoConfere(c.itens, c.livro), c.confere) << c.nome;
}

} // namespace
