// The invoice line of an order item, the invoice totals, the split into
// invoices of 999 lines and the invoice's texts.
#include "invoicing/order_invoicing_calc.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{

Decimal d(const char *t) { return Decimal::fromString(QString::fromLatin1(t)); }

struct CasoItem {
    const char *nome;
    const char *valor, *desconto, *qtd, *descontoNF;
    const char *icms, *bcIcms, *pis, *cofins, *ipi, *iva, *reducaoSt;
    bool simples;
    // expected
    const char *valorLiquido, *total, *baseIcms, *icmsLinha, *icmsCabecalho, *baseSt, *pisV, *cofinsV, *ipiV,
        *credito, *aliquotaIcms;
};

void PrintTo(const CasoItem &c, std::ostream *os) { *os << c.nome; }

class ItemNotaTabela : public ::testing::TestWithParam<CasoItem>
{
};

TEST_P(ItemNotaTabela, LinhaDoItem)
{
    const CasoItem &c = GetParam();
    ItemParaNota it;
    it.valor = d(c.valor);
    it.desconto = d(c.desconto);
    it.qtd = d(c.qtd);
    it.tributacao.icms = d(c.icms);
    it.tributacao.bcIcms = d(c.bcIcms);
    it.tributacao.aliquotaPis = d(c.pis);
    it.tributacao.aliquotaCofins = d(c.cofins);
    it.tributacao.aliquotaIpi = d(c.ipi);
    it.tributacao.iva = d(c.iva);
    it.tributacao.reducaoBcSt = d(c.reducaoSt);
    it.tributacao.cstIcms = c.simples ? 101 : 0;
    const ItemNota n = CalcularItemNota(it, ParametrosNota{d(c.descontoNF), c.simples, d("1.36")});
    if (c.simples) {
        // only the CSOSNs that grant the credit carry it
        for (int csosn : {102, 103, 202, 300, 400, 500}) {
            it.tributacao.cstIcms = csosn;
            EXPECT_EQ(CalcularItemNota(it, ParametrosNota{d(c.descontoNF), true, d("1.36")}).creditoSimples, Decimal())
                << csosn;
        }
    }
    EXPECT_EQ(n.valor, d(c.valorLiquido));
    EXPECT_EQ(n.total, d(c.total));
    EXPECT_EQ(n.baseIcms, d(c.baseIcms));
    EXPECT_EQ(n.icms, d(c.icmsLinha));
    EXPECT_EQ(n.icmsCabecalho, d(c.icmsCabecalho));
    EXPECT_EQ(n.baseSt, d(c.baseSt));
    EXPECT_EQ(n.pis, d(c.pisV));
    EXPECT_EQ(n.cofins, d(c.cofinsV));
    EXPECT_EQ(n.ipi, d(c.ipiV));
    EXPECT_EQ(n.creditoSimples, d(c.credito));
    EXPECT_EQ(n.aliquotaIcms, d(c.aliquotaIcms));
    EXPECT_EQ(n.basePis, d(c.pis) > Decimal() ? n.total : Decimal());
}

