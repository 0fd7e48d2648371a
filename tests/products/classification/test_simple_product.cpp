// The simplified product register: its defaults, its margin rule and the
// checks that "Gravar" and Enter on the bar code run alike.
#include "../../registers/register_fixture.h"

#include "products/simple_product.h"

namespace {

// Builds the value from text with a decimal point, so amounts such as 0.05 never pass through a
// binary double.
Decimal D(const char *t) { return Decimal::fromInvariantString(QString::fromLatin1(t)); }

TEST(SimpleProductPrices, TheMarginGivesThePriceHalfEvenAndThePriceTheMarginOnTheSale)
{
    struct Caso {
        const char *custo, *margem, *preco;
    };
    // The small costs pin the rounding: 0.05 with 30% is 0.065 and goes to the even 0.06, where
    // half-up would give 0.07; 0.01 with 50% is 0.015 and goes to 0.02, where cutting off would
    // give 0.01.
    for (const Caso c : {Caso{"10", "50", "15.00"}, Caso{"0.05", "30", "0.06"}, Caso{"0.01", "50", "0.02"},
                         Caso{"0", "50", "0.00"}}) {
        SCOPED_TRACE(c.custo);
        EXPECT_TRUE(PrecoPelaMargem(D(c.custo), D(c.margem)) == D(c.preco))
            << PrecoPelaMargem(D(c.custo), D(c.margem)).toString().toStdString();
    }
    // cost 10, sale 20: 50 on the sale price (not the 100 of the margin rule)
    ASSERT_TRUE(MargemPeloPreco(D("10"), D("20")));
    // (20 - 10) / 20 is 50%. The result is optional and may be dereferenced because the ASSERT
    // above found a value.
    EXPECT_TRUE(*MargemPeloPreco(D("10"), D("20")) == D("50"));
    // A zero cost or a zero sale price gives no margin at all rather than a margin of zero; with a
    // zero price the division would have no result.
    EXPECT_FALSE(MargemPeloPreco(D("0"), D("20")));
    EXPECT_FALSE(MargemPeloPreco(D("10"), D("0")));
}

class SimpleProduct : public RegisterFormsTest
{
protected:
    void SetUp() override
    {
        RegisterFormsTest::SetUp();
        // %1 stands for both the table and its key column, which share a name in these four.
        // GRUPO_TRIBUTACAO has the key GRUPO, so it needs its own statement.
        for (const char *t : {"MARCA", "GRUPO", "SUBGRUPO", "SETOR"})
            exec(QStringLiteral("INSERT INTO %1 (%1, DESCRICAO) VALUES (1, 'GERAL')").arg(QString::fromLatin1(t)));
        exec(QStringLiteral("INSERT INTO MEDIDA (MEDIDA, DESCRICAO, QTDD_EMBALAGEM) VALUES (1, 'UN', 1)"));
        exec(QStringLiteral("INSERT INTO GRUPO_TRIBUTACAO (GRUPO, DESCRICAO) VALUES (1, 'TRIBUTADO')"));
        // The next code drawn is 41, the number that both tests below look for.
        exec(QStringLiteral("SET GENERATOR GEN_PRODUTO TO 40"));
    }
    // Replaces what the box holds and leaves the cursor in it. Confirming the text, by Enter or by
    // moving the focus, is left to the caller.
    static void digitar(FormDriver &d, const char *controle, const char *texto)
    {
        d.focus(QString::fromLatin1(controle));
        d.key(Qt::Key_A, Qt::ControlModifier);
        d.type(QString::fromLatin1(texto));
    }
};

TEST_F(SimpleProduct, ANewProductTakesItsOwnDefaultsAndTheGeneratorsCode)
{
    TfrmCadProduto_Simples f;
    FormDriver::run(f, [&](FormDriver &d) {
        d.key(Qt::Key_F2);
        EXPECT_EQ(d.focusedName(), QStringLiteral("dbDescricao"));
        ClientDataSet &p = f.Dados();
        // Reads the field anew at each call, so it shows the record as it is at that moment.
        const auto v = [&](const char *c) { return p.FieldByName(QString::fromLatin1(c)).Value(); };
        EXPECT_EQ(v("PRODUTO").toInt(), 41);
        EXPECT_EQ(v("EMPRESA").toInt(), 1);
        EXPECT_EQ(v("EMBALAGEM").toString(), QStringLiteral("1x1"));
        EXPECT_EQ(v("GENERO").toInt(), 0);
        EXPECT_EQ(v("TIPO_PRODUTO").toInt(), 0);
        for (const char *c : {"CODIGO_NCM", "PRECO_COMPRA", "PRECO_VENDA", "ESTOQUE", "CONVERTER_FATOR", "CARGA_PERIGOSA"})
            EXPECT_TRUE(v(c).isNull()) << c;
        for (const char *c : {"ATIVO", "TABELA", "ALTERAR_PRECO"})
            EXPECT_EQ(v(c).toString(), QStringLiteral("S")) << c;
        EXPECT_EQ(v("CURVA").toString(), QStringLiteral("A"));
        EXPECT_EQ(v("INVENTARIO").toString(), QStringLiteral("N"));
        // These defaults of 1 match the rows that SetUp inserts.
        for (const char *c : {"MARCA", "GRUPO", "SUBGRUPO", "SETOR", "MEDIDA", "GRUPO_TRIBUTACAO"})
            EXPECT_EQ(v(c).toInt(), 1) << c;

        // purchase to cost while inserting; margin to sale and consumer price; sale back to margin
        digitar(d, "dbPrecoCompra", "10");
        d.key(Qt::Key_Return);
        EXPECT_TRUE(p.FieldByName(QStringLiteral("PRECO_CUSTO")).AsDecimal() == Decimal(10));
        // 10 plus 50% is 15, written to the sale price and the consumer price alike.
        digitar(d, "dbMargemLucro", "50");
        d.key(Qt::Key_Return);
        EXPECT_TRUE(p.FieldByName(QStringLiteral("PRECO_VENDA")).AsDecimal() == Decimal(15));
        EXPECT_TRUE(p.FieldByName(QStringLiteral("PRECO_CONSUMIDOR")).AsDecimal() == Decimal(15));
        // A typed sale price works back to the margin on the sale: (20 - 10) / 20 is 50, where a
        // margin on the cost would be 100. The consumer price does not follow and stays at 15.
        digitar(d, "dbPrecoVenda", "20");
        d.key(Qt::Key_Return);
        EXPECT_TRUE(p.FieldByName(QStringLiteral("MARGEM_LUCRO")).AsDecimal() == Decimal(50));
        EXPECT_TRUE(p.FieldByName(QStringLiteral("PRECO_CONSUMIDOR")).AsDecimal() == Decimal(15));
        // The answer is queued first because F6 asks its question while the key is being handled.
        Dialogs::script({Dialogs::Yes});
        d.key(Qt::Key_F6);
    });
}

TEST_F(SimpleProduct, EnterOnTheBarCodeRunsTheChecksOfTheSaveInTheirOrderThenSaves)
{
    struct Passo {
        const char *controle;
        const char *texto;    // typed before Enter on the bar code
        const char *mensagem; // nullptr: saved
        const char *foco;
    };
    // The steps build on one another: each puts right what the one before was refused for and runs
    // into the next check, so their order is the order of the checks. The price takes two steps,
    // first missing and then negative.
    const Passo passos[] = {
        {"dbDescricao", "martelo", "Informe o preço de venda !", "dbPrecoVenda"},
        {"dbPrecoVenda", "-15", "O preço de venda não pode ser negativo !", "dbPrecoVenda"},
        {"dbPrecoVenda", "15", "Informe a medida !", "dbMedida"},
        {"dbMedida", "1", "Informe o NCM !", "dbNcm"},
        {"dbNcm", "8471", "Confira o NCM !\n\nDeve conter 8 caracteres !", "dbNcm"},
        {"dbNcm", "84713012", nullptr, nullptr},
    };
    TfrmCadProduto_Simples f;
    FormDriver::run(f, [&](FormDriver &d) {
        d.key(Qt::Key_F2);
        // Overwrites the default unit 1, which exists and would let the record past the unit
        // check.
        f.Dados().FieldByName(QStringLiteral("MEDIDA")).setAsInteger(7); // no such unit
        for (const Passo &p : passos) {
            SCOPED_TRACE(p.texto);
            digitar(d, p.controle, p.texto);
            // Counting first makes sure the message compared is a new one and not left from an
            // earlier step.
            const int antes = int(Dialogs::shownTexts().size());
            d.focus(QStringLiteral("dbCodigoBarras"));
            d.key(Qt::Key_Return);
            if (p.mensagem) {
                ASSERT_GT(int(Dialogs::shownTexts().size()), antes);
                EXPECT_EQ(Dialogs::shownTexts().last(), QString::fromUtf8(p.mensagem));
                EXPECT_EQ(d.focusedName(), QString::fromLatin1(p.foco));
                EXPECT_EQ(f.Dados().State(), DataSetState::Insert);
            } else {
                EXPECT_EQ(f.Dados().State(), DataSetState::Browse)
                    << Dialogs::shownTexts().join(QStringLiteral(" | ")).toStdString();
            }
        }
    });
    // The description was typed in small letters and is stored in capitals.
    EXPECT_EQ(scalar(QStringLiteral("SELECT DESCRICAO FROM PRODUTO WHERE EMPRESA = 1 AND PRODUTO = 41")).toString(),
              QStringLiteral("MARTELO"));
    // the genre from the NCM's chapter
    EXPECT_EQ(scalar(QStringLiteral("SELECT GENERO FROM PRODUTO WHERE EMPRESA = 1 AND PRODUTO = 41")).toInt(), 84);
    EXPECT_EQ(scalar(QStringLiteral("SELECT USUARIO_TERMINAL FROM PRODUTO WHERE EMPRESA = 1 AND PRODUTO = 41")).toString(),
              QStringLiteral("CAIXA01"));
}

} // namespace
