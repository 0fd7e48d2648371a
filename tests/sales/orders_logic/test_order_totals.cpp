// The order's totals, its block texts and what the customer check does to
// the order.
#include "sales/order_totals.h"

#include <gtest/gtest.h>

namespace
{

// Runs the order calculations on values held in memory, with no database: totals and block reason,
// the text listing blocked items, the verdict of the customer check, and unit prices of boxes.
// Decimals are built from text, so a case holds exactly the figure written, and the expected
// results are worked out by hand. The larger tests are tables of cases, with SCOPED_TRACE naming
// the case that fails.
Decimal d(const char *texto) { return Decimal::fromString(QString::fromLatin1(texto)); }

// an item of a product registered with no maximum-discount limit worth noting
ItemParaTotal item(int numero, const char *valor, const char *desconto, const char *qtd,
                   const char *descontoMaximo = "100")
{
    // Commission, cost, list price, weights and temProduto keep their defaults here; a test that
    // needs them sets them on the returned item.
    ItemParaTotal i;
    i.item = numero;
    i.valor = d(valor);
    i.desconto = d(desconto);
    i.qtd = d(qtd);
    i.descontoMaximo = d(descontoMaximo);
    return i;
}

TEST(OrderTotals, BlockTextsFromItemAndSalespersonLimits)
{
    const struct {
        const char *caso;
        QString situacao;
        const char *maximoVendedor;
        std::vector<ItemParaTotal> itens;
        const char *percentual; // order discount % against the gross amount
        QString motivo;
        QString situacaoGravada;
    } casos[] = {
        // 2.00 of discount on 20.00 is 10 %, within a maximum of 10
        {"ten percent within ten", "N", "10", {item(1, "10.00", "1.00", "2")}, "10.00", "", "N"},
        {"ten percent over 9.99",
         "N",
         "9.99",
         {item(1, "10.00", "1.00", "2")},
         "10.00",
         BloqueioPedido::DescontoVendedor,
         "B"},
        // 1.51 on 10.00 is 15.1 % over the product's 15; 1.50 is exactly 15
        {"item over its product's maximum",
         "N",
         "100",
         {item(1, "10.00", "1.51", "1", "15"), item(2, "10", "0", "1")},
         "7.55",
         "Iten(S) 1 -  bloqueado",
         "B"},
        {"item at its product's maximum", "N", "100", {item(1, "10.00", "1.50", "1", "15")}, "15.00", "", "N"},
        {"the salesperson's text replaces the items'",
         "N",
         "0",
         {item(1, "10.00", "5", "1", "10")},
         "50.00",
         BloqueioPedido::DescontoVendedor,
         "B"},
        {"a maximum of 0 blocks any discount",
         "L",
         "0",
         {item(1, "10.00", "0.01", "1")},
         "0.10",
         BloqueioPedido::DescontoVendedor,
         "B"},
        {"a maximum of 0 and no discount", "L", "0", {item(1, "10.00", "0", "3")}, "0.00", "", "L"},
        {"an approved order stays approved",
         "S",
         "0",
         {item(1, "10.00", "1", "1")},
         "10.00",
         BloqueioPedido::DescontoVendedor,
         "S"},
        {"a blocked order without reason stays blocked", "B", "10", {item(1, "10.00", "0", "1")}, "0.00", "", "B"},
        {"items of price or quantity 0 never block",
         "N",
         "100",
         {item(1, "0", "1", "1", "0"), item(2, "10", "1", "0", "0")},
         "0.00",
         "",
         "N"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        const TotaisPedido t = CalcularTotal({c.situacao, d(c.maximoVendedor), c.itens});
        // The gross amount is price times quantity before discount, over all items: in the case of
        // the item over its maximum, 1.51 on 20.00 gives 7.55. With a gross amount of 0 the
        // percentage is 0.
        EXPECT_EQ(t.descontoPercentual, d(c.percentual));
        EXPECT_EQ(t.motivoBloqueio, c.motivo);
        EXPECT_EQ(t.situacao, c.situacaoGravada);
        // The reason found and the reason stored differ for an approved order: it stays S,
        // motivoBloqueio still names the salesperson's limit, and motivoGravado is empty. A reason
        // is stored just with situation B.
        EXPECT_EQ(t.motivoGravado, c.situacaoGravada == QLatin1String("B") ? c.motivo : QString());
    }
}

TEST(OrderTotals, SumsOverItemsWithTheirProducts)
{
    ItemParaTotal a = item(1, "10.00", "1.00", "2");
    a.comissao = d("5");
    a.precoCusto = d("6.125");
    a.precoVenda = d("11");
    a.pesoBruto = d("1.5");
    a.pesoLiquido = d("1.25");
    ItemParaTotal b = item(2, "3.333", "0", "1.5");
    b.comissao = d("10");
    // Were this item counted, it would add 7000 to the subtotal and 7 to the volumes; without a
    // product it has to stay out of every figure below.
    ItemParaTotal semProduto = item(3, "1000", "10", "7");
    semProduto.temProduto = false;

    const TotaisPedido t = CalcularTotal({"N", d("100"), {a, b, semProduto}});
    EXPECT_EQ(t.subtotal, d("25.00")); // 20 + 4.9995
    EXPECT_EQ(t.descontoTabela, d("2.00"));
    EXPECT_EQ(t.total, d("23.00")); // 22.9995
    EXPECT_EQ(t.custo, d("12.25"));
    // Commission is taken on the amount after discount: 5 % of (10 - 1) x 2 = 18 is 0.90, and 10 %
    // of 4.9995 is 0.49995. The sum, 1.39995, is rounded to cents at the end.
    EXPECT_EQ(t.comissaoValor, d("1.40")); // 0.9 + 0.49995
    EXPECT_EQ(t.comissao, d("6.09"));      // 1.39995 / 22.9995
    EXPECT_EQ(t.pesoBruto, d("3.00"));
    EXPECT_EQ(t.pesoLiquido, d("2.50"));
    EXPECT_EQ(t.totalTabela, d("22.00"));
    EXPECT_EQ(t.volumes, 4);                    // 3.5 to the even whole number
    EXPECT_EQ(t.descontoPercentual, d("8.00")); // 2 / 24.9995
}

TEST(OrderTotals, EmptyOrderHasNoPercentages)
{
    // With no items the total and the gross amount are both 0, and each is the divisor of a
    // percentage, so the calculation has to answer 0 there instead of dividing. The maximum of 0
    // does not block either, as there is no discount.
    const TotaisPedido t = CalcularTotal({"N", d("0"), {}});
    EXPECT_TRUE(t.total.isZero());
    EXPECT_TRUE(t.comissao.isZero());
    EXPECT_TRUE(t.descontoPercentual.isZero());
    EXPECT_EQ(t.situacao, QStringLiteral("N"));
}

TEST(OrderBlocks, ItemListIsCutAt200Characters)
{
    QList<int> itens;
    for (int i = 1; i <= 60; ++i)
        itens << i;
    const QString texto = BloqueioPedido::ItensBloqueados(itens);
    EXPECT_TRUE(texto.startsWith(QStringLiteral("Iten(S) 1 -  2 - ")));
    // The opening "Iten(S)" has 7 characters and " bloqueado" 10. An item takes 5 characters with
    // one digit, as in " 1 - ", and 6 with two, so 60 items need 9 x 5 + 51 x 6 = 351; the list
    // between the two is cut to 200 and the ending is kept whole.
    EXPECT_EQ(texto.size(), 7 + 200 + 10);
    EXPECT_TRUE(texto.endsWith(QStringLiteral(" bloqueado")));
}

TEST(OrderBlocks, CustomerCheckDecidesReasonAndAlerts)
{
    auto credito = [](bool aprovado, const char *atrasado, const char *devolvidos, const char *usado) {
        ResultadoValidarCliente r;
        r.aprovado = aprovado;
        r.figuras.atrasado = d(atrasado);
        r.figuras.chequesDevolvidos = d(devolvidos);
        r.figuras.creditoUsado = d(usado);
        return r;
    };
    const struct {
        const char *caso;
        ResultadoValidarCliente credito;
        const char *limite;
        QString situacao;
        bool consumidor;
        QString motivo;
        bool bloquear, restricao, alertaLimite;
        QString financeira;
    } casos[] = {
        {"clean customer", credito(true, "0", "0", "100"), "1000", "N", false, "", false, false, false,
         BloqueioPedido::NadaConsta},
        {"overdue wins over the verdict", credito(false, "10", "5", "100"), "0", "N", false,
         BloqueioPedido::FaturaEmAtraso, true, true, false, BloqueioPedido::RestricaoFinanceira},
        {"returned cheque", credito(false, "0", "5", "100"), "0", "N", false, BloqueioPedido::ChequeDevolvido, true,
         false, false, ""},
        {"limit below the used credit", credito(false, "0", "0", "1500"), "1000", "N", false,
         BloqueioPedido::LimiteCliente, true, false, true, ""},
        {"an approved order keeps the verdict only", credito(false, "10", "0", "0"), "0", "S", false,
         BloqueioPedido::LimiteCliente, true, false, false, ""},
        {"the default consumer is never checked", credito(false, "10", "5", "9999"), "1", "N", true, "", false, false,
         false, ""},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        // The reasons have an order: overdue, then returned cheque, then limit. An approved order
        // skips the first two, so 10 overdue with a refused verdict gives the limit reason and no
        // alert. For the default consumer the same refused verdict leaves everything blank, the
        // financial situation too, where a clean customer gets NadaConsta.
        const BloqueioCliente b = AvaliarCliente(c.credito, d(c.limite), c.situacao, c.consumidor);
        EXPECT_EQ(b.motivo, c.motivo);
        EXPECT_EQ(b.bloquear, c.bloquear);
        EXPECT_EQ(b.alertaRestricao, c.restricao);
        EXPECT_EQ(b.alertaLimite, c.alertaLimite);
        EXPECT_EQ(b.situacaoFinanceira, c.financeira);
    }
}

TEST(OrderBoxes, NoUnitsGiveNoUnitPrice)
{
    // 3 boxes of 12 are 36 units, and 100 / 36 = 2.777... becomes 2.78. Boxes of 0 units give 0
    // units, and the price is then an empty optional, not a division by zero.
    EXPECT_EQ(UnidadesDasCaixas(d("3"), d("12")), d("36"));
    EXPECT_EQ(ValorUnitarioDasUnidades(d("100"), d("36")), d("2.78"));
    EXPECT_EQ(ValorUnitarioDasUnidades(d("100"), UnidadesDasCaixas(d("3"), d("0"))), std::nullopt);
}

} // namespace