INSTANTIATE_TEST_SUITE_P(
    Casos, ItemNotaTabela,
    ::testing::Values(
        // 10.00 - 1.00 = 9.0000, share 0.45: 8.55 x 3 = 25.65; 25.65 x 10 % = 2.565 -> 2.56 (half even)
        CasoItem{"DescontoDaNota", "10.00", "1.00", "3", "5", "18", "100", "1.65", "7.6", "10", "0", "0", false,
                 "8.55", "25.65", "25.65", "4.62", "4.62", "0", "0.42", "1.95", "2.56", "0", "18"},
        // base percentage 50: half the base in cents (16.665 -> 16.66, half
        // even), the line's ICMS on it and the working value halved once more
        CasoItem{"BaseReduzida", "33.33", "0", "1", "0", "18", "50", "0", "0", "0", "0", "0", false, "33.33",
                 "33.33", "16.66", "3.00", "1.50", "0", "0", "0", "0", "0", "18"},
        // base percentage 0: the whole total is the base, no working ICMS
        CasoItem{"SemPercentual", "100", "0", "1", "0", "18", "0", "0", "0", "0", "0", "0", false, "100", "100.00",
                 "100.00", "18.00", "0", "0", "0", "0", "0", "0", "18"},
        // IVA 40 on 100.00: ST base 140.00 whatever the ST reduction holds
        CasoItem{"BaseST", "100", "0", "1", "0", "18", "100", "0", "0", "0", "40", "30", false, "100", "100.00",
                 "100.00", "18.00", "18.00", "140.00", "0", "0", "0", "0", "18"},
        // Simples Nacional: no ICMS rate or base, the credit at 1.36 %
        CasoItem{"Simples", "100", "0", "1", "0", "18", "50", "0", "0", "0", "0", "0", true, "100", "100.00", "0",
                 "0", "0", "0", "0", "0", "0", "1.36", "0"},
        // no ICMS rate: no base, the percentage reduces nothing
        CasoItem{"SemIcms", "20", "0", "2", "0", "0", "60", "0", "0", "0", "0", "0", false, "20", "40.00", "0", "0",
                 "0", "0", "0", "0", "0", "0", "0"}),
    [](const auto &info) { return std::string(info.param.nome); });

