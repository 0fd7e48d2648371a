// The groupings of the fiscal book rows on a small invoice of mixed tax
// situations, CFOPs and rates.
#include "invoicing/invoice_book_rows_calc.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace
{

Decimal d(const char *t) { return Decimal::fromString(QString::fromLatin1(t)); }

LinhaEscrituracao linha(const char *valor, const char *desconto, const char *qtd, int cfop, int cst,
                        const char *aliquota, const char *base)
{
    LinhaEscrituracao l;
    l.valor = d(valor);
    l.desconto = d(desconto);
    l.qtd = d(qtd);
    l.cfop = cfop;
    l.cstIcms = cst;
    l.aliquotaIcms = d(aliquota);
    l.baseIcms = d(base);
    l.cstPis = l.cstCofins = 1;
    l.aliquotaPis = d("1.65");
    l.aliquotaCofins = d("7.6");
    l.basePis = l.baseCofins = l.baseIcms.isZero() ? (l.valor - l.desconto) * l.qtd : l.baseIcms;
    l.cstIpi = 50;
    return l;
}

// 100 at 18 %; 50 - 10 discount x 2 at 18 % (one group with the first);
// CST 20 of 100 with base 60 at 12 %; CST 70 of 30 without base; a line of
// another CFOP at 7 %
std::vector<LinhaEscrituracao> fixture()
{
    std::vector<LinhaEscrituracao> l{linha("100", "0", "1", 5102, 0, "18", "100"),
                                     linha("50", "10", "2", 5102, 0, "18", "80"),
                                     linha("100", "0", "1", 5102, 20, "12", "60"),
                                     linha("30", "0", "1", 5102, 70, "12", "0"),
                                     linha("10", "0", "1", 6102, 0, "7", "10")};
    l[0].aliquotaIpi = d("10");
    l[0].baseIpi = d("100");
    l[0].ipi = d("10");
    l[0].aliquotaSubstituicao = d("40");
    l[0].baseSt = d("140");
    const AcumuladorLinha a{1, 9, QStringLiteral("ICMS"), d("18"), d("50")};
    l[0].acumuladores = {a};
    l[1].acumuladores = {a};
    return l;
}

TEST(EscrituracaoSaida, IcmsAgrupadoPorSituacaoAliquotaECfopComOutras)
{
    const EscrituracaoSaida e = CalcularEscrituracaoSaida(fixture());
    ASSERT_EQ(e.icms.size(), 4u);
    struct Esperado {
        int cst, cfop;
        const char *aliquota, *valor, *base, *icms, *outras;
    };
    const Esperado esperado[] = {{0, 6102, "7", "10", "10", "0.7", "0"},
                                 {0, 5102, "18", "180", "180", "32.4", "0"},
                                 {20, 5102, "12", "100", "60", "7.2", "40"},
                                 {70, 5102, "12", "30", "0", "0", "30"}};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        const LinhaIcms &r = e.icms[i];
        EXPECT_EQ(r.sequencia, i + 1);
        EXPECT_EQ(r.cst, esperado[i].cst);
        EXPECT_EQ(r.cfop, esperado[i].cfop);
        EXPECT_EQ(r.aliquota, d(esperado[i].aliquota));
        EXPECT_EQ(r.valorContabil, d(esperado[i].valor));
        EXPECT_EQ(r.baseCalculo, d(esperado[i].base));
        EXPECT_EQ(r.valorIcms, d(esperado[i].icms));
        EXPECT_EQ(r.outras, d(esperado[i].outras));
        EXPECT_TRUE(r.isentas.isZero());
    }
    EXPECT_EQ(e.totalProdutos, d("320"));
    EXPECT_EQ(e.baseIcms, d("250"));
    EXPECT_EQ(e.valorIcms, d("40.3"));
}

TEST(EscrituracaoSaida, FederaisComValorBrutoEQuatroCasas)
{
    const EscrituracaoSaida e = CalcularEscrituracaoSaida(fixture());
    ASSERT_EQ(e.federais.size(), 4u); // PIS and COFINS, two CFOPs each
    const LinhaFederal &pis5102 = e.federais[0];
    EXPECT_EQ(pis5102.imposto, 4);
    EXPECT_EQ(pis5102.cfop, 5102);
    // the discount lowers the base, not the gross value of the lines
    EXPECT_EQ(pis5102.valorItem, d("330"));
    EXPECT_EQ(pis5102.baseCalculo, d("270"));
    // each line's PIS in cents: 1.65 + 1.32 + 0.99 + 0.495 -> 0.50
    EXPECT_EQ(pis5102.valorTotal, d("4.46"));
    const LinhaFederal &pis6102 = e.federais[1];
    EXPECT_EQ(pis6102.cfop, 6102);
    EXPECT_EQ(pis6102.valorTotal, d("0.16")); // 10 at 1.65 % = 0.165, half even
    EXPECT_EQ(e.federais[2].imposto, 5);
    EXPECT_EQ(e.federais[2].valorTotal, d("20.52"));
    EXPECT_EQ(e.pis, d("4.62"));
    EXPECT_EQ(e.cofins, d("21.28"));

}

