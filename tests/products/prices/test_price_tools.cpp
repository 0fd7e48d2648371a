// The price adjustments on a database of two companies: the bulk forms by
// keys (brand, subgroup, group, general), what they refuse, the one-product
// form keeping the previous price, a save over another station's change,
// the price formation form on the shared product row, the plan simulation
// and the supplier price-list import.
#include "tests/products/tools/product_seed.h"
#include "tests/support/register_db.h"

#include "products/prices/adjustment_forms.h"
#include "products/prices/price_forms.h"
#include "products/prices/price_list_import.h"
#include "products/products_registration.h"

#include "core/access/form_launcher.h"
#include "core/kernel/query_helpers.h"
#include "core/ui/form_driver.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using namespace semente_produtos;

// Runs the price forms against a test database with two companies and reads the PRODUTO table back
// to see what was stored. Forms open through the launcher as modals, so a test first queues a
// FormDriver handler, then opens the form, and the handler acts while it is up. ProdutoSelecionado
// carries the product code into the one-product forms, and the formation form also shares the row
// held in dm.PRODUTO. The base fixture seeds the companies, and two derived fixtures add the steps
// for a single product and for the import.
Decimal dec(const char *s) { return Decimal::fromString(QString::fromLatin1(s)); }

class PrecosDb : public RegisterDbTest
{
protected:
    void SetUp() override
    {
        RegisterDbTest::SetUp();
        // The forms have to be registered before AbrirFormulario can find them by class name, and
        // the companies before products are stored under them.
        RegistrarFormulariosProdutos();
        classificacoes(dm.CONEXAO);
        empresa(dm.CONEXAO, 1, QStringLiteral("LOJA UM LTDA"));
        empresa(dm.CONEXAO, 2, QStringLiteral("LOJA DOIS LTDA"));
    }
    void TearDown() override
    {
        // Form instances kept by the registry are released before the base class takes down what
        // they may still be using.
        FormRegistry::liberarInstancias();
        RegisterDbTest::TearDown();
    }
    // Puts back the same three products, so each case of a loop starts from known prices. After
    // the company and the code come brand, group and subgroup, then the sale, consumer and
    // purchase prices. Products 10 and 11 of company 1 differ in all three classifications, so a
    // selection by one of them touches one product only. Product 10 exists in both companies to
    // expose an update that forgets the company.
    void produtos()
    {
        exec(QStringLiteral("DELETE FROM PRODUTO"));
        produto(dm.CONEXAO, {1, 10, 1, 1, 1, "10", "12", "5"});
        produto(dm.CONEXAO, {1, 11, 7, 2, 3, "20", "24", "8"});
        produto(dm.CONEXAO, {2, 10, 1, 1, 1, "10", "12", "5"});
    }
    Decimal col(const char *coluna, int empresa, int codigo)
    {
        // The column name is placed in the text because a parameter can only stand for a value;
        // the company and the code are bound.
        return decimal(dm.CONEXAO,
                       QStringLiteral("SELECT %1 FROM PRODUTO WHERE EMPRESA = :E AND PRODUTO = :P").arg(QLatin1String(coluna)),
                       {empresa, codigo});
    }
    static void digitar(FormDriver &d, const char *campo, const QString &texto)
    {
        d.focus(QString::fromLatin1(campo));
        // Selecting the old text makes the typed text replace it instead of being added to it.
        d.find<QLineEdit>(QString::fromLatin1(campo))->selectAll();
        d.type(texto);
    }
    // drives a bulk form: the code confirmed with Enter (when given), the index, OK
    void reajustar(const char *classe, const char *campo, const QString &codigo, const QString &indice,
                   bool desconto = false, bool enter = true)
    {
        // Yes answers the confirmation that OK asks before the prices are changed.
        Dialogs::script({Dialogs::Yes});
        FormDriver::onNextModal([&](FormDriver &d) {
            // The general form has no code to choose, so its cases pass a null field name and go
            // straight to the index.
            if (campo) {
                digitar(d, campo, codigo);
                if (enter)
                    d.key(Qt::Key_Return);
            }
            if (desconto)
                d.find<QRadioButton>(QStringLiteral("rbDesconto"))->setChecked(true);
            digitar(d, "txtIndice", indice);
            d.click(QStringLiteral("cmdOK"));
        });
        ASSERT_TRUE(AbrirFormulario(QString::fromLatin1(classe)));
    }
};

