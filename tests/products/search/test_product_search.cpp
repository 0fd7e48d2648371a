// The product search on a real database: each search key's condition over
// a small catalogue (inactive products, a missing brand, a missing tax
// group, another company's product), the empty-input messages, the typed
// "%" and "_" taken as text, the pick handed back to a caller through the
// launcher, and the form's keys running before the grid's.
#include "tests/support/register_db.h"
#include "tests/support/search_register_key.h"

#include "products/product_search.h"
#include "products/products_registration.h"

#include "core/access/form_launcher.h"
#include "core/ui/application.h"
#include "core/ui/db_grid.h"
#include "core/ui/form_driver.h"

#include <QApplication>
#include <QFormLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTest>

#include <algorithm>

namespace {

class ProductSearch : public RegisterDbTest
{
protected:
    void SetUp() override
    {
        RegisterDbTest::SetUp();
        RegistrarPesquisaProduto();
        for (const char *sql :
             {"INSERT INTO SETOR (SETOR, DESCRICAO) VALUES (1, 'LOJA')",
              "INSERT INTO SETOR (SETOR, DESCRICAO) VALUES (2, 'DEPOSITO')",
              "INSERT INTO GENERO (GENERO, DESCRICAO) VALUES (1, 'GERAL')",
              "INSERT INTO GRUPO_TRIBUTACAO (GRUPO, DESCRICAO) VALUES (1, 'TRIBUTADO')",
              "INSERT INTO TIPO_PRODUTO (EMPRESA, TIPO, DESCRICAO) VALUES (1, 1, 'REVENDA')",
              "INSERT INTO TIPO_PRODUTO (EMPRESA, TIPO, DESCRICAO) VALUES (2, 1, 'REVENDA')",
              "INSERT INTO MARCA (MARCA, DESCRICAO) VALUES (1, 'ACME')",
              "INSERT INTO MARCA (MARCA, DESCRICAO) VALUES (2, 'ZETA')",
              "INSERT INTO GRUPO (GRUPO, DESCRICAO) VALUES (1, 'FERRAGENS')",
              "INSERT INTO GRUPO (GRUPO, DESCRICAO) VALUES (2, 'TINTAS')",
              "INSERT INTO MEDIDA (MEDIDA, DESCRICAO) VALUES (1, 'UNIDADE')"})
            exec(QString::fromLatin1(sql));
        // company, code, description, reference, bar code, brand, group,
        // sector, tax group, active principle, application, active
        produto(1, 1, "PARAFUSO 10MM", "R-10", "7891000000011", 1, 1, 1, 1, "ACO CARBONO", "MADEIRA", "S");
        produto(1, 2, "PARAFUSO 20MM", "R-20", "7892000000028", 9, 1, 1, 1, "ACO INOX", "METAL", "S"); // no brand 9
        produto(1, 3, "PREGO", "R-30", "1234567890123", 1, 2, 2, 1, "FERRO", "MADEIRA", "N");
        produto(1, 5, "'%_ LITERAL", "R-50", "5550000000005", 2, 2, 2, 1, "'%_ LITERAL", "'%_ LITERAL", "S");
        produto(1, 6, "'AB OUTRA", "R-60", "6660000000006", 2, 2, 2, 1, "'AB OUTRA", "'AB OUTRA", "S");
        produto(1, 7, "PARAFUSO SEM GT", "R-70", "7897000000007", 1, 1, 1, 99, "ACO", "MADEIRA", "S");
        produto(2, 8, "PARAFUSO OUTRA EMPRESA", "R-10", "7891000000011", 1, 1, 1, 1, "ACO", "MADEIRA", "S");
        exec(QStringLiteral("UPDATE PRODUTO SET MEDIA = 10, ESTOQUE = 4 WHERE PRODUTO = 2"));
        // the classification searches, answered by the steps of each test
        for (const char *c : {"TPESQUISA_MARCA", "TPESQUISA_GRUPO", "TPESQUISA_SETOR", "TREAJUSTE_PRECO"})
            FormRegistry::registrar(QString::fromLatin1(c), [] { return new Form; });
    }
    void TearDown() override
    {
        FormRegistry::liberarInstancias();
        for (const char *c : {"TPESQUISA_MARCA", "TPESQUISA_GRUPO", "TPESQUISA_SETOR", "TREAJUSTE_PRECO", "TPESQUISA_PRODUTO"})
            FormRegistry::remover(QString::fromLatin1(c));
        RegisterDbTest::TearDown();
    }
    void produto(int empresa, int codigo, const char *descricao, const char *referencia, const char *ean, int marca,
                 int grupo, int setor, int gt, const char *composicao, const char *aplicacao, const char *ativo)
    {
        ::Query q(&dm.CONEXAO);
        q.setSQL(QStringLiteral(
            "INSERT INTO PRODUTO (EMPRESA, PRODUTO, DESCRICAO, REFERENCIA, CODIGOBARRAS, MARCA, GRUPO, SETOR, "
            "GRUPO_TRIBUTACAO, COMPOSICAO, APLICACAO, ATIVO, GENERO, TIPO_PRODUTO, MEDIDA, EMBALAGEM, SUBGRUPO) "
            "VALUES (:EMPRESA, :PRODUTO, :DESCRICAO, :REFERENCIA, :EAN, :MARCA, :GRUPO, :SETOR, :GT, :COMPOSICAO, "
            ":APLICACAO, :ATIVO, 1, 1, 1, 'CX', 0)"));
        q.setParam(QStringLiteral("EMPRESA"), empresa);
        q.setParam(QStringLiteral("PRODUTO"), codigo);
        q.setParam(QStringLiteral("DESCRICAO"), QString::fromLatin1(descricao));
        q.setParam(QStringLiteral("REFERENCIA"), QString::fromLatin1(referencia));
        q.setParam(QStringLiteral("EAN"), QString::fromLatin1(ean));
        q.setParam(QStringLiteral("MARCA"), marca);
        q.setParam(QStringLiteral("GRUPO"), grupo);
        q.setParam(QStringLiteral("SETOR"), setor);
        q.setParam(QStringLiteral("GT"), gt);
        q.setParam(QStringLiteral("COMPOSICAO"), QString::fromLatin1(composicao));
        q.setParam(QStringLiteral("APLICACAO"), QString::fromLatin1(aplicacao));
        q.setParam(QStringLiteral("ATIVO"), QString::fromLatin1(ativo));
        q.ExecSQL();
    }
    static QList<int> codigos(TPESQUISA_PRODUTO &f)
    {
        QList<int> c;
        while (f.PESQUISA.HasMoreRecords() && f.PESQUISA.GetNextPacket() > 0) {
        }
        for (int r = 0; r < f.PESQUISA.RecordCount(); ++r)
            c << dbvalue::toInt(f.PESQUISA.cell(r, f.PESQUISA.FieldByName(QStringLiteral("PRODUTO")).index()));
        std::sort(c.begin(), c.end());
        return c;
    }
    static QString contagem(TPESQUISA_PRODUTO &f) { return f.SB->findChild<QLabel *>(QStringLiteral("SB_Panel0"))->text(); }
};

TEST_F(ProductSearch, EachKeyListsWhatItsConditionTakes)
{
    const struct {
        const char *nome;
        Qt::Key tecla;
        Qt::KeyboardModifiers mods;
        const char *campo; // where the text is typed ("" for the classification searches)
        const char *texto; // typed, or the classification search's answer
        QList<int> esperados;
        bool ordenada = true; // in description order; the other keys' lists in none
    } casos[] = {
        // brand 9 has no row: product 2 is still listed
        {"F5 description prefix", Qt::Key_F5, Qt::NoModifier, "txtPesquisa", "PARAF", {1, 2}},
        {"Enter in the box", Qt::Key_Return, Qt::NoModifier, "txtPesquisa", "PARAFUSO 2", {2}},
        {"F2 brand", Qt::Key_F2, Qt::NoModifier, "", "2", {5, 6}},
        {"F3 reference, whole", Qt::Key_F3, Qt::NoModifier, "txtPesquisa", "R-2", {}},
        {"F3 reference", Qt::Key_F3, Qt::NoModifier, "txtPesquisa", "R-20", {2}},
        {"F6 bar code anywhere", Qt::Key_F6, Qt::NoModifier, "txtPesquisa", "000000", {1, 2, 5, 6}, false},
        // texts longer than the column: nothing matches, no database error
        {"F6 a whole bar code", Qt::Key_F6, Qt::NoModifier, "txtPesquisa", "7892000000028", {2}, false},
        {"F3 longer than a reference", Qt::Key_F3, Qt::NoModifier, "txtPesquisa", "R-20 R-20 R-20 R-20 R-20 R-20 R-20", {}},
        {"F7 group", Qt::Key_F7, Qt::NoModifier, "", "2", {5, 6}},
        {"F8 active principle prefix", Qt::Key_F8, Qt::NoModifier, "txtPesquisa", "ACO", {1, 2}, false},
        {"F9 sector, inactive too", Qt::Key_F9, Qt::NoModifier, "", "2", {3, 5, 6}, false},
        {"F10 application prefix", Qt::Key_F10, Qt::NoModifier, "txtPesquisa", "MADEIRA", {1}, false},
        {"Ctrl+A code, inactive too", Qt::Key_A, Qt::ControlModifier, "txtPesquisa", "3", {3}, false},
        {"Ctrl+A not a code", Qt::Key_A, Qt::ControlModifier, "txtPesquisa", "X", {}, false},
        {"EAN-13 box, whole", Qt::Key_Return, Qt::NoModifier, "txtEAN13", "7892000000028", {2}, false},
        // the typed "%" and "_" are text, not wildcards
        {"F5 literal", Qt::Key_F5, Qt::NoModifier, "txtPesquisa", "'%_", {5}},
        {"F6 literal", Qt::Key_F6, Qt::NoModifier, "txtPesquisa", "_", {}, false},
        {"F8 literal", Qt::Key_F8, Qt::NoModifier, "txtPesquisa", "'%_", {5}, false},
        {"F10 literal", Qt::Key_F10, Qt::NoModifier, "txtPesquisa", "'%_", {5}, false},
    };
    for (const auto &c : casos) {
        TPESQUISA_PRODUTO f;
        FormDriver::run(f, [&](FormDriver &d) {
            // on show: the active products of the company, none without its tax group
            ASSERT_EQ(codigos(f), (QList<int>{1, 2, 5, 6})) << c.nome;
            EXPECT_EQ(contagem(f), QStringLiteral("4 Registro(s) "));
            if (*c.campo) {
                d.find<QLineEdit>(QString::fromLatin1(c.campo))->clear();
                d.type(QString::fromLatin1(c.campo), QString::fromLatin1(c.texto));
            } else {
                const QString resposta = QString::fromLatin1(c.texto);
                FormDriver::onNextModal([resposta](FormDriver &) { RetornoPesquisa = resposta; });
            }
            d.key(c.tecla, c.mods);
            EXPECT_EQ(codigos(f), c.esperados) << c.nome;
            EXPECT_EQ(f.SQL_PESQUISA.SQL().contains(QLatin1String("ORDER BY")), c.ordenada) << c.nome;
            EXPECT_EQ(contagem(f), QString::number(c.esperados.size()) + QStringLiteral(" Registro(s) ")) << c.nome;
        });
    }
    EXPECT_TRUE(Dialogs::shownTexts().isEmpty()) << Dialogs::shownTexts().join(QLatin1Char('|')).toStdString();
}

// The list on show and the description prefix read the products through
// the company's description index, a packet at a time, and every name beside
// them through its key: no table is read whole (NATURAL) for a first page.
TEST_F(ProductSearch, OpeningAndDescriptionPrefixReadThroughTheDescriptionIndex)
{
    const struct {
        const char *nome;
        const char *texto; // typed before F5; null: the list as it opens
    } casos[] = {{"opening", nullptr}, {"F5 description prefix", "PARAF"}};
    for (const auto &c : casos) {
        TPESQUISA_PRODUTO f;
        FormDriver::run(f, [&](FormDriver &d) {
            if (c.texto) {
                d.type(QStringLiteral("txtPesquisa"), QString::fromLatin1(c.texto));
                d.key(Qt::Key_F5);
            }
            const QString plano = f.SQL_PESQUISA.Plan();
            EXPECT_TRUE(plano.contains(QLatin1String("PRO ORDER IDX_PRODUTO_DESCRICAO")) ||
                        plano.contains(QLatin1String("PRO INDEX (IDX_PRODUTO_DESCRICAO)")))
                << c.nome << ": " << plano.toStdString();
            EXPECT_FALSE(plano.contains(QLatin1String("NATURAL"))) << c.nome << ": " << plano.toStdString();
        });
    }
}

TEST_F(ProductSearch, MissingBrandShowsEmptyAndSuggestionIsAverageLessStock)
{
    TPESQUISA_PRODUTO f;
    FormDriver::run(f, [&](FormDriver &d) {
        d.type(QStringLiteral("txtPesquisa"), QStringLiteral("PARAFUSO 20"));
        d.key(Qt::Key_F5);
        ASSERT_EQ(f.PESQUISA.RecordCount(), 1);
        EXPECT_TRUE(f.PESQUISA.FieldByName(QStringLiteral("NOME_MARCA")).IsNull());
        EXPECT_EQ(f.PESQUISA.FieldByName(QStringLiteral("MEDIDA")).AsString(), QStringLiteral("UNIDADE"));
        EXPECT_EQ(f.PESQUISA.FieldByName(QStringLiteral("SUGESTAO")).AsFloat(), 6.0);
        EXPECT_EQ(d.focusedName(), QStringLiteral("dbgPesquisa")); // rows found
    });
}

TEST_F(ProductSearch, EmptyInputWarnsAndKeepsTheList)
{
    const struct {
        Qt::Key tecla;
        Qt::KeyboardModifiers mods;
        const char *campo, *aviso;
    } casos[] = {
        {Qt::Key_F5, Qt::NoModifier, "txtPesquisa", "Informe a letra inicial !!!"},
        {Qt::Key_Return, Qt::NoModifier, "txtPesquisa", "Informe a letra inicial !!!"},
        {Qt::Key_F6, Qt::NoModifier, "txtPesquisa", "Informe o código de barras !!!"},
        {Qt::Key_F8, Qt::NoModifier, "txtPesquisa", "O Principio Ativo !"},
        {Qt::Key_F10, Qt::NoModifier, "txtPesquisa", "Informe a aplicação !"},
        {Qt::Key_A, Qt::ControlModifier, "txtPesquisa", "Atenção: Informe o código !!!"},
        {Qt::Key_Return, Qt::NoModifier, "txtEAN13", "Informe o código de barras !"},
    };
    for (const auto &c : casos) {
        Dialogs::script({});
        TPESQUISA_PRODUTO f;
        FormDriver::run(f, [&](FormDriver &d) {
            d.focus(QString::fromLatin1(c.campo));
            d.key(c.tecla, c.mods);
            EXPECT_EQ(Dialogs::shownTexts(), QStringList{QString::fromUtf8(c.aviso)});
            EXPECT_EQ(contagem(f), QStringLiteral("4 Registro(s) "));
            EXPECT_EQ(d.focusedName(), QString::fromLatin1(c.campo));
            EXPECT_TRUE(d.isOpen());
        });
    }
}

// a caller with a product code field: F1 opens the search through the
// launcher, the pick goes into the field and the Return moves the focus on
class Chamador : public Form
{
public:
    Chamador()
    {
        setNavigationKeys(true);
        auto *l = new QFormLayout(this);
        txtProduto = new QLineEdit(this);
        txtProduto->setObjectName(QStringLiteral("txtProduto"));
        txtQtd = new QLineEdit(this);
        txtQtd->setObjectName(QStringLiteral("txtQtd"));
        l->addRow(QStringLiteral("Produto"), txtProduto);
        l->addRow(QStringLiteral("Quantidade"), txtQtd);
    }
    QLineEdit *txtProduto, *txtQtd;

protected:
    bool FormKeyDown(QKeyEvent *e) override
    {
        if (e->key() != Qt::Key_F1)
            return Form::FormKeyDown(e);
        const QString c = AbrirPesquisa(QStringLiteral("TPESQUISA_PRODUTO"));
        if (!c.isEmpty())
            txtProduto->setText(c);
        return true;
    }
};

TEST_F(ProductSearch, PickHandsTheCodeBackAndMovesTheCallersFocusOnEscAnswersEmpty)
{
    Chamador c;
    FormDriver::run(c, [&](FormDriver &d) {
        d.focus(QStringLiteral("txtProduto"));
        FormDriver::onNextModal([](FormDriver &s) {
            // nothing found: Enter in the grid picks nothing and the search stays
            s.type(QStringLiteral("txtPesquisa"), QStringLiteral("999"));
            s.key(Qt::Key_A, Qt::ControlModifier);
            s.focus(QStringLiteral("dbgPesquisa"));
            s.key(Qt::Key_Return);
            EXPECT_TRUE(s.isOpen());
            EXPECT_EQ(RetornoPesquisa, QString());
            // Enter in the box searches and moves to the grid; Enter there picks
            s.focus(QStringLiteral("txtPesquisa"));
            s.find<QLineEdit>(QStringLiteral("txtPesquisa"))->clear();
            s.type(QStringLiteral("txtPesquisa"), QStringLiteral("PARAFUSO 2"));
            s.key(Qt::Key_Return);
            EXPECT_TRUE(s.isOpen());
            EXPECT_EQ(s.focusedName(), QStringLiteral("dbgPesquisa"));
            s.key(Qt::Key_Return);
        });
        d.key(Qt::Key_F1);
        d.processEvents();
        EXPECT_EQ(RetornoPesquisa, QStringLiteral("2"));
        EXPECT_EQ(c.txtProduto->text(), QStringLiteral("2"));
        EXPECT_EQ(d.focusedName(), QStringLiteral("txtQtd"));

        d.focus(QStringLiteral("txtProduto"));
        c.txtProduto->clear();
        FormDriver::onNextModal([](FormDriver &s) { s.key(Qt::Key_Escape); });
        d.key(Qt::Key_F1);
        d.processEvents();
        EXPECT_EQ(RetornoPesquisa, QString());
        EXPECT_EQ(c.txtProduto->text(), QString());
        EXPECT_EQ(d.focusedName(), QStringLiteral("txtProduto"));
    });
}

TEST_F(ProductSearch, PricesShowTheirCentsAndStockItsOwnPlaces)
{
    exec(QStringLiteral("UPDATE PRODUTO SET PRECO_VENDA = 150, ESTOQUE = 4 WHERE PRODUTO = 1"));
    exec(QStringLiteral("UPDATE PRODUTO SET PRECO_VENDA = 1234.5, ESTOQUE = 2.125 WHERE PRODUTO = 2"));
    Chamador c;
    QStringList precos, estoques;
    FormDriver::run(c, [&](FormDriver &d) {
        d.focus(QStringLiteral("txtProduto"));
        FormDriver::onNextModal([&](FormDriver &s) {
            s.type(QStringLiteral("txtPesquisa"), QStringLiteral("PARAFUSO "));
            s.key(Qt::Key_F5);
            const QAbstractItemModel *m = s.find<DBGrid>(QStringLiteral("dbgPesquisa"))->model();
            int preco = -1, estoque = -1;
            for (int col = 0; col < m->columnCount(); ++col) {
                const QString titulo = m->headerData(col, Qt::Horizontal).toString();
                if (titulo == QStringLiteral("Preço"))
                    preco = col;
                else if (titulo == QStringLiteral("Estoque"))
                    estoque = col;
            }
            ASSERT_GE(preco, 0);
            ASSERT_GE(estoque, 0);
            for (int r = 0; r < m->rowCount() && r < 2; ++r) {
                precos << m->index(r, preco).data().toString();
                estoques << m->index(r, estoque).data().toString();
            }
            s.key(Qt::Key_Escape);
        });
        d.key(Qt::Key_F1);
        d.processEvents();
    });
    EXPECT_EQ(precos, (QStringList{QStringLiteral("150,00"), QStringLiteral("1234,50")}));
    EXPECT_EQ(estoques, (QStringList{QStringLiteral("4"), QStringLiteral("2,125")}));
}

TEST_F(ProductSearch, FormKeyRunsBeforeTheGridsOnTheRowCurrentAfterIt)
{
    TPESQUISA_PRODUTO f;
    int reajustado = -1;
    FormDriver::run(f, [&](FormDriver &d) {
        d.type(QStringLiteral("txtPesquisa"), QStringLiteral("METAL"));
        d.focus(QStringLiteral("dbgPesquisa"));
        // F10 in the grid: the application search first, then the supervisor's
        // price readjustment of the row it left current
        FormDriver::onNextModal([&](FormDriver &) { reajustado = ProdutoSelecionado; });
        d.key(Qt::Key_F10);
        EXPECT_EQ(codigos(f), QList<int>{2});
    });
    EXPECT_EQ(reajustado, 2);

    // in the search box F10 only searches; the brand search left without an
    // answer ("0") keeps the list
    TPESQUISA_PRODUTO g;
    FormDriver::run(g, [&](FormDriver &d) {
        d.type(QStringLiteral("txtPesquisa"), QStringLiteral("MADEIRA"));
        d.key(Qt::Key_F10);
        EXPECT_EQ(codigos(g), QList<int>{1});
        FormDriver::onNextModal([](FormDriver &) { RetornoPesquisa = QStringLiteral("0"); });
        d.key(Qt::Key_F2);
        EXPECT_EQ(codigos(g), QList<int>{1});
    });
}

} // namespace

