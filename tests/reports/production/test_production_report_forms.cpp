// The production report forms driven by keys: each opens from its menu
// item or handler with its caption and panel; the production form has no
// buttons and runs on Enter in the end date; the group edit says "SEM
// CADASTRO" and keeps the focus for an unknown group; each code edit
// opens its search on F1 and names the code on Enter; the plant reports
// run on Enter in the end date.
#include "reports/reports_registration.h"
#include "reports/production/production_report_forms.h"

#include "core/access/form_launcher.h"
#include "core/kernel/working_context.h"
#include "core/mainmenu/main_menu_items.h"
#include "core/ui/form_driver.h"
#include "production/production_registration.h"

#include "production_fixture.h"
#include "tests/reports/support/picking_search.h"
#include "tests/support/main_module_db.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <functional>
#include <memory>

#include <gtest/gtest.h>


namespace {

// Drives the production report forms through simulated keys and checks what the user would see:
// captions, focus, the name beside a code and the printed result. The fixture adds to the seeded
// database what the forms expect from the running program, namely the area modules, a company
// name, a March 2026 period and the form registrations. Modal windows are met by a callback that
// has to be queued before the key or call that opens them. TearDown releases the form instances
// and the modules before the database fixture ends.
class ProductionReportForms : public ProducaoDbTest
{
protected:
    void SetUp() override
    {
        ProducaoDbTest::SetUp();
        // The area modules come after the base set-up, and TearDown releases them before the base
        // tear-down, so they live within the database's lifetime.
        CriarModulosDeAreaDoTeste();
        EmpresaFantasia = QStringLiteral("GRAFICA");
        DataInicial = QStringLiteral("01/03/2026");
        DataFinal = QStringLiteral("31/03/2026");
        // Without these registrations the menu classes would have no form behind them, and
        // AbrirFormulario could not open them by name.
        RegistrarFormulariosProducao();
        RegistrarRelatoriosProducao();
    }
    void TearDown() override
    {
        // Form instances go first, while the modules and the database they were opened on still
        // exist.
        FormRegistry::liberarInstancias();
        LiberarModulosDeArea();
        ProducaoDbTest::TearDown();
    }
};

// Checks two links for each entry: the menu item names the expected class, and that class name
// opens the expected form.
TEST_F(ProductionReportForms, EachFormOpensFromItsMenuItemOrHandler)
{
    const struct {
        const char *item, *classe, *caption, *titulo;
        bool handler;
    } casos[] = {
        {"MNUProducaoPeriodo", "TRELProducao", "RELATÓRIO", "RELATÓRIO - PRODUCAO", false},
        {"MNURELEstoqueMatriaPrima", "TRELEstoque_MP", "Estoque de Matéria Prima", "ESTOQUE - Matéria Prima", false},
        {"MNURelatorioRebobinador", "TRELPRODUCAO_REBOBINADOR", "RELATÓRIO", "Relatório Rebobinagem", false},
        {"MNURelatrioImpressor", "TRELPRODUCAO_IMPRESSOR", "RELATÓRIO", "Relatório Impressor", false},
        {"MNUCRelatorioDescarte", "TRELPRODUCAO_DESCARTE", "RELATÓRIO", "Relatório Descarte", false},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.item);
        const QString classe = QString::fromLatin1(c.classe);
        if (c.handler) {
            const ComandoMenu *h = ComandoMenuPrincipal(QString::fromLatin1(c.item));
            ASSERT_NE(h, nullptr);
            EXPECT_EQ(QString::fromLatin1(h->classe), classe);
        } else {
            const ItemMenu *item = ItemMenuPrincipal(QString::fromLatin1(c.item));
            ASSERT_NE(item, nullptr);
            EXPECT_EQ(QString::fromLatin1(item->classe), classe);
        }
        // The checks on the form sit inside a callback, so a form that never opened would skip
        // them unnoticed; this flag turns that into a failure.
        bool aberta = false;
        // Queued before AbrirFormulario, which returns only after the modal window has closed.
        FormDriver::onNextModal([&](FormDriver &d) {
            aberta = true;
            EXPECT_EQ(d.form().objectName(), classe);
            // Captions and titles are read as UTF-8 because they hold accented letters; the class
            // and item names are plain ASCII.
            EXPECT_EQ(d.form().windowTitle(), QString::fromUtf8(c.caption));
            EXPECT_EQ(d.find<QLabel>(QStringLiteral("lblTitulo"))->text(), QString::fromUtf8(c.titulo));
            // Escape closes the form, which lets AbrirFormulario return and the loop go on.
            d.key(Qt::Key_Escape);
        });
        EXPECT_TRUE(AbrirFormulario(classe));
        EXPECT_TRUE(aberta);
    }
}

TEST_F(ProductionReportForms, ProductionRunsOnEnterInTheEndDate)
{
    produto(1, 100, QStringLiteral("ETIQUETA A"));
    // Approved on 06/03/2026, inside the March period that the fixture sets, so the case types no
    // dates.
    lote(1, QDate(2026, 3, 5), QDate(2026, 3, 6), 100, "5");
    TRELProducao f(&dm.CONEXAO);
    FormDriver::run(f, [&](FormDriver &d) {
        EXPECT_FALSE(f.cmdImprimir->isVisible());
        EXPECT_FALSE(f.cmdSair->isVisible());
        d.focus(QStringLiteral("txtDTFinal"));
        d.key(Qt::Key_Return);
        // One line for the product shows that Enter alone ran the report, since no button is
        // visible to press.
        EXPECT_EQ(LinhasCom(Linhas(f.Relatorio().RELATORIO), QStringLiteral("ETIQUETA A")).size(), 1);
        // The form stays open after printing; it is Escape that closes it.
        d.key(Qt::Key_Escape);
        EXPECT_FALSE(d.isOpen());
    });
}