// the rows and the header add the amounts each line states in cents, not
// the line's unrounded tax: 0.335 + 0.335 is 0.34 + 0.34, never 0.67
TEST(EscrituracaoSaida, ImpostosArredondadosPorLinhaComoODocumento)
{
    const struct {
        const char *nome, *valor, *qtd, *aliquota;
        const char *produtos, *icms, *pis, *cofins;
    } casos[] = {
        // 6.70 at 5 % = 0.335 per line
        {"MeioCentavoDeCadaLinha", "6.70", "1", "5", "13.40", "0.68", "0.68", "0.68"},
        // 3.333 x 1.5 = 4.9995 per line: the line's amount is 5.00
        {"QuantidadeFracionaria", "3.333", "1.5", "18", "10.00", "1.80", "1.80", "1.80"},
        // 0.01 at 2.5 %: nothing on the line, nothing in the sum
        {"MenosDeMeioCentavo", "0.01", "1", "2.5", "0.02", "0.00", "0.00", "0.00"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        std::vector<LinhaEscrituracao> linhas;
        for (int i = 0; i < 2; ++i) {
            LinhaEscrituracao l = linha(c.valor, "0", c.qtd, 5102, 0, c.aliquota, "0");
            l.baseIcms = l.basePis = l.baseCofins = ArredondarDinheiro(d(c.valor) * d(c.qtd));
            l.aliquotaPis = l.aliquotaCofins = d(c.aliquota);
            linhas.push_back(l);
        }
        const EscrituracaoSaida e = CalcularEscrituracaoSaida(linhas);
        EXPECT_EQ(e.totalProdutos, d(c.produtos));
        EXPECT_EQ(e.valorIcms, d(c.icms));
        EXPECT_EQ(e.pis, d(c.pis));
        EXPECT_EQ(e.cofins, d(c.cofins));
        ASSERT_EQ(e.icms.size(), 1u);
        EXPECT_EQ(e.icms[0].valorContabil, d(c.produtos));
        EXPECT_EQ(e.icms[0].valorIcms, d(c.icms));
    }
}

TEST(EscrituracaoSaida, SubstituicaoIpiEAcumuladores)
{
    const EscrituracaoSaida e = CalcularEscrituracaoSaida(fixture());
    // substitution: every group has a row, the first with its ST base
    ASSERT_EQ(e.substituicao.size(), 5u);
    const auto st = std::find_if(e.substituicao.begin(), e.substituicao.end(),
                                 [](const LinhaSubstituicao &r) { return r.iva == d("40"); });
    ASSERT_NE(st, e.substituicao.end());
    EXPECT_EQ(st->valorContabil, d("100"));
    EXPECT_EQ(st->baseCalculo, d("140"));
    // IPI: by CFOP, CST and rate
    ASSERT_EQ(e.ipi.size(), 3u);
    EXPECT_EQ(e.ipi[0].cfop, 5102);
    EXPECT_EQ(e.ipi[0].aliquota, d("0"));
    EXPECT_EQ(e.ipi[0].valorContabil, d("210"));
    EXPECT_EQ(e.ipi[1].aliquota, d("10"));
    EXPECT_EQ(e.ipi[1].ipi, d("10"));
    EXPECT_EQ(e.ipi[1].baseCalculo, d("100"));
    EXPECT_EQ(e.ipi[2].cfop, 6102);
    // the accumulator: value x rate x base share, the lines without one left out
    ASSERT_EQ(e.acumuladores.size(), 1u);
    EXPECT_EQ(e.acumuladores[0].valorContabil, d("180"));
    EXPECT_EQ(e.acumuladores[0].valorImposto, d("16.2"));
    EXPECT_EQ(e.acumuladores[0].grupo, 1);
    EXPECT_EQ(e.acumuladores[0].imposto, 9);
}

TEST(EscrituracaoSaida, NotaSemLinhasNaoTemLinhasNemTotais)
{
    const EscrituracaoSaida e = CalcularEscrituracaoSaida({});
    EXPECT_TRUE(e.icms.empty() && e.federais.empty() && e.ipi.empty() && e.substituicao.empty());
    EXPECT_TRUE(e.totalProdutos.isZero());
}

TEST(TotalDaNota, MantemIpiSubstituicaoFreteEDescontos)
{
    EXPECT_EQ(TotalDaNota(d("320"), {}), d("320"));
    EXPECT_EQ(TotalDaNota(d("320"), {d("10"), d("4"), d("5"), d("1"), d("2"), d("3"), d("0.5")}), d("338.5"));
}

} // namespace