namespace {

// More products than the first packet: the count comes from the database,
// not from the rows on show, and leaves out the products whose sector,
// genre, tax group or product type (of their own company) is missing.
class ProductSearchCount : public ProductSearch
{
protected:
    void SetUp() override
    {
        ProductSearch::SetUp();
        // 150 more active products; one in ten of them lacks one of the four
        // rows (sector 50, genre 50, tax group 50, a type only company 2 has)
        exec(QStringLiteral("INSERT INTO TIPO_PRODUTO (EMPRESA, TIPO, DESCRICAO) VALUES (2, 50, 'OUTRA')"));
        ::Query q(&dm.CONEXAO);
        q.setParamCheck(false);
        q.setSQL(QStringLiteral(
            "EXECUTE BLOCK AS DECLARE I INTEGER = 1; DECLARE K INTEGER; BEGIN "
            "WHILE (I <= 150) DO BEGIN "
            "  K = IIF(MOD(I, 10) = 0, MOD(I / 10, 4), -1); "
            "  INSERT INTO PRODUTO (EMPRESA, PRODUTO, DESCRICAO, MARCA, GRUPO, SETOR, GRUPO_TRIBUTACAO, GENERO, "
            "    TIPO_PRODUTO, MEDIDA, EMBALAGEM, SUBGRUPO, ATIVO) "
            "  VALUES (1, 100 + :I, 'ITEM ' || LPAD(:I, 3, '0'), 1, 1, IIF(:K = 0, 50, 1), IIF(:K = 2, 50, 1), "
            "    IIF(:K = 1, 50, 1), IIF(:K = 3, 50, 1), 1, 'CX', 0, 'S'); "
            "  I = I + 1; "
            "END END"));
        q.ExecSQL();
    }
    // 4 of the catalogue and 150 - 15 of the block
    static constexpr int kListados = 4 + 135;
};

TEST_F(ProductSearchCount, OpeningCountsEveryListedProductOnceTheFormIsUp)
{
    TPESQUISA_PRODUTO f;
    FormDriver::run(f, [&](FormDriver &d) {
        d.processEvents();
        EXPECT_EQ(contagem(f), QString::number(kListados) + QStringLiteral(" Registro(s) "));
        EXPECT_EQ(codigos(f).size(), kListados);
        // a later list of more than a packet counts the same way
        d.type(QStringLiteral("txtPesquisa"), QStringLiteral("ITEM"));
        d.key(Qt::Key_F5);
        EXPECT_EQ(contagem(f), QStringLiteral("135 Registro(s) "));
    });
}

// With the count on, the first packet of a list is in the grid before its
// count is done: the count runs after it on a connection of its own, and the
// status bar tells it once it comes in.
TEST_F(ProductSearchCount, TheFirstPacketIsOnShowBeforeItsCount)
{
    const auto primeiroPacoteSemContagem = [](TPESQUISA_PRODUTO &f, const char *nome) {
        EXPECT_EQ(f.PESQUISA.RecordCount(), 100) << nome;
        EXPECT_TRUE(f.PESQUISA.HasMoreRecords()) << nome;
        EXPECT_TRUE(contagem(f).isEmpty()) << nome << ": " << contagem(f).toStdString();
        EXPECT_GT(TrabalhosDeFundoPendentes(), 0) << nome;
    };
    TPESQUISA_PRODUTO f;
    f.show(); // the list opens on show; no event is processed after it
    primeiroPacoteSemContagem(f, "opening");
    FormDriver::run(f, [&](FormDriver &d) {
        d.processEvents();
        EXPECT_EQ(contagem(f), QString::number(kListados) + QStringLiteral(" Registro(s) "));
        d.type(QStringLiteral("txtPesquisa"), QStringLiteral("ITEM"));
        QTest::keyClick(f.txtPesquisa, Qt::Key_F5);
        primeiroPacoteSemContagem(f, "F5 description prefix");
        d.processEvents();
        EXPECT_EQ(contagem(f), QStringLiteral("135 Registro(s) "));
    });
}

TEST_F(ProductSearchCount, ASearchBeforeTheOpeningCountKeepsItsOwnCount)
{
    TPESQUISA_PRODUTO f;
    f.show();
    EXPECT_EQ(f.PESQUISA.RecordCount(), 100);
    ASSERT_TRUE(f.PesquisarDescricao(QStringLiteral("PARAFUSO 1")));
    QApplication::processEvents();
    EXPECT_EQ(contagem(f), QStringLiteral("1 Registro(s) "));
    f.hide();
}

} // namespace

// F2 is the brand search here, so the register behind "Cadastrar" opens by
// Alt+C, the button's letter, and its captions say so
TEST_F(ProductSearch, CadastrarOpensTheRegisterByAltC)
{
    FormRegistry::registrar(QStringLiteral("TCADProduto"), [] {
        auto *f = new Form;
        f->setObjectName(QStringLiteral("TCADProduto"));
        return f;
    });
    TPESQUISA_PRODUTO s;
    FormDriver::run(s, [&](FormDriver &d) { EXPECT_EQ(RegistroPorAltC(d, s), QStringLiteral("TCADProduto")); });
    FormRegistry::remover(QStringLiteral("TCADProduto"));
}