TEST_F(PrecosDb, BulkAdjustmentsChangeTheSelectionOfTheWorkingCompanyOnly)
{
    // Brand, subgroup and general runs move both prices by the index: +10 % takes 10 to 11 and 12
    // to 13.2. The group run works from the purchase price instead: 5 + 40 % = 7 becomes both the
    // sale and the consumer price, and 40 becomes the margin. The general run at 2,5 also shows
    // that the index is typed with a comma.
    const struct {
        const char *nome, *classe, *campo, *codigo, *indice;
        bool desconto;
        // expected of product 10 and product 11 of company 1
        const char *venda10, *consumidor10, *venda11, *consumidor11, *margem10;
    } casos[] = {
        {"marca +10 %", "TfrmReajuste_Marca", "txtMarca", "1", "10", false, "11", "13.2", "20", "24", "100"},
        {"subgrupo +10 %", "TfrmReajuste_Subgrupo", "txtSubGrupo", "3", "10", false, "10", "12", "22", "26.4", "100"},
        {"grupo 40 %", "TfrmReajuste_Grupo", "txtGrupo", "1", "40", false, "7", "7", "20", "24", "40"},
        {"geral -10 %", "TfrmReajuste_Geral", nullptr, "", "10", true, "9", "10.8", "18", "21.6", "100"},
        {"geral +2,5 %", "TfrmReajuste_Geral", nullptr, "", "2,5", false, "10.25", "12.3", "20.5", "24.6", "100"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        // Without the reset, each case would adjust the prices left by the one before.
        produtos();
        reajustar(c.classe, c.campo, QString::fromLatin1(c.codigo), QString::fromLatin1(c.indice), c.desconto);
        // The exact list shows that the question came first and that nothing else was reported.
        EXPECT_EQ(Dialogs::shownTexts(), (QStringList{QStringLiteral("Confirma a Operação ?"), QStringLiteral("Concluido !!!")}));
        EXPECT_EQ(col("PRECO_VENDA", 1, 10), dec(c.venda10));
        EXPECT_EQ(col("PRECO_CONSUMIDOR", 1, 10), dec(c.consumidor10));
        EXPECT_EQ(col("MARGEM_LUCRO", 1, 10), dec(c.margem10));
        EXPECT_EQ(col("PRECO_VENDA", 1, 11), dec(c.venda11));
        EXPECT_EQ(col("PRECO_CONSUMIDOR", 1, 11), dec(c.consumidor11));
        // the other company is never touched
        EXPECT_EQ(col("PRECO_VENDA", 2, 10), dec("10"));
        EXPECT_EQ(col("PRECO_CONSUMIDOR", 2, 10), dec("12"));
        EXPECT_EQ(col("MARGEM_LUCRO", 2, 10), dec("100"));
    }
}

TEST_F(PrecosDb, BulkRunWithoutAConfirmedCodeOrIndexRunsNothing)
{
    // A code counts only after Enter has found it, so a code typed without Enter and one that does
    // not exist get the same warning. The last two cases have no index.
    const struct {
        const char *nome, *classe, *campo, *codigo, *indice;
        bool enter;
        const char *aviso;
    } casos[] = {
        {"marca sem Enter", "TfrmReajuste_Marca", "txtMarca", "1", "10", false, "Informe a marca e confirme com <Enter> !"},
        {"marca inexistente", "TfrmReajuste_Marca", "txtMarca", "99", "10", true, "Informe a marca e confirme com <Enter> !"},
        {"grupo sem índice", "TfrmReajuste_Grupo", "txtGrupo", "1", "", true, "Informe o Indice do reajuste !"},
        {"geral sem índice", "TfrmReajuste_Geral", nullptr, "", "", false, "Informe o Indice do reajuste !"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        produtos();
        Dialogs::script({});
        FormDriver::onNextModal([&](FormDriver &d) {
            if (c.campo) {
                digitar(d, c.campo, QString::fromLatin1(c.codigo));
                if (c.enter)
                    d.key(Qt::Key_Return);
            }
            digitar(d, "txtIndice", QString::fromLatin1(c.indice));
            d.click(QStringLiteral("cmdOK"));
        });
        ASSERT_TRUE(AbrirFormulario(QString::fromLatin1(c.classe)));
        // The warning must be the only text shown: the confirmation question is not reached when
        // something is missing.
        EXPECT_EQ(Dialogs::shownTexts(), QStringList{QString::fromUtf8(c.aviso)});
        EXPECT_EQ(col("PRECO_VENDA", 1, 10), dec("10"));
        EXPECT_EQ(col("PRECO_VENDA", 1, 11), dec("20"));
    }
    // a code confirmed, then changed, is confirmed no more
    produtos();
    Dialogs::script({});
    FormDriver::onNextModal([&](FormDriver &d) {
        digitar(d, "txtMarca", QStringLiteral("1"));
        d.key(Qt::Key_Return);
        // The new code is left without Enter. Brand 1 belongs to product 10 and brand 7 to product
        // 11, so the two checks below would catch a run on either the old code or the new one.
        digitar(d, "txtMarca", QStringLiteral("7"));
        digitar(d, "txtIndice", QStringLiteral("10"));
        d.click(QStringLiteral("cmdOK"));
    });
    AbrirFormulario(QStringLiteral("TfrmReajuste_Marca"));
    EXPECT_EQ(col("PRECO_VENDA", 1, 10), dec("10"));
    EXPECT_EQ(col("PRECO_VENDA", 1, 11), dec("20"));
}

// Its reajustar hides the one of the base class and takes a single product through the whole edit.
// The optional function runs after the new price is typed and before F5, the moment when another
// user's change has to be noticed.
class ReajusteUmProduto : public PrecosDb
{
protected:
    // opens the one-product form on `inicial`, optionally loads `outro` with
    // Enter, raises the price to 22 and saves with F5
    void reajustar(int inicial, int outro, const std::function<void()> &antesDeGravar = {})
    {
        ProdutoSelecionado = inicial;
        Dialogs::script({});
        FormDriver::onNextModal([&](FormDriver &d) {
            auto &f = static_cast<TREAJUSTE_PRECO &>(d.form());
            // Zero means that the product handed over through ProdutoSelecionado is kept, as when
            // the form is opened from the search.
            if (outro) {
                digitar(d, "txtProduto", QString::number(outro));
                d.key(Qt::Key_Return);
            }
            d.key(Qt::Key_F3);
            EXPECT_TRUE(f.acGravar->isEnabled());
            digitar(d, "dbPrecoVenda", QStringLiteral("22"));
            if (antesDeGravar)
                antesDeGravar();
            d.key(Qt::Key_F5);
            // Saving disables the action, so if it is still enabled the save was refused. The edit
            // is then cancelled with a Yes, otherwise the form would be left with pending changes.
            if (f.acGravar->isEnabled()) { // refused: leave without saving
                Dialogs::addAnswers({Dialogs::Yes});
                d.key(Qt::Key_F6);
            }
        });
        ASSERT_TRUE(AbrirFormulario(QStringLiteral("TREAJUSTE_PRECO")));
    }
};

TEST_F(ReajusteUmProduto, KeepsThePriceOfTheLastLoadAsThePreviousOne)
{
    produtos();
    reajustar(10, 11); // A (10) shown, then B (20) loaded and raised to 22
    EXPECT_EQ(col("PRECO_VENDA", 1, 11), dec("22"));
    // The previous price must come from the product loaded last. A value of 10 here would mean it
    // was remembered from the first product shown.
    EXPECT_EQ(col("PRECO_ANTERIOR", 1, 11), dec("20"));
    // The save also stamps the row with the day of the adjustment and the user who made it.
    EXPECT_EQ(valor(dm.CONEXAO, QStringLiteral("SELECT REAJUSTE_PRECO FROM PRODUTO WHERE EMPRESA = 1 AND PRODUTO = 11"))
                  .toDate(),
              QDate::currentDate());
    EXPECT_EQ(valor(dm.CONEXAO, QStringLiteral("SELECT USUARIO FROM PRODUTO WHERE EMPRESA = 1 AND PRODUTO = 11")).toString(),
              QStringLiteral("JOAO SILVA"));
    EXPECT_EQ(col("PRECO_VENDA", 1, 10), dec("10"));

    // from the menu with no product handed over: nothing to alter
    ProdutoSelecionado = 0;
    FormDriver::onNextModal([&](FormDriver &d) {
        EXPECT_FALSE(static_cast<TREAJUSTE_PRECO &>(d.form()).acAlterar->isEnabled());
        d.key(Qt::Key_F3);
        // F3 must do nothing while there is no product, so the save action stays disabled.
        EXPECT_FALSE(static_cast<TREAJUSTE_PRECO &>(d.form()).acGravar->isEnabled());
    });
    ASSERT_TRUE(AbrirFormulario(QStringLiteral("TREAJUSTE_PRECO")));

    reajustar(10, 0); // from the search, saved without typing a code
    // No code was typed this time, so the previous price has to be taken when the form opens on
    // the product handed over.
    EXPECT_EQ(col("PRECO_ANTERIOR", 1, 10), dec("10"));
    EXPECT_EQ(col("PRECO_VENDA", 1, 10), dec("22"));
    EXPECT_EQ(col("PRECO_VENDA", 2, 10), dec("10"));
}

TEST_F(ReajusteUmProduto, APriceChangedByAnotherStationMeanwhileIsNotOverwritten)
{
    produtos();
    Connection outra;
    // A second connection to the same database plays the other station.
    outra.params() = db.params();
    outra.Open();
    reajustar(11, 0, [&] {
        // The change is committed before F5, so the form saves over a row that no longer has the
        // price it loaded.
        TransactionScope tx(outra);
        semente_produtos::exec(outra, QStringLiteral("UPDATE PRODUTO SET PRECO_VENDA = 25 WHERE EMPRESA = 1 AND PRODUTO = 11"));
        tx.commit();
    });
    EXPECT_EQ(col("PRECO_VENDA", 1, 11), dec("25"));
    // The refused save must leave nothing behind: neither the 22 typed nor the previous price that
    // goes with it.
    EXPECT_TRUE(col("PRECO_ANTERIOR", 1, 11).isZero());
}

TEST_F(PrecosDb, PriceFormationWorksOnTheSharedProductRowAndSavesOnGravar)
{
    produtos();
    // Both freight and tax on entry go on the purchase price: 100 + 10 % + 5 % = 115. The other
    // five percentages add up to 55, so the sale price is 115 / 0,45 = 255,5556 and the profit is
    // 20 % of that, 51,11.
    exec(QStringLiteral("UPDATE PRODUTO SET PRECO_COMPRA = 100, IMPOSTO_ENTRADA = 10, FRETE_COMPRA = 5, CUSTO_FIXO = 10, "
                        "IMPOSTO_SAIDA = 18, MARGEM_LUCRO = 20, FRETE_ENTREGA = 2, COMISSAO = 5 WHERE EMPRESA = 1 AND "
                        "PRODUTO = 11"));
    // Sair without Gravar: the prices stay pending in the shared row
    ProdutoSelecionado = 11;
    FormDriver::onNextModal([&](FormDriver &d) {
        EXPECT_EQ(d.find<QLineEdit>(QStringLiteral("txtProduto"))->text(), QStringLiteral("11"));
        d.key(QStringLiteral("txtProduto"), Qt::Key_Return);
        EXPECT_EQ(d.find<QLabel>(QStringLiteral("pnlDescricao"))->text(), QStringLiteral("PRODUTO"));
        d.click(QStringLiteral("cmdCalcular"));
        EXPECT_EQ(d.find<QLabel>(QStringLiteral("pnlLucro"))->text(), QStringLiteral("51,11"));
        d.click(QStringLiteral("cmdSair"));
    });
    ASSERT_TRUE(AbrirFormulario(QStringLiteral("TfrmCMV")));
    ClientDataSet &p = dm.PRODUTO;
    // Leaving the form neither posts nor cancels the shared row. The calculated prices are in
    // memory, while the table still has 20, as checked below.
    EXPECT_EQ(p.State(), DataSetState::Edit);
    EXPECT_EQ(p.FieldByName(QStringLiteral("PRECO_CUSTO")).AsDecimal(), dec("115"));
    EXPECT_EQ(p.FieldByName(QStringLiteral("PRECO_VENDA")).AsDecimal().round(4), dec("255.5556"));
    EXPECT_EQ(col("PRECO_VENDA", 1, 11), dec("20"));

    // opened again on the pending row: Gravar stores it
    FormDriver::onNextModal([&](FormDriver &d) {
        // Nothing is loaded or calculated again here, so what Gravar stores can only be the row
        // left pending by the first opening.
        d.click(QStringLiteral("cmdGravar"));
        EXPECT_EQ(d.find<QLabel>(QStringLiteral("pnlMensagem"))->text(), QStringLiteral("PREÇO ATUALIZADO !!!"));
    });
    ASSERT_TRUE(AbrirFormulario(QStringLiteral("TfrmCMV")));
    EXPECT_EQ(col("PRECO_VENDA", 1, 11).round(4), dec("255.5556"));
    EXPECT_EQ(col("PRECO_CUSTO", 1, 11), dec("115"));
    EXPECT_EQ(valor(dm.CONEXAO, QStringLiteral("SELECT USUARIO_TERMINAL FROM PRODUTO WHERE EMPRESA = 1 AND PRODUTO = 11"))
                  .toString(),
              QStringLiteral("CAIXA01"));

    // a caller that hands over only the code: the form reads that product,
    // not the one left in the shared row
    ASSERT_TRUE(AbrirConsulta(dm.SQL_PRODUTO, dm.PRODUTO, {1, 10}));
    // The shared row now holds product 10 while the code handed over is 11. The two disagree on
    // purpose, and the code has to win.
    ProdutoSelecionado = 11;
    FormDriver::onNextModal([&](FormDriver &d) {
        // Calculates without pressing Enter on the code, so the product must have been read when
        // the form opened.
        d.click(QStringLiteral("cmdCalcular"));
        d.click(QStringLiteral("cmdSair"));
    });
    ASSERT_TRUE(AbrirFormulario(QStringLiteral("TfrmCMV")));
    EXPECT_EQ(dm.PRODUTO.FieldByName(QStringLiteral("PRODUTO")).AsInteger(), 11);
    EXPECT_EQ(dm.PRODUTO.FieldByName(QStringLiteral("PRECO_CUSTO")).AsDecimal(), dec("115"));
    // Drops the edit left by cmdSair, so the next opening does not start on a pending row.
    dm.PRODUTO.Cancel();

    // a code with no product
    Dialogs::script({});
    FormDriver::onNextModal([&](FormDriver &d) {
        digitar(d, "txtProduto", QStringLiteral("999"));
        d.key(Qt::Key_Return);
    });
    AbrirFormulario(QStringLiteral("TfrmCMV"));
    EXPECT_EQ(Dialogs::shownTexts(), QStringList{QStringLiteral("Produto Não Encontrado !")});
}

TEST_F(PrecosDb, SimulationTriesPlansFromTheSalePrice)
{
    produtos();
    exec(QStringLiteral("UPDATE PRODUTO SET PRECO_VENDA = 50 WHERE EMPRESA = 1 AND PRODUTO = 10"));
    // The first plan adds 10 % over five instalments: 50 becomes 55, paid in 5 of 11. The second,
    // inserted below, takes 4 % off and has no instalments: 48, paid at once.
    exec(QStringLiteral("INSERT INTO FORMAPGTO (FORMAPGTO, EMPRESA, TIPO, DESCRICAO, PARCELAS, INTERVALOS, ACRESCIMO, "
                        "DESCONTO) VALUES (1, 1, 'P', 'CINCO VEZES', 5, '30', 10, 0)"));
    exec(QStringLiteral("INSERT INTO FORMAPGTO (FORMAPGTO, EMPRESA, TIPO, DESCRICAO, PARCELAS, INTERVALOS, ACRESCIMO, "
                        "DESCONTO) VALUES (2, 1, 'V', 'A VISTA', 0, '0', 0, 4)"));
    QTemporaryDir pasta;
    // Points the system folder to a new empty directory, so no picture of the product can be
    // found. The slash is added because path() returns the directory without one.
    PastaSistema = pasta.path() + QLatin1Char('/');
    ProdutoSelecionado = 10;
    FormDriver::onNextModal([&](FormDriver &d) {
        auto texto = [&](const char *n) { return d.find<QLabel>(QString::fromLatin1(n))->text(); };
        d.key(QStringLiteral("txtProduto"), Qt::Key_Return);
        EXPECT_EQ(d.focusedName(), QStringLiteral("txtPlano"));
        d.type(QStringLiteral("1"));
        d.key(Qt::Key_Return);
        EXPECT_EQ(texto("pnlPlano"), QStringLiteral("CINCO VEZES"));
        EXPECT_EQ(texto("pnlPreco"), QStringLiteral("55,00"));
        EXPECT_EQ(texto("pnlParcela"), QStringLiteral("11,00"));
        // The focus stays on the plan after a simulation, so another plan can be tried at once.
        EXPECT_EQ(d.focusedName(), QStringLiteral("txtPlano"));
        d.find<QLineEdit>(QStringLiteral("txtPlano"))->setText(QStringLiteral("2"));
        d.key(Qt::Key_Return);
        EXPECT_EQ(texto("pnlPreco"), QStringLiteral("48,00")); // from 50, not from 55
        // With zero instalments in the plan the whole price is one payment.
        EXPECT_EQ(texto("pnlParcela"), QStringLiteral("48,00"));
        d.click(QStringLiteral("cmdFoto"));
        EXPECT_EQ(texto("stbStatus"), QStringLiteral("IMAGEM NÃO DISPONIVEL !!!"));
    });
    ASSERT_TRUE(AbrirFormulario(QStringLiteral("TfrmSimulacaoPreco")));
}

class ImportacaoDb : public PrecosDb
{
protected:
    // Each call rewrites the same file in the temporary folder. Truncate removes the rest of a
    // longer earlier text, and the file is closed when f goes out of scope, before the import
    // reads it.
    QString arquivo(const QByteArray &conteudo)
    {
        const QString caminho = pasta_.filePath(QStringLiteral("tabela.txt"));
        QFile f(caminho);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(conteudo);
        return caminho;
    }
    QStringList importar(const QString &caminho, const char *marca = "1")
    {
        QStringList lista;
        Dialogs::script({});
        FormDriver::onNextModal([&](FormDriver &d) {
            // The form proposes a margin of 140 %, on which the expected sale prices of these
            // tests depend.
            EXPECT_EQ(d.find<QLineEdit>(QStringLiteral("txtMargem"))->text(), QStringLiteral("140"));
            d.find<QLineEdit>(QStringLiteral("txtArquivo"))->setText(caminho);
            d.find<QLineEdit>(QStringLiteral("txtMarca"))->setText(QString::fromLatin1(marca));
            d.click(QStringLiteral("cmdOK"));
            // The list is copied inside the handler, while the form is still open. It stays empty
            // when the import was refused.
            auto *l = d.find<QListWidget>(QStringLiteral("lstProdutos"));
            for (int i = 0; i < l->count(); ++i)
                lista << l->item(i)->text();
        });
        EXPECT_TRUE(AbrirFormulario(QStringLiteral("TfrmImportarTabelaPreco")));
        return lista;
    }
    // Hides the seeding method of the same name in the base class: here it only counts the
    // products of all companies, and the table starts empty.
    int produtos() { return valor(dm.CONEXAO, QStringLiteral("SELECT COUNT(*) FROM PRODUTO")).toInt(); }
    QTemporaryDir pasta_;
};

TEST_F(ImportacaoDb, CreatesOneProductPerLineWithCodesAboveEveryCode)
{
    produto(dm.CONEXAO, {1, 500, 1, 1, 1}); // a code the generator has not reached
    const QString caminho =
        arquivo(QByteArray("REF1|Chave 10mm|12,50\r\n|REF2|Alicate|7|\r\n\r\nREF3|") + QByteArray(120, 'a') + "|1\r\n");
    const QStringList lista = importar(caminho);
    // The list shows the description and the price as the supplier wrote them. Upper case and the
    // cut to 100 characters apply only to the stored row, checked further down.
    EXPECT_EQ(lista, (QStringList{QStringLiteral("REF1 - Chave 10mm R$:12,50"), QStringLiteral("REF2 - Alicate R$:7"),
                                  QStringLiteral("REF3 - ") + QString(120, QLatin1Char('a')) + QStringLiteral(" R$:1")}));
    Query q(&dm.CONEXAO);
    q.setSQL(QStringLiteral("SELECT PRODUTO, REFERENCIA, DESCRICAO, PRECO_COMPRA, PRECO_CUSTO, PRECO_VENDA, "
                            "PRECO_CONSUMIDOR, MARGEM_LUCRO, MARCA, GRUPO, CODIGO_NCM, TABELA FROM PRODUTO WHERE "
                            "EMPRESA = 1 AND PRODUTO <> 500 ORDER BY PRODUTO"));
    q.Open();
    // Product 500 is left out by the query, so three rows mean one per line, with the blank line
    // ignored.
    ASSERT_EQ(q.RecordCount(), 3);
    auto v = [&](const char *c, int r) { return q.value(QString::fromLatin1(c), r); };
    EXPECT_EQ(v("REFERENCIA", 0).toString(), QStringLiteral("REF1"));
    EXPECT_EQ(v("DESCRICAO", 0).toString(), QStringLiteral("CHAVE 10MM"));
    for (const char *c : {"PRECO_COMPRA", "PRECO_CUSTO"})
        EXPECT_EQ(dbvalue::toDecimal(v(c, 0)), dec("12.5")) << c;
    // 12,50 + 140 % = 30, used for both the sale and the consumer price.
    for (const char *c : {"PRECO_VENDA", "PRECO_CONSUMIDOR"})
        EXPECT_EQ(dbvalue::toDecimal(v(c, 0)), dec("30")) << c;
    EXPECT_EQ(dbvalue::toDecimal(v("MARGEM_LUCRO", 0)), dec("140"));
    EXPECT_EQ(v("CODIGO_NCM", 0).toString(), QStringLiteral("00000000"));
    EXPECT_EQ(v("REFERENCIA", 1).toString(), QStringLiteral("REF2")); // pipes at both ends
    EXPECT_EQ(v("DESCRICAO", 1).toString(), QStringLiteral("ALICATE"));
    EXPECT_EQ(v("DESCRICAO", 2).toString(), QString(100, QLatin1Char('A')));
    for (int r = 0; r < 3; ++r) // the codes go past the one typed above the generator
        EXPECT_GT(v("PRODUTO", r).toInt(), 500);
    // The codes must also differ from each other, not just lie above 500.
    EXPECT_NE(v("PRODUTO", 0).toInt(), v("PRODUTO", 1).toInt());
}

TEST_F(ImportacaoDb, ABadLineOrAMissingBrandWritesNothing)
{
    // GEN_ID with a step of 0 reads the generator without moving it. Generators are not undone by
    // a rollback, so finding the same value at the end proves that no code was drawn by the
    // refused imports.
    const long long gerador = valor(dm.CONEXAO, QStringLiteral("SELECT GEN_ID(GEN_PRODUTO, 0) FROM RDB$DATABASE")).toLongLong();
    // Several cases put a good line before the bad one, to show that the good line is not imported
    // either. A price of zero is a valid number but is refused because 0,00 + 140 % is still 0,00,
    // and a sale price must be above zero.
    const struct {
        const char *nome;
        QByteArray conteudo;
        const char *marca;
        QString aviso;
    } casos[] = {
        {"dois campos", "REF1|Chave|12,50\r\nREF2|Sem preco\r\n", "1",
         QStringLiteral("Linha 2: o preço \"\" não é um valor válido. Nenhum produto foi importado !")},
        {"marca inexistente", "REF1|Chave|12,50\r\n", "99", QStringLiteral("Marca \"99\" não cadastrado(a) !")},
        // the product register's rules: no price below zero, a sale price above zero
        {"preço negativo", "REF1|Chave|12,50\r\nREF2|Alicate|-5,00\r\n", "1",
         QStringLiteral("Linha 2: o preço de compra \"-5,00\" não pode ser negativo. Nenhum produto foi importado !")},
        {"preço zero", "REF1|Chave|0,00\r\n", "1",
         QStringLiteral("Linha 1: o preço de venda (0,00 com margem de 140 %) ficaria 0,00: o produto precisa de um "
                        "preço de venda maior que zero. Nenhum produto foi importado !")},
        {"mais dígitos que um número", QByteArray("REF1|Chave|") + QByteArray(40, '9') + "\r\n", "1",
         QStringLiteral("Linha 1: o preço \"") + QString(40, QLatin1Char('9')) +
             QStringLiteral("\" não é um valor válido. Nenhum produto foi importado !")},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        EXPECT_TRUE(importar(arquivo(c.conteudo), c.marca).isEmpty());
        EXPECT_EQ(Dialogs::shownTexts(), QStringList{c.aviso});
        EXPECT_EQ(produtos(), 0);
    }
    EXPECT_EQ(valor(dm.CONEXAO, QStringLiteral("SELECT GEN_ID(GEN_PRODUTO, 0) FROM RDB$DATABASE")).toLongLong(), gerador);
    // A path that does not exist gets its own message and likewise lists nothing.
    EXPECT_TRUE(importar(pasta_.filePath(QStringLiteral("nao_existe.txt"))).isEmpty());
    EXPECT_EQ(Dialogs::shownTexts(), QStringList{QStringLiteral("Arquivo não encontrado !")});
}

} // namespace