// What the line writes as VALOR and DESCONTO: the item's price and the
// discount that takes it to the net unit value, so that the line stated at
// its price less its discount is its total; without a discount the net
// unit value (a consumer invoice's in cents) and none.
TEST(ItemNota, PrecoEDescontoDaLinha)
{
    const struct {
        const char *valor, *desconto, *qtd, *descontoNF;
        bool consumidor;
        const char *preco, *descontoLinha, *total;
    } casos[] = {
        {"10.00", "1.00", "3", "0", false, "10.00", "1.00", "27.00"},
        // the invoice's discount in percent joins the item's: 9.0000 - 0.45
        {"10.00", "1.00", "3", "5", false, "10.00", "1.45", "25.65"},
        {"20.00", "0", "2", "5", false, "20.00", "1.00", "38.00"},
        {"12.3456", "0", "2", "0", false, "12.3456", "0", "24.69"},
        // the consumer invoice's net unit value to four places, as the
        // counter works it: 19.99 - 1.999 = 17.991, 4 x 17.991 = 71.964
        {"19.99", "1.999", "4", "0", true, "19.99", "1.999", "71.96"},
        {"19.99", "1.999", "10", "0", true, "19.99", "1.999", "179.91"},
        {"45.67", "0", "1", "0", true, "45.67", "0", "45.67"},
        // a price of four places is billed as it is, the line in cents
        {"1.2355", "0", "1", "0", true, "1.2355", "0", "1.24"},
        {"10.005", "0", "3", "0", true, "10.005", "0", "30.02"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(std::string(c.valor) + " - " + c.desconto + " x " + c.qtd);
        ItemParaNota it;
        it.valor = d(c.valor);
        it.desconto = d(c.desconto);
        it.qtd = d(c.qtd);
        ParametrosNota p{d(c.descontoNF)};
        p.consumidor = c.consumidor;
        const ItemNota n = CalcularItemNota(it, p);
        EXPECT_EQ(n.preco, d(c.preco));
        EXPECT_EQ(n.desconto, d(c.descontoLinha));
        EXPECT_EQ(n.total, d(c.total));
        EXPECT_EQ(ArredondarDinheiro((n.preco - n.desconto) * it.qtd), n.total);
    }
}

// The consumer invoice's line: the net value to 4 places, no ST, and a
// Simples company's credit at the rate of the item's ALIQUOTA row
TEST(ItemNotaConsumidor, QuatroCasasSemSTECreditoPelaAliquotaDoItem)
{
    const struct {
        const char *nome;
        const char *valor, *icms, *iva;
        bool simples;
        const char *liquido, *baseSt, *baseSn, *icmsSn, *pCredSn, *aliquotaIcms;
    } casos[] = {
        // the net unit value to four places, as the NF-e's and the order's
        {"QuatroCasas", "10.005", "18", "0", false, "10.005", "0", "0", "0", "0", "18"},
        {"SemST", "100", "18", "40", false, "100", "0", "0", "0", "0", "18"},
        {"Simples", "100", "2.5", "0", true, "100", "0", "100.00", "2.50", "2.5", "0"},
        {"SimplesSemAliquota", "100", "0", "0", true, "100", "0", "0", "0", "0", "0"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        ItemParaNota it;
        it.valor = d(c.valor);
        it.qtd = d("1");
        it.tributacao.icms = d(c.icms);
        it.tributacao.iva = d(c.iva);
        it.tributacao.cstIcms = c.simples ? 102 : 0; // the CSOSN does not decide the consumer's credit
        ParametrosNota p{Decimal(), c.simples, d("1.36")};
        p.consumidor = true;
        const ItemNota n = CalcularItemNota(it, p);
        EXPECT_EQ(n.valor, d(c.liquido));
        EXPECT_EQ(n.baseSt, d(c.baseSt));
        EXPECT_EQ(n.baseSimples, d(c.baseSn));
        EXPECT_EQ(n.creditoSimples, d(c.icmsSn));
        EXPECT_EQ(n.aliquotaSimples, d(c.pCredSn));
        EXPECT_EQ(n.aliquotaIcms, d(c.aliquotaIcms));
    }
    // so does the NF-e
    ItemParaNota it;
    it.valor = d("10.005");
    it.qtd = d("1");
    EXPECT_EQ(CalcularItemNota(it, ParametrosNota{}).valor, d("10.0050"));
}

// The lines of one invoice add up to the exact sum of their net amounts
// rounded once, as the order's total is; the cent the rounding of a line
// leaves goes to the next, whose net unit value follows its total. Each
// case: price x quantity less the discount per unit, for the consumer and
// for the NF-e alike.
TEST(ItemNota, AsLinhasDaNotaSomamOTotalDoPedido)
{
    struct Linha {
        const char *valor, *qtd, *desconto;
        const char *total; // expected
    };
    const struct {
        const char *nome;
        std::vector<Linha> linhas;
        const char *soma;
    } casos[] = {
        // 10 x 19,99 at 10 %: 17,991 a unit; two places would have made it 179,90
        {"DezA1999", {{"19.99", "10", "1.999", "179.91"}}, "179.91"},
        {"TresA1999", {{"19.99", "3", "1.999", "53.97"}}, "53.97"},
        // 17,955 and 8,955: each rounded alone they are 26,92
        {"DuasMeiasDeCentavo", {{"19.95", "1", "1.995", "17.96"}, {"9.95", "1", "0.995", "8.95"}}, "26.91"},
        {"ComItemSemDesconto",
         {{"19.99", "4", "1.999", "71.96"}, {"45.67", "1", "0", "45.67"}, {"19.95", "1", "1.995", "17.96"},
          {"9.95", "1", "0.995", "8.95"}},
         "144.54"},
        {"Fracionado", {{"12.35", "0.355", "0.6175", "4.17"}, {"8.99", "1.5", "0.8990", "12.13"}}, "16.30"},
    };
    for (const bool consumidor : {true, false})
        for (const auto &c : casos) {
            SCOPED_TRACE(c.nome);
            SCOPED_TRACE(consumidor);
            ParametrosNota p;
            p.consumidor = consumidor;
            SomaLinhasNota soma;
            Decimal total, exato;
            for (const Linha &l : c.linhas) {
                ItemParaNota it;
                it.valor = d(l.valor);
                it.qtd = d(l.qtd);
                it.desconto = d(l.desconto);
                const ItemNota n = CalcularItemNota(it, p, &soma);
                EXPECT_EQ(n.total, d(l.total)) << l.valor;
                // the line as the documents work it: price less discount, times quantity
                EXPECT_EQ(ArredondarDinheiro((n.preco - n.desconto) * it.qtd), n.total) << l.valor;
                EXPECT_EQ(n.preco, it.valor);
                total += n.total;
                exato += (it.valor - it.desconto) * it.qtd;
            }
            EXPECT_EQ(total, d(c.soma));
            EXPECT_EQ(total, ArredondarDinheiro(exato));
        }
}

TEST(TotaisNota, SomamAsLinhasETiramODescontoDoPedido)
{
    ItemParaNota a;
    a.valor = d("10");
    a.qtd = d("2");
    a.pesoBruto = d("1.5");
    a.pesoLiquido = d("1.2");
    a.tributacao.aliquotaIpi = d("10");
    a.tributacao.icms = d("18");
    a.tributacao.bcIcms = d("100");
    ItemParaNota b = a;
    b.valor = d("5");
    b.qtd = d("1");
    TotaisNota t;
    const ParametrosNota p;
    t.somar(a, CalcularItemNota(a, p));
    t.somar(b, CalcularItemNota(b, p));
    EXPECT_EQ(t.produtos, d("25"));
    EXPECT_EQ(t.ipi, d("2.50"));
    EXPECT_EQ(t.baseIcms, d("25"));
    EXPECT_EQ(t.icms, d("4.50"));
    EXPECT_EQ(t.pesoBruto, d("4.5"));
    EXPECT_EQ(t.pesoLiquido, d("3.6"));
    EXPECT_EQ(t.linhas, 2);
    EXPECT_EQ(t.totalProduto(d("3")), d("22"));
    EXPECT_EQ(t.total(d("3")), d("24.50"));
}

TEST(PartesDaNota, NoMaximo999LinhasPorNota)
{
    EXPECT_EQ(PartesDaNota(1000), (std::vector<int>{999, 1}));
    EXPECT_EQ(PartesDaNota(999), (std::vector<int>{999}));
    EXPECT_EQ(PartesDaNota(1999), (std::vector<int>{999, 999, 1}));
    EXPECT_EQ(PartesDaNota(1), (std::vector<int>{1}));
    EXPECT_TRUE(PartesDaNota(0).empty());
}

TEST(MensagemAdicional, SimplesTrazOCreditoENormalAsMensagensFiscais)
{
    EXPECT_EQ(MensagemAdicionalNota(true, d("12.345"), d("1.36"), QStringLiteral("ignorada")),
              QStringLiteral("DOCUMENTO EMITIDO POR ME OU EPP OPTANTE PELO SIMPLES NACIONAL e NAO GERA DIREITO A "
                             "CREDITO FISCAL DE IPI.PERMITE O APROVEITAMENTO DO CREDITO DE ICMS NO VALOR DE R$...12,34; "
                             "CORRESPONDENTE A ALIQUOTA DE ... % 1,36,NOS TERMOS DO ART. 23 DA LC 123/2006\r"));
    EXPECT_EQ(MensagemAdicionalNota(false, d("5"), d("1.36"), QStringLiteral("ITEN(s) 1,  X\r\n")),
              QStringLiteral("\r\rITEN(s) 1,  X\r\n"));
}

TEST(MensagensFiscais, CadaMensagemListaSeusItens)
{
    QStringList avisos;
    const QString memo = TextoMensagensFiscais(
        {{3, 1}, {3, 2}, {5, 2}, {7, 4}},
        [](int codigo) -> std::optional<QString> {
            if (codigo == 7)
                return std::nullopt;
            return QStringLiteral("TEXTO %1").arg(codigo);
        },
        &avisos);
    EXPECT_EQ(memo, QStringLiteral("ITEN(s) 1, 2,  TEXTO 3\r\nITEN(s) 2,  TEXTO 5\r\n"));
    EXPECT_EQ(avisos, QStringList{QStringLiteral("Mensagem fiscal não encontrada !!!")});
}

} // namespace
