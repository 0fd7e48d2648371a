// The service-order report forms driven by keys: each opens from its menu
// item or handler with its caption and panel; F1 in a code edit opens its
// search, Enter names the code; the billing form refuses an unknown payment
// kind before any run; the seal list runs on Enter in the end date, the
// others only on "&Imprimir".
#include "reports/reports_registration.h"
#include "reports/services/service_report_forms.h"

#include "core/access/form_launcher.h"
#include "core/kernel/working_context.h"
#include "core/mainmenu/main_menu_items.h"
#include "core/ui/dialogs.h"
#include "core/ui/form_driver.h"
#include "services/services_registration.h"

#include "services_fixture.h"
#include "tests/reports/support/picking_search.h"
#include "tests/support/main_module_db.h"

#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

#include <functional>
#include <memory>

#include <gtest/gtest.h>


namespace {

// Fixture for the form tests. It sets the working company name and the period of March 2026, which
// covers the entry (02/03) and exit (05/03) dates that os() gives an order by default, so an order
// made without other values can reach a report without the test typing dates.
class ServiceReportForms : public ServicosDbTest
{
protected:
    void SetUp() override
    {
        ServicosDbTest::SetUp();
        CriarModulosDeAreaDoTeste();
        EmpresaFantasia = QStringLiteral("OFICINA");
        DataInicial = QStringLiteral("01/03/2026");
        DataFinal = QStringLiteral("31/03/2026");
        // The forms and the reports are registered separately. The tests open forms by class name
        // and run reports from them, so both registrations are made before a test body starts.
        RegistrarFormulariosServicos();
        RegistrarRelatoriosServicos();
    }
    void TearDown() override
    {
        // Teardown goes in the reverse order of setup: the form instances held by the registry go
        // first, while the area modules and the database still exist, then the modules, and the
        // base fixture last.
        FormRegistry::liberarInstancias();
        LiberarModulosDeArea();
        ServicosDbTest::TearDown();
    }
};

TEST_F(ServiceReportForms, EachFormOpensFromItsMenuItemOrHandler)
{
    // The handler flag picks the lookup: ComandoMenuPrincipal for a click handler,
    // ItemMenuPrincipal for a menu item. TRELENTRADA_OS, TRELCOMISSAO_OS and
    // TRELCOMISSAO_OS_RECEBER stand here twice because both routes must lead to the same form.
    const struct {
        const char *item, *classe, *caption, *titulo;
        bool handler;
    } casos[] = {
        {"MNURelatorioServicos", "TRELENTRADA_OS", "RELATÓRIO", "Relatório Entrada OS", false},
        {"MNUOrdemServioTecnicoClick", "TRELENTRADA_OS", "RELATÓRIO", "Relatório Entrada OS", true},
        {"MNURelatorioFaturamentoCliente", "TRELSERVICO_CLIENTE", "RELATÓRIO", "Faturamento Serviços", false},
        {"MURelatorioServicosComissaoSobreBaixa", "TRELCOMISSAO_OS", "RELATÓRIO", "Comissão", false},
        {"MNUComissaoSobreRecebimentosClick", "TRELCOMISSAO_OS", "RELATÓRIO", "Comissão", true},
        {"MNURelatorioServicosComissaoaReceber", "TRELCOMISSAO_OS_RECEBER", "RELATÓRIO", "Comissão - Receber", false},
        {"MNUComissaoaReceberClick", "TRELCOMISSAO_OS_RECEBER", "RELATÓRIO", "Comissão - Receber", true},
        {"MNURelatorioServicosComissoSaidaOrdemServicos", "TRELCOMISSAO_TECNICO", "RELATÓRIO DE COMISSOES", "Serviços", false},
        {"MNURelatorioServicosComissao", "TRELCOMISSAO_SAIDA", "RELATÓRIO", "Comissão", false},
        {"MNURelatorioFaturamento", "TRELSERVICO_ANALITICO", "RELATÓRIO", "RELATÓRIO - FATURAMENTO", false},
        {"MNURelatorioFaturamentoGrupos", "TRELSERVICO_GRUPO", "RELATÓRIO", "Faturamento Serviços", false},
        {"mnurelServicoSELORepado", "TRELSERVICO_SELO", "RELATÓRIO", "Serviços", false},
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
        bool aberta = false;
        // The callback is set before AbrirFormulario because the form is modal and has to be
        // inspected and closed from inside that call. The flag aberta proves that the callback
        // ran; without it, a launch that showed no form would skip the checks unnoticed.
        FormDriver::onNextModal([&](FormDriver &d) {
            aberta = true;
            EXPECT_EQ(d.form().objectName(), classe);
            // Captions and titles hold accented letters and are read as UTF-8; the class and item
            // names are plain ASCII, so Latin-1 is enough for them.
            EXPECT_EQ(d.form().windowTitle(), QString::fromUtf8(c.caption));
            EXPECT_EQ(d.find<QLabel>(QStringLiteral("lblTitulo"))->text(), QString::fromUtf8(c.titulo));
            d.key(Qt::Key_Escape);
        });
        EXPECT_TRUE(AbrirFormulario(classe));
        EXPECT_TRUE(aberta);
    }
}

TEST_F(ServiceReportForms, EachCodeEditPicksFromItsSearchAndNamesOnEnter)
{
    // The fake search returns code 2 in every case, so a customer 2 has to exist. The other names
    // expected for code 2 (DANIEL, BOLETO, CONSERTO) need no row from this test.
    cliente(2, QStringLiteral("PADARIA SOL"));
    const struct {
        // A factory per case lets the loop build a fresh form on the test connection; the
        // unique_ptr below takes ownership of it. The consultant edit of TRELCOMISSAO_SAIDA shares
        // the technician search.
        std::function<FormRelatorio *(Connection *)> criar;
        const char *edit, *painel, *pesquisa, *nome;
    } casos[] = {
        {[](Connection *c) { return new TRELSERVICO_CLIENTE(c); }, "txtCliente", "pnl_cliente", "TPESQUISA_CLIENTE", "PADARIA SOL"},
        {[](Connection *c) { return new TRELCOMISSAO_OS(c); }, "txtTecnico", "pnl_tecnico", "TPESQUISA_TECNICO", "DANIEL"},
        {[](Connection *c) { return new TRELCOMISSAO_OS_RECEBER(c); }, "txtTecnico", "pnl_tecnico", "TPESQUISA_TECNICO", "DANIEL"},
        {[](Connection *c) { return new TRELCOMISSAO_TECNICO(c); }, "txtTecnico", "pnl_tecnico", "TPESQUISA_TECNICO", "DANIEL"},
        {[](Connection *c) { return new TRELCOMISSAO_SAIDA(c); }, "txtConsultor", "pnl_consultor", "TPESQUISA_TECNICO", "DANIEL"},
        {[](Connection *c) { return new TRELSERVICO_ANALITICO(c); }, "txtEspecie", "pnl_especie", "TPESQUISA_ESPECIE", "BOLETO"},
        {[](Connection *c) { return new TRELSERVICO_GRUPO(c); }, "txtGrupo", "pnl_grupo", "TPESQUISA_GRUPO_SERVICO", "CONSERTO"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.edit);
        RegistrarPesquisaDeTeste(QString::fromLatin1(c.pesquisa));
        std::unique_ptr<FormRelatorio> f(c.criar(&dm.CONEXAO));
        // The edit name alone does not identify a case, since txtTecnico occurs in three forms, so
        // the form name is added to the failure trace.
        SCOPED_TRACE(f->objectName().toStdString());
        const QString edit = QString::fromLatin1(c.edit), painel = QString::fromLatin1(c.painel);
        FormDriver::run(*f, [&](FormDriver &d) {
            d.focus(edit);
            bool pesquisou = false;
            // This callback is for the search that F1 opens over the running form, so it must be
            // set before the key is sent. It leaves the choice in RetornoPesquisa and closes; the
            // form then has to carry that value into its edit.
            FormDriver::onNextModal([&](FormDriver &p) {
                pesquisou = true;
                EXPECT_EQ(p.form().objectName(), QString::fromLatin1(c.pesquisa));
                RetornoPesquisa = QStringLiteral("2");
                p.closeWindow();
            });
            d.key(Qt::Key_F1);
            EXPECT_TRUE(pesquisou);
            EXPECT_EQ(d.find<QLineEdit>(edit)->text(), QStringLiteral("2"));
            d.key(Qt::Key_Return);
            EXPECT_EQ(d.find<QLabel>(painel)->text(), QString::fromLatin1(c.nome));
            EXPECT_EQ(d.focusedName(), QStringLiteral("txtDTInicio"));
            // The previous Enter moved the focus to the start date, so the edit is focused again.
            // The panel still shows the name of code 2 at this point, which makes the check prove
            // that a failed lookup clears the old name.
            d.find<QLineEdit>(edit)->setText(QStringLiteral("9"));
            d.focus(edit);
            d.key(Qt::Key_Return);
            EXPECT_EQ(d.find<QLabel>(painel)->text(), QString()) << "an unknown code leaves the panel empty";
            d.key(Qt::Key_Escape);
        });
    }
}

TEST_F(ServiceReportForms, BillingRefusesAnUnknownPaymentKindBeforeAnyRun)
{
    // One invoiced order, so that the run accepted at the end counts exactly one record.
    os(1);
    TRELSERVICO_ANALITICO f(&dm.CONEXAO);
    FormDriver::run(f, [&](FormDriver &d) {
        EXPECT_EQ(d.focusedName(), QStringLiteral("txtForma"));
        EXPECT_EQ(f.txtForma->text(), QStringLiteral("T"));
        EXPECT_TRUE(d.find<QLabel>(QStringLiteral("pnl_forma"))->isVisible());
        EXPECT_EQ(d.find<QLabel>(QStringLiteral("pnl_especie"))->text(), QStringLiteral("[ENTER] = TODAS"));
        // An empty species and 0 both mean all species: Enter replaces the hint in the panel with
        // TODAS and moves on to the start date.
        for (const char *todas : {"", "0"}) {
            d.find<QLineEdit>(QStringLiteral("txtEspecie"))->setText(QString::fromLatin1(todas));
            d.focus(QStringLiteral("txtEspecie"));
            d.key(Qt::Key_Return);
            EXPECT_EQ(d.find<QLabel>(QStringLiteral("pnl_especie"))->text(), QStringLiteral("TODAS")) << todas;
            EXPECT_EQ(d.focusedName(), QStringLiteral("txtDTInicio"));
        }
        d.focus(QStringLiteral("txtForma"));
        // The field opens with T, so it is emptied first to make the typed letter its whole
        // content. The lower-case x must come out as X.
        f.txtForma->clear();
        d.type(QStringLiteral("txtForma"), QStringLiteral("x"));
        EXPECT_EQ(f.txtForma->text(), QStringLiteral("X"));
        // The answer to the warning is scripted before the click because the dialog appears during
        // it. After the refusal the focus is back on the payment kind and the document has no
        // page, which shows that the check comes before printing.
        Dialogs::script({Dialogs::Ok});
        d.click(QStringLiteral("cmdImprimir"));
        EXPECT_EQ(Dialogs::shownTexts(), QStringList{reloficina::AvisoFormaInvalida()});
        EXPECT_EQ(d.focusedName(), QStringLiteral("txtForma"));
        EXPECT_EQ(f.Relatorio().RELATORIO.Documento().pageCount(), 0);
        // The same form instance must accept a valid kind after the refusal.
        f.txtForma->setText(QStringLiteral("V"));
        d.click(QStringLiteral("cmdImprimir"));
        EXPECT_EQ(f.Relatorio().Totais().registros, 1);
        d.key(Qt::Key_Escape);
    });
}

TEST_F(ServiceReportForms, EnterInTheEndDateRunsOnlyTheSealList)
{
    os(1);
    TRELSERVICO_SELO selo(&dm.CONEXAO);
    FormDriver::run(selo, [&](FormDriver &d) {
        d.focus(QStringLiteral("txtDTFinal"));
        d.key(Qt::Key_Return);
        EXPECT_EQ(LinhasCom(Linhas(selo.Relatorio().RELATORIO), QStringLiteral("0000001")).size(), 1);
        d.key(Qt::Key_Escape);
    });
    TRELENTRADA_OS entrada(&dm.CONEXAO);
    FormDriver::run(entrada, [&](FormDriver &d) {
        // The invoiced option is already on and the order would qualify, so a page count of 0
        // after Enter can only mean that no report was run.
        EXPECT_TRUE(entrada.chkFaturara->isChecked());
        d.focus(QStringLiteral("txtDTFinal"));
        d.key(Qt::Key_Return);
        EXPECT_EQ(entrada.Relatorio().RELATORIO.Documento().pageCount(), 0);
        // The order from os(1) is invoiced: it must stay out of the list while chkPendente is
        // checked, and appear once when chkFaturara is clicked and the report printed.
        entrada.OS_Pendente();
        EXPECT_TRUE(entrada.chkPendente->isChecked());
        EXPECT_TRUE(LinhasCom(Linhas(entrada.Relatorio().RELATORIO), QStringLiteral("0000001")).isEmpty());
        d.click(QStringLiteral("chkFaturara"));
        d.click(QStringLiteral("cmdImprimir"));
        EXPECT_EQ(LinhasCom(Linhas(entrada.Relatorio().RELATORIO), QStringLiteral("0000001")).size(), 1);
        d.key(Qt::Key_Escape);
    });
}

} // namespace
