// The panels of the price lists, count sheets, inventory book, stock assets
// and exception lists as the staff opens them: every class from its menu
// entry, the group sheet run by a found code, F10 of the brand sheet only
// for who may alter, and the inventory date starting as today.
#include "stock_seed.h"

#include "reports/reports_registration.h"
#include "reports/stock/stock_report_forms.h"

#include "core/access/form_launcher.h"
#include "core/access/menu_access.h"
#include "core/access/signed_in_user.h"
#include "core/access/user_data_module.h"
#include "core/mainmenu/main_menu.h"
#include "core/ui/dialogs.h"
#include "core/ui/form_driver.h"

#include <QLabel>
#include <QLineEdit>

namespace {

// Drives the stock report panels the way a user does, with menu entries, keys and clicks, and
// reads back labels, field texts and record counts. The fixture registers the report forms and
// seeds one product, then releases the form instances before the database fixture is torn down. A
// test that opens a panel from the menu queues its steps with onNextModal first, because the menu
// call returns after the panel is closed. A test that needs the report behind a panel builds the
// form itself and hands it to FormDriver::run, so that the counts can be read from the form
// object.
class StockForms : public EstoqueDbTest
{
protected:
    void SetUp() override
    {
        EstoqueDbTest::SetUp();
        RegistrarRelatorios();
        item(1, "ITEM-1");
    }
    void TearDown() override
    {
        FormRegistry::liberarInstancias();
        EstoqueDbTest::TearDown();
    }
};

struct Entrada {
    const char *item, *classe, *caption, *titulo;
};

// The texts are compared exactly, so the trailing blank of "LISTA DE PRECOS " and the mixed
// capitals and accents are part of the expectation. Many panels share a caption or a title, and
// the class name is what tells them apart.
const Entrada kEntradas[] = {
    {"MNUListaPrecosGeral", "TRELLISTA_PRECO", "RELATÓRIO", "Lista Preços"},
    {"ListaPrecosGrupos1", "TRELLISTA_PRECO_GRUPO", "LISTA DE PRECOS ", "Lista de Preços"},
    {"MNUListaPrecosMarcas", "TRELLISTA_PRECO_MARCA", "LISTA DE PRECOS", "Lista de preços"},
    {"MNUListaPrecosMedicamentos", "TRELLISTA_MEDICAMENTO_GERAL", "LISTA - PRECOS", "Lista Preços"},
    {"MNUListaPrecoMedicamentosGrupo", "TRELLISTA_PRECO_GRUPO_ANALITICO", "RELATÓRIO", "Lista de Preços"},
    {"MNUListaPrecosMedicamentosMarcas", "TRELLISTA_MEDICAMENTO_MARCA", "RELATÓRIO", "LISTA DE PREÇOS"},
    {"GListaPrecosSubGrupo", "TRELLISTA_PRECO_SUBGRUPO", "RELATÓRIO", "Lista Preços"},
    {"MNUConferenciaMarcas", "TRELCONFERENCIA_MARCA", "RELATÓRIO", "Conferência"},
    {"MNUConferenciaGrupos", "TRELCONFERENCIA_GRUPO", "RELATÓRIO", "Conferência"},
    {"MNUInvetriodeEstoque", "TRELINVENTARIO", "RELATÓRIO", "Inventário de Estoque"},
    {"DRelatorioPatrimonioEstoque1", "TRELESTOQUE_PATRIMONIO", "RELATÓRIO", "Patrimônio - Estoque"},
    {"MNURelatorioConferenciaSubgrupos", "TRELCONFERENCIA_SUBGRUPO", "RELATÓRIO", "Conferência"},
    {"MNURelatorioProdutosInativo", "TRelProdutoInativo", "RELATÓRIO", "Produtos Inativo"},
    {"MNURelatrioEstoqueNegativo", "TRelProduto_Negativo", "RELATÓRIO", "Produto Estoque Negativo"},
    {"MNURelatorioEstoqueMimino", "TRelProduto_MINIMO", "RELATÓRIO", "Estoque Mínimo"},
};

TEST_F(StockForms, EveryReportOpensFromItsMenuEntry)
{
    for (const Entrada &e : kEntradas) {
        QString aberto, caption, titulo;
        // Copies the texts out while the form is open, since they are checked after the menu call
        // has returned. The strings are new in each round, so an entry that opens nothing leaves
        // them empty and fails the comparison.
        FormDriver::onNextModal([&](FormDriver &d) {
            aberto = d.form().objectName();
            caption = d.form().windowTitle();
            titulo = d.find<QLabel>(S("lblTitulo"))->text();
            d.key(Qt::Key_Escape);
        });
        EXPECT_TRUE(ExecutarItemMenu(S(e.item))) << e.item;
        EXPECT_EQ(aberto, S(e.classe)) << e.item;
        EXPECT_EQ(caption, S(e.caption)) << e.item;
        EXPECT_EQ(titulo, S(e.titulo)) << e.item;
    }
}

TEST_F(StockForms, AFoundGroupRunsTheSheetAtOnceAndAnUnknownOneWarns)
{
    TRELCONFERENCIA_GRUPO f;
    FormDriver::run(f, [&](FormDriver &d) {
        EXPECT_EQ(d.find<QLabel>(S("lblNomeGrupo"))->text(), S("<...>"));
        // In place before the unknown code is entered, because the warning is read back through
        // Dialogs::shownTexts.
        Dialogs::Script s;
        d.type(S("txtGrupo"), S("9"));
        d.key(Qt::Key_Return);
        EXPECT_EQ(Dialogs::shownTexts(), QStringList{S("Registro não localizado !!!")});
        // A refused code must leave neither a run still open nor a finished one with pages.
        EXPECT_FALSE(f.Relatorio().RELATORIO.Aberto() || f.Relatorio().RELATORIO.Documento().pageCount() > 0);
        // Empties the refused 9, so that the next code entered is 1 alone.
        d.find<QLineEdit>(S("txtGrupo"))->clear();
        d.type(S("txtGrupo"), S("1"));
        d.key(Qt::Key_Return);
        EXPECT_EQ(d.find<QLabel>(S("lblNomeGrupo"))->text(), S("FERRAGENS"));
        // No print button was clicked: Return on the found code ran the sheet, and the one product
        // from SetUp is its one record.
        EXPECT_EQ(f.Relatorio().Registros, 1);
        EXPECT_EQ(f.Relatorio().Nome, S("FERRAGENS"));
        d.key(Qt::Key_Escape);
    });
}

TEST_F(StockForms, BrandSheetF10OpensTheCopyToolOnlyForWhoMayAlter)
{
    QString aberto;
    // An empty form under the tool's class name stands in for it; the object name is enough to
    // show that F10 asked for that class.
    FormRegistry::registrar(S("TfrmReplicarProdutosMarca"), [&aberto] {
        auto *f = new Form;
        f->setObjectName(S("TfrmReplicarProdutosMarca"));
        return f;
    });
    FormDriver::onNextModal([&](FormDriver &d) {
        // Queued from inside the panel's own steps, so that it is taken by the form F10 opens and
        // not by the brand panel.
        FormDriver::onNextModal([&](FormDriver &copia) {
            aberto = copia.form().objectName();
            copia.key(Qt::Key_Escape);
        });
        d.key(Qt::Key_F10);
        d.key(Qt::Key_Escape);
    });
    ASSERT_TRUE(ExecutarItemMenu(S("MNUConferenciaMarcas")));
    EXPECT_EQ(aberto, S("TfrmReplicarProdutosMarca"));

    // a user whose rights on the item do not let him alter
    TDMUsuario usuarios;
    DMUsuario = &usuarios;
    // Item 50 links the menu row to the rights row. HABILITAR is 'S' and ALTERAR 'N', so the panel
    // still opens and what is refused is the alteration.
    exec(S("INSERT INTO MENU (ITEM, MENU, DESCRICAO) VALUES (50, 'MNUCONFERENCIAMARCAS', 'CONFERENCIA')"));
    exec(S("INSERT INTO USUARIO_ACESSO (USUARIO, ITEM, HABILITAR, INCLUIR, ALTERAR, DELETAR, SUPER) "
           "VALUES (1, 50, 'S', 'S', 'N', 'S', 'N')"));
    DefinirUsuarioConectado(1, S("MARIA"), S("N"));
    ASSERT_TRUE(AcessoMenu(S("MNUConferenciaMarcas"))); // the item's rights, as the menu reads them
    // The first half left the class name here, which would fail the isEmpty check below.
    aberto.clear();
    Dialogs::Script s;
    FormDriver::onNextModal([&](FormDriver &d) {
        d.key(Qt::Key_F10);
        d.key(Qt::Key_Escape);
    });
    ASSERT_TRUE(ExecutarItemMenu(S("MNUConferenciaMarcas")));
    EXPECT_TRUE(aberto.isEmpty());
    EXPECT_EQ(Dialogs::shownTexts(),
              QStringList{S("Atenção:MARIA, Você não tem permissão para alteração de dados nesse módulo !")});
    // usuarios is local to this test, so the global pointer is cleared before that object is
    // destroyed.
    DMUsuario = nullptr;
}

TEST_F(StockForms, PharmacyBrandPanelPrintsTheOrderFormOnTheSameSelection)
{
    // A second product under brand 2 makes the selections differ: 2 records for all brands, 1 for
    // brand 2.
    item(2, "ITEM-2", {{"MARCA", 2}});
    TRELLISTA_MEDICAMENTO_MARCA f;
    FormDriver::run(f, [&](FormDriver &d) {
        EXPECT_EQ(d.find<QLabel>(S("pnl_marca"))->text(), S("<ENTER = TODAS>"));
        d.focus(S("txtMarca"));
        // Return on the empty field selects every brand, and the label changes from the prompt to
        // the choice.
        d.key(Qt::Key_Return);
        EXPECT_EQ(d.find<QLabel>(S("pnl_marca"))->text(), S("<<<TODAS>>> "));
        d.click(S("cmdFormulario"));
        EXPECT_EQ(f.PEDIDO().Registros, 2);
        d.type(S("txtMarca"), S("2"));
        d.key(S("txtMarca"), Qt::Key_Return);
        EXPECT_EQ(d.find<QLabel>(S("pnl_marca"))->text(), S("BETA"));
        d.click(S("cmdFormulario"));
        EXPECT_EQ(f.PEDIDO().Registros, 1);
        // The report runs on the brand already chosen for the order form, so both count 1.
        d.click(S("cmdImprimir"));
        EXPECT_EQ(f.Relatorio().Registros, 1);
        d.key(Qt::Key_Escape);
    });
}

TEST_F(StockForms, InventoryStartsOnTodayAndPageOne)
{
    TRELINVENTARIO f;
    FormDriver::run(f, [&](FormDriver &d) {
        EXPECT_EQ(d.find<QLineEdit>(S("txtData"))->text(), QDate::currentDate().toString(S("dd/MM/yyyy")));
        EXPECT_EQ(d.find<QLineEdit>(S("txtPagina"))->text(), S("1"));
        // Prints with both defaults untouched, which shows that they are valid input as they
        // stand.
        d.click(S("cmdImprimir"));
        EXPECT_EQ(f.Relatorio().Registros, 1);
        d.key(Qt::Key_Escape);
    });
}

} // namespace
