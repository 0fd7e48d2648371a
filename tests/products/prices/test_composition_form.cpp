// The composition form: the production cost of the product typed, the rows
// kept through the toolbar, a refused row shown, and the printed composition.
#include "tests/registers/register_fixture.h"

#include "products/composition_forms.h"
#include "products/price_table_lookup.h"

#include "core/report/text_report.h"

#include <QMenu>

namespace {

// Drives the composition form with keystrokes against a seeded database and checks the labels, the
// dialogs, the shared COMPOSICAO dataset and finally the stored rows. The fixture seeds one
// finished product and three raw materials, so every expected cost follows from their purchase
// prices. A test creates the form and works inside the FormDriver callback, where a product has to
// be loaded before rows can be added. Queries placed after the callback read what really reached
// PRODUTO_COMPOSTO. The last test needs no form and asks the price-table lookup directly.
class CompositionForm : public RegisterFormsTest
{
protected:
    void SetUp() override
    {
        RegisterFormsTest::SetUp();
        exec(QStringLiteral("INSERT INTO MEDIDA (MEDIDA, DESCRICAO) VALUES (1, 'QUILO')"));
        produto(1, "BOLO DE FUBA", 0);
        produto(2, "FARINHA", 3.5);
        produto(3, "MANTEIGA", 10);
        produto(4, "OVO", 0.5);
    }
    // Only the code, the name and the purchase price vary. Company 1 and measure 1 are fixed,
    // which is why SetUp inserts the measure before the first product.
    void produto(int codigo, const char *nome, double compra)
    {
        exec(QStringLiteral("INSERT INTO PRODUTO (PRODUTO, EMPRESA, GENERO, GRUPO_TRIBUTACAO, TIPO_PRODUTO, MARCA, "
                            "DESCRICAO, SETOR, MEDIDA, EMBALAGEM, GRUPO, SUBGRUPO, PRECO_COMPRA) "
                            "VALUES (%1, 1, 0, 0, 0, 0, '%2', 0, 1, 'UN', 0, 0, %3)")
                 .arg(codigo)
                 .arg(QString::fromLatin1(nome))
                 .arg(compra));
    }
    // Clears the field first so that a code left from an earlier load does not mix with the new
    // one. Return is what makes the form load the product.
    static void carregar(FormDriver &d, const char *codigo)
    {
        d.focus(QStringLiteral("txtProduto"));
        d.find<QLineEdit>(QStringLiteral("txtProduto"))->clear();
        d.type(QString::fromLatin1(codigo));
        d.key(Qt::Key_Return);
    }
    // One whole row by keys: F2 opens it, the two fields are typed and F5 asks for the save. The
    // helper doesn't check whether the save was accepted, so that callers can use it for refused
    // rows too.
    static void linha(FormDriver &d, const char *insumo, const char *quantidade)
    {
        d.key(Qt::Key_F2);
        d.type(QStringLiteral("dbComposto"), QString::fromLatin1(insumo));
        d.type(QStringLiteral("dbQtd"), QString::fromLatin1(quantidade));
        d.key(Qt::Key_F5);
    }
};

TEST_F(CompositionForm, CostIsTheSumOfQuantityTimesPurchasePriceAndARefusedRowIsShown)
{
    TLCT_COMPOSTO f;
    FormDriver::run(f, [&](FormDriver &d) {
        // nothing loaded: nothing is added
        d.key(Qt::Key_F2);
        // F2 without a product must give this warning and, as the next check shows, leave no empty
        // row in the dataset.
        EXPECT_EQ(Dialogs::shownTexts().last(),
                  QStringLiteral("ATENCAO: A TABELA NAO ESTA EM EDICAO !\n PARA EDITAR CLICK EM ALTERAR."));
        EXPECT_EQ(VIVudorov->COMPOSICAO.RecordCount(), 0);

        carregar(d, "1");
        EXPECT_EQ(f.lblDescricao->text(), QStringLiteral("BOLO DE FUBA"));
        EXPECT_EQ(f.lblCusto->text(), QStringLiteral("0,00"));
        linha(d, "2", "2");
        linha(d, "3", "0,5");
        // 2 x 3,50 of flour plus 0,5 x 10,00 of butter gives 7,00 + 5,00 = 12,00. The dialogs
        // shown so far are printed on failure because a refused row would explain a wrong sum.
        EXPECT_EQ(f.lblCusto->text(), QStringLiteral("12,00")) << Dialogs::shownTexts().join(QStringLiteral(" | ")).toStdString();

        // the same raw material again: the database refuses it, the user sees why
        const int antes = Dialogs::shownTexts().size();
        linha(d, "2", "1");
        // Only the growth of the list is checked, not the wording, since the refusal comes from
        // the database.
        EXPECT_GT(Dialogs::shownTexts().size(), antes) << "the refusal was dropped silently";
        EXPECT_EQ(f.lblCusto->text(), QStringLiteral("12,00"));
        // The refused row must leave the dataset as well as the cost; a leftover would make this
        // 3.
        EXPECT_EQ(VIVudorov->COMPOSICAO.RecordCount(), 2);

        // a new purchase price counts the next time the product is loaded
        exec(QStringLiteral("UPDATE PRODUTO SET PRECO_COMPRA = 4 WHERE PRODUTO = 2"));
        carregar(d, "1");
        // Loading again reads the purchase prices anew: 2 x 4,00 + 0,5 x 10,00 = 13,00. The
        // quantities are the ones stored before.
        EXPECT_EQ(f.lblCusto->text(), QStringLiteral("13,00"));

        d.key(Qt::Key_F8);
        const ReportDocument *doc = f.UltimaListagem();
        // Stops the callback before the null document would be dereferenced. A failed ASSERT
        // leaves only the lambda, so the count after the form still runs.
        ASSERT_NE(doc, nullptr);
        const ReportPage &p = doc->pages.at(0);
        EXPECT_TRUE(p.text(3).startsWith(QStringLiteral("COMPOSICAO DE PRODUTO")));
        EXPECT_EQ(p.text(5), QStringLiteral("PRODUTO: 1-BOLO DE FUBA"));
        // The raw material code is printed padded with zeros to six digits, and the name is filled
        // with dots.
        EXPECT_TRUE(p.text(9).startsWith(QStringLiteral("000002    FARINHA......"))) << p.text(9).toStdString();
        EXPECT_TRUE(p.text(12).startsWith(QStringLiteral("TOTAL DE REGISTROS : 2"))) << p.text(12).toStdString();
        EXPECT_TRUE(p.text(12).endsWith(QStringLiteral("13,00"))) << p.text(12).toStdString();

        carregar(d, "99");
        EXPECT_EQ(Dialogs::shownTexts().last(), QStringLiteral("Registro não localizado !!!"));
        // A failed load must also clear the cost of the product shown before, otherwise 13,00
        // would stand beside a code that does not exist.
        EXPECT_EQ(f.lblCusto->text(), QStringLiteral("0,00"));
    });
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM PRODUTO_COMPOSTO WHERE EMPRESA = 1 AND PRODUTO = 1")).toInt(), 2);
}

// A raw material in no quantity, or the product itself as its raw
// material, is refused with the reason and nothing is written.
TEST_F(CompositionForm, AQuantityOfZeroOrLessAndTheProductAsItsOwnRawMaterialAreRefused)
{
    const struct {
        const char *insumo, *quantidade, *aviso;
    } casos[] = {
        {"2", "0", "Atenção: O campo Quantidade deve ser maior que zero !"},
        {"2", "-1", "Atenção: O campo Quantidade deve ser maior que zero !"},
        {"1", "2", "Atenção: Um produto não pode ser matéria-prima dele mesmo !"},
    };
    TLCT_COMPOSTO f;
    FormDriver::run(f, [&](FormDriver &d) {
        carregar(d, "1");
        for (const auto &c : casos) {
            SCOPED_TRACE(std::string(c.insumo) + " x " + c.quantidade);
            // Starts the case with an empty list of shown texts. The first two cases expect the
            // same warning, so a text left from one would hide a missing warning in the other.
            Dialogs::script({});
            linha(d, c.insumo, c.quantidade);
            d.processEvents();
            EXPECT_TRUE(Dialogs::shownTexts().contains(QString::fromUtf8(c.aviso)))
                << Dialogs::shownTexts().join(QStringLiteral(" | ")).toStdString();
            // A refused row stays open for correction, so the form is still editing after F5.
            EXPECT_TRUE(f.editando());
            // The open row is dropped with F6, whose question needs a Yes, so that the F2 of the
            // next case starts from a form that is not editing.
            Dialogs::script({Dialogs::Yes});
            d.key(Qt::Key_F6);
        }
        // A quantity below one but above zero is valid. This shows that the limit is zero and that
        // the earlier refusals leave the form usable.
        linha(d, "2", "0,25");
        EXPECT_FALSE(f.editando()) << Dialogs::shownTexts().join(QStringLiteral(" | ")).toStdString();
    });
    // One row in the whole company proves that none of the refused ones was written. The cast
    // fixes two decimals, so the text compares as 2:0.25.
    EXPECT_EQ(scalar(QStringLiteral("SELECT LIST(COMPOSTO || ':' || CAST(QTD AS NUMERIC(9,2))) FROM PRODUTO_COMPOSTO "
                                    "WHERE EMPRESA = 1"))
                  .toString(),
              QStringLiteral("2:0.25"));
}

// the register steps on the rows of the product picked in the search
TEST_F(CompositionForm, RowsAreCancelledOnConfirmationDeletedAtOnceAndAnEditKeepsTheFormOpen)
{
    TLCT_COMPOSTO f;
    FormDriver::run(f, [&](FormDriver &d) {
        // F7: the product picked in the search goes into Produto, which Enter loads
        FormDriver::onNextModal([](FormDriver &) { RetornoPesquisa = QStringLiteral("1"); });
        d.key(Qt::Key_F7);
        EXPECT_EQ(f.txtProduto->text(), QStringLiteral("1"));
        ASSERT_EQ(d.focusedName(), QStringLiteral("txtProduto"));
        d.key(Qt::Key_Return);
        EXPECT_EQ(f.lblDescricao->text(), QStringLiteral("BOLO DE FUBA"));
        linha(d, "2", "2");
        linha(d, "3", "0,5");
        ASSERT_EQ(f.lblCusto->text(), QStringLiteral("12,00"));

        d.key(Qt::Key_F2);
        d.type(QStringLiteral("dbComposto"), QStringLiteral("4"));
        Dialogs::script({});
        d.key(Qt::Key_Escape);
        // Escape with a row open must neither close the form nor discard the row; the user has to
        // save or cancel first.
        EXPECT_TRUE(d.isOpen());
        EXPECT_EQ(Dialogs::shownTexts().last(), QStringLiteral("Atenção: Grave as Informações Antes de Sair !"));
        Dialogs::script({Dialogs::Yes});
        d.key(Qt::Key_F6);
        EXPECT_EQ(Dialogs::shownTexts().last(), QStringLiteral("Deseja Cancelar?"));
        // The egg row was never saved, so cancelling it brings the count back to the two saved
        // rows.
        EXPECT_EQ(VIVudorov->COMPOSICAO.RecordCount(), 2);

        // the butter goes, and with it its 5,00 of the cost
        ASSERT_TRUE(VIVudorov->COMPOSICAO.Locate(QStringLiteral("COMPOSTO"), {3}));
        Dialogs::script({Dialogs::Yes});
        d.key(Qt::Key_F4);
        EXPECT_EQ(Dialogs::shownTexts().last(), QStringLiteral("Confirma a Exclusão?"));
        EXPECT_EQ(f.lblCusto->text(), QStringLiteral("7,00"));
    });
    // No F5 follows the deletion, yet the butter is already gone from the table: a confirmed F4
    // writes by itself.
    EXPECT_EQ(scalar(QStringLiteral("SELECT LIST(COMPOSTO) FROM PRODUTO_COMPOSTO WHERE EMPRESA = 1 AND PRODUTO = 1")).toString(),
              QStringLiteral("2"));
}

TEST_F(CompositionForm, F10OffersTheProductRegisterAndTheCalculatorThroughTheLauncher)
{
    // Registers a bare form under the calculator's class name, so the launcher has something to
    // open. The object name is set because the test recognises the opened form by it.
    FormRegistry::registrar(QStringLiteral("TCalculadora"), [] {
        auto *c = new Form;
        c->setObjectName(QStringLiteral("TCalculadora"));
        return c;
    });
    TLCT_COMPOSTO f;
    FormDriver::run(f, [&](FormDriver &d) {
        const struct {
            const char *texto, *classe;
        } casos[] = {{"&A - Cadastro de Produtos", "TCADProduto"}, {"&B - Calculadora", "TCalculadora"}};
        for (const auto &c : casos) {
            SCOPED_TRACE(c.classe);
            d.key(Qt::Key_F10);
            ASSERT_TRUE(f.MNUOpcoes->isVisible());
            QAction *item = nullptr;
            for (QAction *a : f.MNUOpcoes->actions())
                if (a->text() == QString::fromUtf8(c.texto))
                    item = a;
            ASSERT_NE(item, nullptr);
            QString aberta;
            // The handler has to be in place before the trigger, since the form opens as a modal
            // and is only reachable from inside it.
            FormDriver::onNextModal([&](FormDriver &s) { aberta = s.form().objectName(); });
            // The popup is closed by hand because trigger() fires the action without a click,
            // which would have closed the menu.
            f.MNUOpcoes->hide();
            item->trigger();
            EXPECT_EQ(aberta, QString::fromLatin1(c.classe));
        }
    });
    FormRegistry::remover(QStringLiteral("TCalculadora"));
}

TEST_F(CompositionForm, AnOrderItemTakesTheWholesalePriceRaisedByItsCompanysTable)
{
    exec(QStringLiteral("UPDATE PRODUTO SET PRECO_VENDA = 10 WHERE PRODUTO = 1"));
    exec(QStringLiteral("UPDATE PRODUTO SET PRECO_VENDA = 0.125 WHERE PRODUTO = 2"));
    exec(QStringLiteral("INSERT INTO TABELA_PRECO (EMPRESA, TABELA, DESCRICAO, INDEXADOR) VALUES (1, 1, 'MAIS', 10)"));
    exec(QStringLiteral("INSERT INTO TABELA_PRECO (EMPRESA, TABELA, DESCRICAO, INDEXADOR) VALUES (1, 2, 'MENOS', -5)"));
    exec(QStringLiteral("INSERT INTO TABELA_PRECO (EMPRESA, TABELA, DESCRICAO) VALUES (1, 3, 'VAZIA')"));
    // the same number in another company is not this company's table
    exec(QStringLiteral("INSERT INTO TABELA_PRECO (EMPRESA, TABELA, DESCRICAO, INDEXADOR) VALUES (2, 4, 'OUTRA', 50)"));
    // Index 10 turns 10 into 11.00 and index -5 into 9.50. A table with no index, one of another
    // company, a missing one and a null one all leave 10.00. The price 0.125 becomes 0.12 because
    // a half goes to the even digit, and an unknown product gives 0.
    const struct {
        int produto;
        QVariant tabela;
        const char *preco;
    } casos[] = {{1, 1, "11.00"}, {1, 2, "9.50"}, {1, 3, "10.00"}, {1, 4, "10.00"}, {1, QVariant(), "10.00"},
                 {1, 9, "10.00"}, {2, QVariant(), "0.12"}, {99, 1, "0"}};
    for (const auto &c : casos) {
        SCOPED_TRACE(testing::Message() << c.produto << " " << c.tabela.toString().toStdString());
        EXPECT_EQ(PrecoTabelaDoProduto(dm.CONEXAO, 1, c.produto, c.tabela), Decimal::fromString(QString::fromLatin1(c.preco)));
    }
}

} // namespace