TEST_F(ProductionReportForms, UnknownGroupSaysSoAndKeepsTheFocus)
{
    TRELEstoque_MP f(&dm.CONEXAO);
    FormDriver::run(f, [&](FormDriver &d) {
        EXPECT_EQ(d.focusedName(), QStringLiteral("txtGrupo"));
        // 77 has no row in GRUPO, where only group 5 is registered.
        d.type(QStringLiteral("txtGrupo"), QStringLiteral("77"));
        d.key(Qt::Key_Return);
        EXPECT_EQ(d.find<QLabel>(QStringLiteral("pnl_grupo"))->text(), QStringLiteral("SEM CADASTRO"));
        // The focus must not move on, or the user could reach the dates with a group that does not
        // exist.
        EXPECT_EQ(d.focusedName(), QStringLiteral("txtGrupo"));
        // setText replaces the rejected 77 as a whole; the next Enter then finds group 5, names it
        // and moves to the start date.
        d.find<QLineEdit>(QStringLiteral("txtGrupo"))->setText(QString::number(kGrupoMP));
        d.key(Qt::Key_Return);
        EXPECT_EQ(d.find<QLabel>(QStringLiteral("pnl_grupo"))->text(), QStringLiteral("MATERIA PRIMA"));
        EXPECT_EQ(d.focusedName(), QStringLiteral("txtDTInicio"));
        d.key(Qt::Key_Escape);
    });
}

TEST_F(ProductionReportForms, EachCodeEditPicksFromItsSearchAndNamesOnEnter)
{
    // A group with code 2, so that the single answer "2" given by the search below fits all four
    // forms.
    inserir(QStringLiteral("GRUPO"), {{"GRUPO", 2}, {"DESCRICAO", "TINTAS"}});
    const struct {
        std::function<FormRelatorio *(Connection *)> criar;
        const char *edit, *painel, *pesquisa, *nome;
        // Whether Enter in the end date prints. It is false for the raw-material form, whose
        // document must still have no page after the same keys.
        bool enterImprime;
    } casos[] = {
        {[](Connection *c) { return new TRELEstoque_MP(c); }, "txtGrupo", "pnl_grupo", "TPESQUISA_GRUPO", "TINTAS", false},
        {[](Connection *c) { return new TRELPRODUCAO_REBOBINADOR(c); }, "txtRebobinador", "pnl_rebobinador",
         "TPESQUISA_REBOBINADOR", "TIAGO", true},
        {[](Connection *c) { return new TRELPRODUCAO_IMPRESSOR(c); }, "txtImpressor", "pnl_impressor",
         "TPESQUISA_IMPRESSOR", "RUI", true},
        {[](Connection *c) { return new TRELPRODUCAO_DESCARTE(c); }, "txtImpressor", "pnl_impressor",
         "TPESQUISA_IMPRESSOR", "RUI", true},
    };
    for (const auto &c : casos) {
        // Registers a test search under the class name that the form asks for, so that F1 has a
        // window to open.
        RegistrarPesquisaDeTeste(QString::fromLatin1(c.pesquisa));
        std::unique_ptr<FormRelatorio> f(c.criar(&dm.CONEXAO));
        SCOPED_TRACE(f->objectName().toStdString());
        const QString edit = QString::fromLatin1(c.edit);
        FormDriver::run(*f, [&](FormDriver &d) {
            EXPECT_EQ(d.focusedName(), edit) << "the code edit comes first";
            bool pesquisou = false;
            // Queued before F1 is pressed, because the search opens as a modal window inside that
            // key press.
            FormDriver::onNextModal([&](FormDriver &p) {
                pesquisou = true;
                EXPECT_EQ(p.form().objectName(), QString::fromLatin1(c.pesquisa));
                // The answer travels through this shared variable and has to be set before the
                // window closes; the edit takes it afterwards, as the check for "2" shows.
                RetornoPesquisa = QStringLiteral("2");
                p.closeWindow();
            });
            d.key(Qt::Key_F1);
            EXPECT_TRUE(pesquisou);
            EXPECT_EQ(d.find<QLineEdit>(edit)->text(), QStringLiteral("2"));
            // F1 only fills in the code. The name appears in the panel on this Enter, which also
            // leaves the edit.
            d.key(Qt::Key_Return);
            EXPECT_EQ(d.find<QLabel>(QString::fromLatin1(c.painel))->text(), QString::fromLatin1(c.nome));
            // Moves from the start date to the end date, where the next Enter prints or does not.
            d.key(Qt::Key_Return);
            d.key(Qt::Key_Return); // in the end date
            // The case writes no production orders, yet a form that prints still gives one page,
            // so the page count tells a run from no run.
            EXPECT_EQ(f->relatorioDoPainel().RELATORIO.Documento().pageCount(), c.enterImprime ? 1 : 0);
            d.key(Qt::Key_Escape);
        });
    }
}

} // namespace
