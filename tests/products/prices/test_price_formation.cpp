// The price formation and the payment-plan simulation as plain arithmetic,
// and the reading of a supplier's price list: fields, descriptions, prices
// and the line that stops the import.
#include "products/prices/price_formation.h"
#include "products/prices/price_list_import.h"

#include "core/encoding/win1252.h"

#include <gtest/gtest.h>

namespace {

// Checks the price arithmetic and the reading of a supplier's list without a database or a form.
// The formation and simulation tests feed tables of percentages and plans and compare the results,
// mostly as the text shown to the user. The list tests follow the import's own path: bytes become
// text, text becomes numbered lines, and a line becomes a description and a sale price. A line
// that cannot be converted ends the reading with an exception that names it.
Decimal dec(const char *s) { return Decimal::fromString(QString::fromLatin1(s)); }

TEST(FormacaoPreco, CostSalePriceAndProfitFromThePercentages)
{
    // In the first case the cost is 100 + 5 % + 10 % = 115, and the other percentages add up to S
    // = 10 + 18 + 20 + 2 + 5 = 55. The sale price is 115 / (1 - 0,55) = 255,56, and the profit is
    // 20 % of it, 51,11. With S at 100 or above there is no divisor left, so the prices and the
    // profit are zero while the purchase cost stays.
    const struct {
        const char *nome;
        FormacaoPreco::Percentuais p;
        const char *custo, *venda, *precoCusto, *lucro;
    } casos[] = {
        {"S = 55", {dec("100"), dec("5"), dec("10"), dec("10"), dec("18"), dec("20"), dec("2"), dec("5")},
         "115", "255.5555555556", "115", "51,11"},
        {"S = 100", {dec("100"), dec("5"), dec("10"), dec("10"), dec("18"), dec("65"), dec("2"), dec("5")},
         "115", "0", "0", "0,00"},
        {"S acima de 100", {dec("100"), dec("0"), dec("0"), dec("50"), dec("50"), dec("20"), dec("0"), dec("0")},
         "100", "0", "0", "0,00"},
        {"sem percentuais", {dec("80"), dec("0"), dec("0"), dec("0"), dec("0"), dec("0"), dec("0"), dec("0")},
         "80", "80", "80", "0,00"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        const FormacaoPreco::Resultado r = FormacaoPreco::Calcular(c.p);
        EXPECT_EQ(r.custoCompra, dec(c.custo));
        // The price is compared with ten decimals, so it must not be rounded to cents here;
        // Mostrar does that for display.
        EXPECT_EQ(r.precoVenda, dec(c.venda));
        EXPECT_EQ(r.precoCusto, dec(c.precoCusto));
        EXPECT_EQ(FormacaoPreco::Mostrar(r.lucroLiquido), QString::fromLatin1(c.lucro));
    }
}

TEST(SimulacaoPreco, PlanPriceAndInstalments)
{
    // Type P takes only the surcharge: 50 + 10 % = 55, in 5 instalments of 11, with the 3 %
    // discount ignored. The other type takes only the discount: 50 - 4 % = 48, in 2 of 24. Zero
    // instalments count as one, which avoids a division by zero.
    const struct {
        const char *nome;
        const char *base;
        SimulacaoPreco::Plano plano;
        const char *preco, *parcela;
    } casos[] = {
        {"acréscimo", "50", {QStringLiteral("P"), 5, dec("10"), dec("3")}, "55,00", "11,00"},
        {"desconto de outro tipo", "50", {QStringLiteral("N"), 2, dec("10"), dec("4")}, "48,00", "24,00"},
        {"sem parcelas: uma só", "50", {QStringLiteral("P"), 0, dec("10"), dec("0")}, "55,00", "55,00"},
        {"sem produto", "0", {QStringLiteral("P"), 3, dec("10"), dec("0")}, "0,00", "0,00"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        const SimulacaoPreco::Resultado r = SimulacaoPreco::Simular(dec(c.base), c.plano);
        EXPECT_EQ(FormacaoPreco::Mostrar(r.preco), QString::fromLatin1(c.preco));
        EXPECT_EQ(FormacaoPreco::Mostrar(r.parcela), QString::fromLatin1(c.parcela));
    }
}

TEST(TabelaPrecoFornecedor, LinesFieldsAndProducts)
{
    const QString descricao120 = QStringLiteral("chave ") + QString(114, QLatin1Char('x'));
    // One text holds the variations accepted: a blank line, pipes at both ends, spaces around
    // fields, a thousands dot and a last line without a line break.
    const std::vector<LinhaTabelaPreco> linhas = LerTabelaPreco(
        QStringLiteral("REF1|Chave 10mm|12,50\r\n\r\n  |REF2| Alicate  |7|\r\nREF3|") + descricao120 + QStringLiteral("|1.234,5"));
    ASSERT_EQ(linhas.size(), 3u);
    EXPECT_EQ(linhas[0].numero, 1);
    EXPECT_EQ(linhas[0].referencia, QStringLiteral("REF1"));
    EXPECT_EQ(linhas[0].preco, dec("12.5"));
    EXPECT_EQ(LinhaListaImportada(linhas[0]), QStringLiteral("REF1 - Chave 10mm R$:12,50"));
    EXPECT_EQ(DescricaoImportada(linhas[0].descricao), QStringLiteral("CHAVE 10MM"));
    EXPECT_EQ(linhas[1].numero, 3); // the blank line is skipped, not renumbered
    EXPECT_EQ(linhas[1].referencia, QStringLiteral("REF2"));
    EXPECT_EQ(DescricaoImportada(linhas[1].descricao), QStringLiteral("ALICATE"));
    EXPECT_EQ(linhas[1].preco, dec("7"));
    EXPECT_EQ(linhas[2].preco, dec("1234.5"));
    // The description had 120 characters and is cut to 100.
    EXPECT_EQ(DescricaoImportada(linhas[2].descricao).size(), 100);
    EXPECT_EQ(PrecoVendaImportado(dec("12.5"), dec("140")), dec("30"));
    // 3.33 x 1.333 keeps all its decimals; the sale price is not rounded to cents.
    EXPECT_EQ(PrecoVendaImportado(dec("3.33"), dec("33.3")), dec("4.43889"));
}

TEST(TabelaPrecoFornecedor, ALineThatDoesNotConvertStopsNamingIt)
{
    const struct {
        const char *nome;
        QString texto;
        QString trecho;
    } casos[] = {
        {"dois campos", QStringLiteral("A|B|1,00\nREF2|Sem preco\n"), QStringLiteral("Linha 2")},
        {"ponto decimal", QStringLiteral("A|B|12.50"), QStringLiteral("Linha 1")},
        {"cabeçalho", QStringLiteral("Referencia|Descricao|Preco\nA|B|1"), QStringLiteral("Linha 1")},
        {"referência longa", QStringLiteral("A|B|1\n\n") + QString(31, QLatin1Char('R')) + QStringLiteral("|B|1"),
         QStringLiteral("Linha 3")},
        {"preço negativo", QStringLiteral("A|B|1\nC|D|-5,00"), QStringLiteral("Linha 2: o preço de compra")},
        {"mais dígitos que um número", QStringLiteral("A|B|") + QString(40, QLatin1Char('9')), QStringLiteral("Linha 1")},
        {"maior que a coluna", QStringLiteral("A|B|1.000.000.000.000,00"), QStringLiteral("Linha 1")},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        try {
            LerTabelaPreco(c.texto);
            ADD_FAILURE() << "aceitou";
        } catch (const ErroTabelaPreco &e) {
            EXPECT_TRUE(e.texto().startsWith(c.trecho)) << e.texto().toStdString();
        }
    }
}

TEST(TabelaPrecoFornecedor, Utf8WhenValidElseWindows1252)
{
    EXPECT_EQ(TextoTabelaPreco(QStringLiteral("R|Pinça|1").toUtf8()), QStringLiteral("R|Pinça|1"));
    EXPECT_EQ(TextoTabelaPreco(QByteArray("\xEF\xBB\xBFR|A|1")), QStringLiteral("R|A|1"));
    // In Windows-1252 the ç is a single byte that is not valid UTF-8 before an a, so the fallback
    // decoding is used. The dash tells this encoding from Latin-1, which has no such character.
    EXPECT_EQ(TextoTabelaPreco(win1252::encode(QStringLiteral("R|Pinça – aço|1"))), QStringLiteral("R|Pinça – aço|1"));
}

} // namespace
