// The item price, discount and commission rules, the item checks, and the
// closing total, as tables of cases.
#include "sales/order_closing_rules.h"
#include "sales/order_item_rules.h"

#include <gtest/gtest.h>

namespace {

Decimal d(const char *t) { return Decimal::fromString(QString::fromLatin1(t)); }

// Compares as Decimal after parsing the expected text. A failure reports the line in this helper,
// which many callers share, so oque names the field that differed and the obtained value is
// printed next to it.
void esperaIgual(const Decimal &obtido, const char *esperado, const char *oque)
{
    EXPECT_EQ(obtido, d(esperado)) << oque << ": " << obtido.toString().toStdString();
}

// The effective discount is the gap between table and net price as a percentage of the table
// price. What exceeds the permitted percentage is taken off the commission: net 88 on table 100 is
// 12%, 2 points over the permitted 10, so 5 becomes 3.
TEST(ComissaoProporcional, TakesWhatTheDiscountBeyondThePermittedCosts)
{
    using C = ComissaoCalculada;
    // The first five texts go to ComissaoProporcional in this same order; caso, resultado and
    // efetivo are what must come back. The struct is filled by position, so a new column has to be
    // added to each row at the same place.
    struct Caso {
        const char *permitido, *comissao, *liquido, *tabela, *vendedor;
        C::Caso caso;
        const char *resultado, *efetivo;
    } casos[] = {
        // 12% below the table with 10% permitted: 5 - 2
        {"10", "5", "88", "100", "3", C::Reduzida, "3", "12"},
        // far beyond the permitted: never below 0
        {"10", "5", "70", "100", "3", C::Reduzida, "0", "30"},
        // within the permitted but above the commission: the user decides
        {"15", "5", "90", "100", "3", C::Perguntar, "5", "10"},
        // within the permitted and below the commission: kept
        {"15", "5", "97", "100", "3", C::Mantida, "5", "3"},
        // at or above the table price, no price, no table price: kept
        {"10", "5", "100", "100", "3", C::Mantida, "5", "0"},
        {"10", "5", "120", "100", "3", C::Mantida, "5", "0"},
        {"10", "5", "0", "100", "3", C::Mantida, "5", "0"},
        {"10", "5", "10", "0", "3", C::Mantida, "5", "0"},
        // a salesperson without commission: 0, whatever the discount
        {"10", "5", "88", "100", "0", C::Zerada, "0", "0"},
        // the difference is taken to cents before the percentage: 12.50 - 11.01 = 1.49 -> 11.92%
        {"10", "5", "11.01", "12.50", "3", C::Reduzida, "3.08", "11.92"},
    };
    for (const Caso &c : casos) {
        // The trace shows net and table price. 88 / 100 occurs twice, with a salesperson's
        // commission of 3 and of 0, so in that pair the expected caso tells which row failed.
        SCOPED_TRACE(std::string(c.liquido) + " / " + c.tabela);
        // The last row traced: 12.50 - 11.01 is 1.49, which is 11.92% of 12.50; that is 1.92 over
        // the permitted 10, and 5 - 1.92 leaves 3.08.
        const C r = ComissaoProporcional(d(c.permitido), d(c.comissao), d(c.liquido), d(c.tabela), d(c.vendedor));
        EXPECT_EQ(r.caso, c.caso);
        esperaIgual(r.comissao, c.resultado, "comissão");
        esperaIgual(r.descontoEfetivo, c.efetivo, "desconto efetivo");
    }
}

// Net 90 on table 100 is a 10% discount: inside the permitted 15 but above the commission of 5,
// which is the case that asks the user.
TEST(ComissaoProporcional, AsksWithBothPercentages)
{
    const ComissaoCalculada r = ComissaoProporcional(d("15"), d("5"), d("90"), d("100"), d("3"));
    // The whole text is compared, so line breaks, the spacing around the percent signs and the
    // comma as decimal mark all count. The effective discount comes first and the commission
    // second.
    EXPECT_EQ(PerguntaZerarComissao(r), QStringLiteral("O Desconto é maior que a comissão !\nDeseja zerar a comissão do "
                                                       "vendedor ?\nDesconto %:10,00\nComissão %5,00"));
}

// A typed price below the table price is turned round: the item goes back to the table price and
// the gap becomes the discount. For 10.00 on 12.50 that is 2.50, or 20%. The warning does not stop
// this, as the second row ends with the same three values as the first.
TEST(GradeDeItens, TypedPriceTurnsIntoDiscountBelowTheTablePrice)
{
    // digitado is put into the item's valor before the call, and valor, desconto and percentual
    // are what the same item must hold afterwards, since the rule changes it in place.
    struct Caso {
        const char *digitado, *tabela, *permitido;
        AvisoPreco aviso;
        const char *valor, *desconto, *percentual;
    } casos[] = {
        {"10.00", "12.50", "25", AvisoPreco::Nenhum, "12.50", "2.50", "20"},
        {"10.00", "12.50", "15", AvisoPreco::DescontoNaoPermitido, "12.50", "2.50", "20"},
        // kept unrounded: 1 / 3 of the price
        {"2.00", "3.00", "50", AvisoPreco::Nenhum, "3.00", "1.00", "33.3333333333"},
        // above or at the table price: no discount, the typed price stays
        {"15.00", "12.50", "0", AvisoPreco::Nenhum, "15.00", "0", "0"},
        {"12.50", "12.50", "0", AvisoPreco::Nenhum, "12.50", "0", "0"},
        // no table price: nothing changes
        {"10.00", "0", "0", AvisoPreco::SemPrecoVenda, "10.00", "9", "9"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::string(c.digitado) + " / " + c.tabela);
        ValoresItem i;
        i.valor = d(c.digitado);
        // Both discount fields start at 9, a value that no calculation here produces. That
        // separates a rule that clears them (0, at or above the table price) from one that leaves
        // them alone (still 9, with no table price).
        i.desconto = d("9");
        i.descontoPercentual = d("9");
        EXPECT_EQ(PrecoDigitadoNaGrade(i, d(c.tabela), d(c.permitido)), c.aviso);
        esperaIgual(i.valor, c.valor, "valor");
        esperaIgual(i.desconto, c.desconto, "desconto");
        esperaIgual(i.descontoPercentual, c.percentual, "percentual");
    }
    // The percentage in the text is the permitted one, not the one that the typed price would
    // give, and it is shown with two decimals and a comma.
    EXPECT_EQ(TextoAvisoPreco(AvisoPreco::DescontoNaoPermitido, d("15")),
              QStringLiteral("Atenção: Valor não permitido !\nDesconto Permitido 15,00%"));
}

// One item goes through all the calls, so each step starts from what the previous one left. The
// two directions differ at zero: a percentage of 0 clears the discount, while a discount of 0
// leaves the percentage as it is.
TEST(GradeDeItens, DiscountAndPercentageFollowEachOther)
{
    ValoresItem i;
    i.valor = d("12.50");
    i.descontoPercentual = d("10");
    PercentualDigitadoNaGrade(i, d("12.50"));
    esperaIgual(i.desconto, "1.25", "desconto do percentual"); // 1.25, half even keeps it
    // The discount still holds 1.25 from the step above, so the 0 expected next shows that it was
    // really cleared.
    i.descontoPercentual = d("0");
    PercentualDigitadoNaGrade(i, d("12.50"));
    esperaIgual(i.desconto, "0", "percentual 0 limpa");

    // 2.50 is 20% of the table price of 12.50. The percentage was 0 before this call, so the 20
    // can come only from the discount.
    i.desconto = d("2.50");
    DescontoDigitadoNaGrade(i, d("12.50"));
    esperaIgual(i.descontoPercentual, "20", "percentual do desconto");
    // Without a table price there is nothing to take a percentage of, so both fields are cleared
    // even though both hold a value here.
    i.desconto = d("2.50");
    i.descontoPercentual = d("7");
    DescontoDigitadoNaGrade(i, d("0"));
    esperaIgual(i.desconto, "0", "sem preço de tabela");
    esperaIgual(i.descontoPercentual, "0", "sem preço de tabela");
    // This step relies on the one before it, which left the discount at 0. Only the percentage is
    // set again, to show that it survives.
    i.descontoPercentual = d("7");
    DescontoDigitadoNaGrade(i, d("12.50")); // a discount of 0 changes nothing
    esperaIgual(i.descontoPercentual, "7", "desconto 0");
}

// The amounts sit exactly halfway between two cents to pin the rounding to half even: 10.005,
// 6.125 and 2.345 go to 10.00, 6.12 and 2.34, where rounding half up would give 10.01, 6.13 and
// 2.35. The bonus of 5% on 10.00 then makes the discount of 0.50.
TEST(GradeDeItens, ProductTakesItsOwnPriceAndBonus)
{
    // precoAtacado and precoTabela are given different values so that the price of 10.00 shows
    // which of them was read.
    ProdutoDoPedido p;
    p.precoAtacado = d("10.005");
    p.precoTabela = d("11.00"); // the grid does not take the table's index
    p.custo = d("6.125");
    p.bonificacao = d("5");
    p.comissao = d("2.345");
    const ValoresItem i = ItemDoProdutoNaGrade(p);
    esperaIgual(i.valor, "10.00", "valor"); // half even
    esperaIgual(i.custo, "6.12", "custo");
    esperaIgual(i.descontoPercentual, "5", "bonificação");
    esperaIgual(i.desconto, "0.50", "desconto");
    esperaIgual(i.comissao, "2.34", "comissão");
}

// Only the first of the three that is not zero applies. On a price of 20.00 a plan discount of 10%
// gives 2.00 off and a bonus of 3% gives 0.60 off, while a surcharge of 5% raises the price itself
// to 21.00 and leaves the discount at 0.
TEST(FormularioDoItem, PlanDiscountThenBonusThenSurcharge)
{
    // The first four columns feed the plan and the product, the last four are the resulting item.
    // The cost is the same for all rows and is checked apart, in the loop.
    struct Caso {
        const char *descontoPlano, *acrescimoPlano, *bonificacao, *comissaoProduto;
        const char *valor, *desconto, *percentual, *comissao;
    } casos[] = {
        {"10", "5", "3", "2", "20.00", "2.00", "10", "2"},  // the plan's discount wins
        {"0", "5", "3", "2", "20.00", "0.60", "3", "2"},    // then the product's bonus
        {"0", "5", "0", "0", "21.00", "0", "0", "4"},       // then the surcharge; the salesperson's commission
        {"0", "0", "0", "2", "20.00", "0", "0", "2"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::string(c.descontoPlano) + "/" + c.acrescimoPlano + "/" + c.bonificacao);
        ProdutoDoPedido p;
        // Here the price comes from precoTabela, unlike the grid, which takes precoAtacado. With
        // 15 and 20 a mix-up of the two would show in each row.
        p.precoAtacado = d("15");
        p.precoTabela = d("20");
        p.custo = d("9.999");
        p.bonificacao = d(c.bonificacao);
        p.comissao = d(c.comissaoProduto);
        // The 4 is the salesperson's commission. It is used when the product's own commission is
        // 0, as in the third row; in the other rows the product's 2 wins.
        const ValoresItem i = ItemDoProdutoNoFormulario(p, d("4"), {d(c.descontoPlano), d(c.acrescimoPlano)});
        esperaIgual(i.valor, c.valor, "valor");
        esperaIgual(i.desconto, c.desconto, "desconto");
        esperaIgual(i.descontoPercentual, c.percentual, "percentual");
        esperaIgual(i.comissao, c.comissao, "comissão");
        esperaIgual(i.custo, "10.00", "custo");
    }
}

// The form works on the same ValoresItem as the grid but rounds the percentage to two decimals,
// 33.33 where the grid keeps 33.3333333333. Its discount and percentage functions also return
// whether a table price was there to work with.
TEST(FormularioDoItem, PriceDiscountAndPercentageFields)
{
    ValoresItem i;
    i.valor = d("9.00");
    i.desconto = d("1");
    // The typed 9.00 is 3.00 below the table price of 12.00, which is 25%. The old discount of 1
    // is replaced, not added to.
    PrecoDigitadoNoFormulario(i, d("12.00"));
    esperaIgual(i.valor, "12.00", "valor");
    esperaIgual(i.desconto, "3.00", "desconto");
    esperaIgual(i.descontoPercentual, "25", "percentual");
    i.valor = d("13.00");
    PrecoDigitadoNoFormulario(i, d("12.00"));
    esperaIgual(i.desconto, "0", "acima da tabela");
    i.valor = d("5.00");
    i.desconto = d("1");
    PrecoDigitadoNoFormulario(i, d("0.01")); // no real table price: left alone
    esperaIgual(i.valor, "5.00", "sem tabela");
    esperaIgual(i.desconto, "1", "sem tabela");

    i.desconto = d("1.00");
    // ASSERT rather than EXPECT, because the percentage read next means something only if the call
    // accepted the table price. 1.00 of 3.00 is then cut to 33.33.
    ASSERT_TRUE(DescontoDigitadoNoFormulario(i, d("3.00")));
    esperaIgual(i.descontoPercentual, "33.33", "percentual do desconto");
    i.descontoPercentual = d("12.5");
    ASSERT_TRUE(PercentualDigitadoNoFormulario(i, d("3.00")));
    esperaIgual(i.desconto, "0.38", "desconto do percentual"); // 0.375 half even
    // A table price of 0 would mean dividing by zero, so both functions answer false.
    EXPECT_FALSE(DescontoDigitadoNoFormulario(i, d("0")));
    EXPECT_FALSE(PercentualDigitadoNoFormulario(i, d("0")));
}

// The base for the cases below: it passes with no warning and no refusal, so whatever a case
// reports comes from the fields that its own row changes. supervisor and descontoLiquido are not
// set here and keep their defaults.
ItemAValidar itemValido()
{
    ItemAValidar i;
    i.ncm = QStringLiteral("12345678");
    // Quantity, discount, percentage and commission can also be blank, which the cases produce
    // with reset(). Blank and 0 are different inputs: a discount of 0 passes, a blank one is
    // refused.
    i.qtd = d("2");
    i.desconto = d("0");
    i.descontoPercentual = d("0");
    i.comissao = d("3");
    i.valor = d("10");
    i.descontoPermitido = d("10");
    i.usuario = QStringLiteral("MARIA");
    return i;
}

// A warning and a refusal are separate results. A warning alone still accepts the item, and the
// later checks run all the same, so one item can carry both; a refusal also names the field to go
// back to.
TEST(ValidarItem, NcmAndDiscountWarningsStillGoThroughQuantityAndPrice)
{
    // mudar is a plain function pointer, so the lambdas in the rows cannot capture anything. An
    // empty aviso, recusa or campo means that nothing of that kind may be reported.
    struct Caso {
        const char *nome;
        void (*mudar)(ItemAValidar &);
        bool aceito;
        const char *aviso, *recusa, *campo;
    } casos[] = {
        {"valido", [](ItemAValidar &) {}, true, "", "", ""},
        {"sem ncm", [](ItemAValidar &i) { i.ncm.clear(); }, true, "Produto sem NCM !", "", ""},
        {"ncm zerado", [](ItemAValidar &i) { i.ncm = QStringLiteral("00000000"); }, true, "Produto com NCM Zerado !", "", ""},
        {"ncm curto", [](ItemAValidar &i) { i.ncm = QStringLiteral("1234"); }, true, "Produto com NCM errado !", "", ""},
        // the NCM warning does not let a bad quantity or price through
        {"sem ncm, sem preco", [](ItemAValidar &i) { i.ncm.clear(); i.valor = Decimal(); }, false, "Produto sem NCM !",
         "Informe o valor unitário !!!", "VALOR"},
        {"ncm errado, 5 casas", [](ItemAValidar &i) { i.ncm = QStringLiteral("1"); i.qtd = d("1.23456"); }, false,
         "Produto com NCM errado !", "MARIA,Exite uma diferença", "QTD"},
        {"quantidade zero", [](ItemAValidar &i) { i.qtd = Decimal(); }, false, "",
         "A quantidade não deve ficar menor que zero !!!", "QTD"},
        {"quantidade em branco", [](ItemAValidar &i) { i.qtd.reset(); }, false, "",
         "A quantidade não deve ficar em branco !!!", "QTD"},
        {"desconto em branco", [](ItemAValidar &i) { i.desconto.reset(); }, false, "",
         "O Valor do desconto não deve ficar em branco !!!", "DESCONTO"},
        {"percentual em branco", [](ItemAValidar &i) { i.descontoPercentual.reset(); }, false, "",
         "O Valor do desconto percentual não deve ficar em branco !!!", "DESCONTO_PERCENTUAL"},
        {"comissao em branco", [](ItemAValidar &i) { i.comissao.reset(); }, false, "", "O comissão não deve ficar em branco !!!",
         "COMISSAO"},
        {"desconto excedido", [](ItemAValidar &i) { i.descontoPercentual = d("11"); }, true,
         "MARIA,Solicite a senha do supervisor !!!\n\nDesconto Excedido !!!", "", ""},
        // over the discount and without a price: still refused
        {"desconto excedido sem preco", [](ItemAValidar &i) { i.descontoPercentual = d("11"); i.valor = Decimal(); }, false,
         "MARIA,Solicite", "Informe o valor unitário !!!", "VALOR"},
        {"desconto excedido, supervisor", [](ItemAValidar &i) { i.descontoPercentual = d("11"); i.supervisor = true; }, true,
         "", "", ""},
        {"4 casas", [](ItemAValidar &i) { i.qtd = d("1.2345"); }, true, "", "", ""},
        {"5 casas", [](ItemAValidar &i) { i.qtd = d("1.23456"); }, false, "", "MARIA,Exite uma diferença", "QTD"},
        // a net price of 0 does not hide extra decimals
        {"5 casas, liquido 0", [](ItemAValidar &i) { i.qtd = d("1.23456"); i.descontoLiquido = d("10"); }, false, "",
         "MARIA,Exite uma diferença", "QTD"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        ItemAValidar item = itemValido();
        c.mudar(item);
        const ValidacaoItem r = ValidarItem(item);
        EXPECT_EQ(r.aceito, c.aceito);
        // The first character tells whether a warning is expected. The size is asserted before
        // avisos[0] is read, and only the start of the text is compared because some rows give
        // just its beginning.
        if (*c.aviso) {
            ASSERT_EQ(r.avisos.size(), 1);
            EXPECT_TRUE(r.avisos[0].startsWith(QString::fromUtf8(c.aviso))) << r.avisos[0].toStdString();
        } else {
            EXPECT_TRUE(r.avisos.isEmpty()) << r.avisos.join(QStringLiteral("|")).toStdString();
        }
        if (*c.recusa)
            EXPECT_TRUE(r.recusa.startsWith(QString::fromUtf8(c.recusa))) << r.recusa.toStdString();
        else
            EXPECT_TRUE(r.recusa.isEmpty()) << r.recusa.toStdString();
        EXPECT_EQ(r.campo, QString::fromLatin1(c.campo));
    }
    // zerarQtd is checked for a negative quantity only; the row with a quantity of 0 looks at the
    // refusal and the field, not at this flag.
    ItemAValidar zero = itemValido();
    zero.qtd = d("-1");
    EXPECT_TRUE(ValidarItem(zero).zerarQtd);
}

// 1.23456 x 1000 is 1234.56, a total with no fraction of a cent, and it is still refused: the
// fifth decimal of the quantity is what counts.
TEST(ValidarItem, FourDecimalsMessageShowsTotalAndQuantity)
{
    EXPECT_EQ(ValidarTotalItem(d("1.23456"), d("1000"), QStringLiteral("MARIA")),
              QStringLiteral("MARIA,Exite uma diferença no total calculado (Valor Unitário X Quantidade).\n"
                             "informe no campo quantidade no máximo 4 casas após a virgula !\n"
                             "Valor Total Calculado R$:1.234,56\n\nQuantidade informada = 1,23456"));
}

// The limit is the table price plus 0.01. On 12.00 a price of 12.01 keeps its discount of 1, and
// 12.02 loses it unless a supervisor saves the item. A price of 0 is refused and the discount
// stays as it was.
TEST(GravacaoDoItem, PriceAboveTableLosesDiscountsOnlyForClerks)
{
    struct Caso {
        const char *valor;
        bool supervisor, grava;
        const char *desconto;
    } casos[] = {
        {"12.02", false, true, "0"},   // more than 0.01 above: discounts cleared
        {"12.01", false, true, "1"},   // within 0.01: kept
        {"12.02", true, true, "1"},    // a supervisor keeps them
        {"0", false, false, "1"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.valor);
        ValoresItem i;
        i.valor = d(c.valor);
        i.desconto = d("1");
        QString recusa;
        EXPECT_EQ(PrepararGravacaoItem(i, d("12.00"), c.supervisor, recusa), c.grava);
        esperaIgual(i.desconto, c.desconto, "desconto");
        // The refusal text has to be filled exactly when the function returns false, so that a
        // caller has something to show.
        EXPECT_EQ(recusa.isEmpty(), c.grava);
    }
}

// Each pair is item number and product. The last argument of ItemComProduto is the item being
// edited, which is left out of the search so that saving it again does not count as a duplicate; 0
// means that none was found.
TEST(ItensDoPedido, DuplicateProductAndNextNumber)
{
    const std::vector<std::pair<int, int>> itens{{1, 101}, {2, 102}, {5, 0}};
    EXPECT_EQ(ItemComProduto(itens, 102, 5), 2);
    EXPECT_EQ(ItemComProduto(itens, 102, 2), 0); // only on this item
    EXPECT_EQ(ItemComProduto(itens, 103, 5), 0);
    EXPECT_EQ(TextoProdutoRepetido(2, QStringLiteral("Parafuso")),
              QStringLiteral("Atenção: Esse Produto Já Está No Pedido !!!\nITEM : 2\nPRODUTO:Parafuso"));
    EXPECT_EQ(ProximoItem({}), 1);
    // The next number is the highest plus one, so the gap between 2 and 7 is not filled. An empty
    // order starts at 1.
    EXPECT_EQ(ProximoItem({1, 2, 7}), 8);
}

// First row: 1000 - 100 + 50 + 10 + 5 - 20 - 30 = 915. The percentage is the sixth value over the
// first, 20 of 1000 being 2%. It does not follow the floor of the total, so the last row still
// gives 80 with a total of 0.
TEST(Fechamento, TotalAddsFreightAndCostsAndTakesDiscounts)
{
    // ValoresFechamento is filled by position, so the order of its members matters to these rows.
    // percentual is empty when the products are worth 0, as there is nothing to divide by.
    struct Caso {
        ValoresFechamento v;
        const char *total;
        std::optional<const char *> percentual;
    } casos[] = {
        {{d("1000"), d("100"), d("50"), d("10"), d("5"), d("20"), d("30")}, "915", "2"},
        {{d("200"), d("0"), d("0"), d("0"), d("0"), d("0.01"), d("0")}, "199.99", "0.005"},
        {{d("0"), d("0"), d("15"), d("0"), d("0"), d("0"), d("0")}, "15", std::nullopt},
        // a down payment or discounts above what is charged leave nothing, never a credit
        {{d("100"), d("150"), d("0"), d("0"), d("0"), d("0"), d("0")}, "0", "0"},
        {{d("100"), d("0"), d("0"), d("0"), d("0"), d("80"), d("30")}, "0", "80"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.total);
        const TotalFechamento t = TotalDoFechamento(c.v);
        esperaIgual(t.total, c.total, "total");
        // Presence is asserted first, because the next lines read the value inside the optional.
        ASSERT_EQ(t.descontoPercentual.has_value(), c.percentual.has_value());
        if (c.percentual)
            esperaIgual(*t.descontoPercentual, *c.percentual, "percentual");
    }
}

// The freight arrives as the text of its field, so blank can be told from 0. A discount of 100 is
// already refused, and 99.99 is the highest tried that passes.
TEST(Fechamento, ChecksBeforeSaving)
{
    EXPECT_EQ(ValidarFechamento(QStringLiteral(" "), d("0")), ValidacaoFechamento::FreteAjustado);
    EXPECT_EQ(ValidarFechamento(QStringLiteral("0"), d("100")), ValidacaoFechamento::DescontoNotaInvalido);
    EXPECT_EQ(ValidarFechamento(QStringLiteral("0"), d("99.99")), ValidacaoFechamento::Aceito);
}

} // namespace
