// The panels of the brand, group and species sales, the statistics and the
// customer listings as the staff opens them: every class from its menu
// entries (or its command), the groups hidden by MODULO_FATURAMENTO, F1 and
// Enter on a code, and a code typed without Enter filtering and heading the
// run alike.
#include "sales_seed.h"

#include "reports/reports_registration.h"
#include "reports/customers/positivado_report.h"

#include "core/access/form_launcher.h"
#include "core/mainmenu/main_menu.h"
#include "core/ui/form_driver.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QRadioButton>

using namespace vendas_teste;

namespace {

// Opens the report panels through the menu launcher and works them with simulated keys and clicks.
// A panel is modal, so each test first hands FormDriver::onNextModal the steps to take inside it,
// and only then calls the launcher, which returns once the panel is closed. SetUp registers the
// reports and fixes the period to December 2026, where the seeded order falls. The form instances
// live in FormRegistry and are released after each test.
class StatisticsForms : public SalesDbTest
{
protected:
    void SetUp() override
    {
        SalesDbTest::SetUp();
        RegistrarRelatorios();
        DataInicial = S("01/12/2026");
        DataFinal = S("31/12/2026");
    }
    void TearDown() override
    {
        // Undoes SetUp in reverse: the form instances go first, while the database fixture they
        // were opened on still stands.
        FormRegistry::liberarInstancias();
        SalesDbTest::TearDown();
    }
};

// One expectation per menu entry. Two entries may open the same class, as the two of
// TRELCLIENTE_POSITIVADO do, so item identifies a row and classe does not.
struct Entrada {
    const char *item;   // the menu entry, or the main form's command ("...Click")
    const char *classe; // the form it opens
    const char *titulo; // lblTitulo
};

// The titles are compared letter by letter with lblTitulo, including spellings such as "Faturmento
// - Marca". A title changed on a form has to be changed here as well.
const Entrada kEntradas[] = {
    {"MNUFaturamentoFabrica", "TRELVENDAS_MARCA", "Faturamento - Marca"},
    {"MNURelatorioFaturamentoVendedorMarcaProduto", "TRELVENDA_VENDEDOR_MARCA", "Faturmento - Marca"},
    {"MNUBalancoCompraXVenda", "TRELVENDA_MARCA_GERAL", "COMPRA x VENDAS"},
    {"EEstatisticaClienteMarcaXGrupos1", "TRELVENDA_CLIENTE_MARCA", "VENDA - MARCA"},
    {"MNUFaturamentoVendedorGrupo", "TRELVENDA_VENDEDOR_GRUPO", "COMISSÃO VENDAS"},
    {"MNURelatorioFaturamentoVendedorGrupo", "TRELVENDA_VENDEDOR_GRUPO_ANALITICO", "Faturamento - Grupo"},
    {"MNURelatorioFaturamentoVendedorEspecie", "TRELVENDA_VENDEDOR_ESPECIE", "FATURAMENTO - ESPECIE"},
    {"MNURelatrioFaturamentoGrupos", "TRelFaturamentoGrupo", "Faturamento"},
    {"MNURelatrioFaturamentoGrupo", "TRELVENDA_PRODUTO_GRUPO", "Venda"},
    {"MNURelatoriodeFaturamentoMarca", "TRELVENDA_MEDICAMENTO_GERAL", "Relatório Faturamento"},
    {"MNURelatorioFaturmentoMarca", "TRELVENDA_MEDICAMENTO_MARCA", "VENDA - MARCA"},
    {"MNURelatorioFaturamentoVendedor", "TRELVENDA_MEDICAMENTO_VENDEDOR", "Vendas"},
    {"MNURelatorioFaturamentoProdutoSintetico", "TRELVENDA_MEDICAMENTO_PRODUTO", "Faturamento"},
    {"MNURelatorioFaturamentoClienteMarcaSitentico", "TRELVENDA_MEDICAMENTO_CLIENTE_MARCA", "Faturamento"},
    {"MNURelatorioFaturamentoVendedorProduto", "TRELVENDA_MEDICAMENTO_PRODUTO_CLIENTE", "Faturamento"},
    {"MNUEstatisticaCidade", "TRELESTATISTICA_CIDADE", "Venda - Cidade"},
    {"MNUEstatisticaEspecieFaturamento", "TRELESTATISTICA_ESPECIE", "Venda - Espécie"},
    {"DEstatisticaCliente1", "TRELESTATISTICA_CLIENTE", "Venda - Cliente"},
    {"G1", "TRELESTATISTICA_CIDADE_MARCA", "ESTATISTICA VENDAS - CIDADES"},
    {"MNUListagemClientesGeral", "TRELLISTA_CLIENTES", "Listagem de Clientes"},
    {"MNUListagemClienteVendedor", "TRELLISTA_CLIENTE_VENDEDOR", "Listagem"},
    {"MNUListagemClienteCidade", "TRELLISTA_CLIENTE_CIDADE", "Listagem"},
    {"MNUListagemClienteVendedorCidade", "TRELLISTA_CLIENTE_VENDEDOR_CIDADE", "Listagem"},
    {"MNUListagemClienteVendedorPedido", "TRELLISTA_CLIENTE_PEDIDO", "Listagem"},
    {"IListagemClienteRegiao", "TRELCLIENTE_REGIAO", "Clientes"},
    {"MNUClienteZonas", "TRELCLIENTE_ZONA", "Clientes"},
    {"GListagemClienteMarcaXCidade1", "TRELCLIENTE_MARCA", "Faturamento"},
    {"MNUListagemClientePositivado", "TRELCLIENTE_POSITIVADO", "Cliente Positivado"},
    {"RClientesPositivadorVendedor1", "TRELCLIENTE_POSITIVADO", "Cliente Positivado"},
    {"MNUEstatisticaMarcaxCliente", "TRELESTATISTICA_CLIENTE_MARCA", "Vendas"},
    {"SRelatrioFaturamentoVendedorCidade1", "TRELESTATISTICA_MARCA_CIDADE", "Venda"},
    {"MNUEstatisticaMarcaProdutoCidade", "TRELESTATISTICAMARCAII", "ESTATISTICA"},
    {"MNURelatorioFaturamentoVendedorPromocao", "TRELVENDA_VENDEDOR_PROMOCAO", "Promoção"},
};

TEST_F(StatisticsForms, EveryReportOpensFromItsMenuEntries)
{
    for (const Entrada &e : kEntradas) {
        // Declared anew for each entry, so a panel that never opens leaves both strings empty and
        // fails its own row instead of passing with the values of the row before.
        QString aberto, titulo;
        // The steps must be in place before the launch, which blocks while the panel is open. Name
        // and title are copied out because they are compared after the panel has closed, and
        // Escape is what lets the launcher return.
        FormDriver::onNextModal([&](FormDriver &d) {
            aberto = d.form().objectName();
            titulo = d.find<QLabel>(S("lblTitulo"))->text();
            d.key(Qt::Key_Escape);
        });
        const QString item = S(e.item);
        // The ending of the name chooses the launcher: a command of the main form or an item of
        // the menu.
        const bool ok = item.endsWith(QLatin1String("Click")) ? ExecutarComandoMenu(item) : ExecutarItemMenu(item);
        EXPECT_TRUE(ok) << e.item;
        EXPECT_EQ(aberto, S(e.classe)) << e.item;
        EXPECT_EQ(titulo, S(e.titulo)) << e.item;
    }
}

TEST_F(StatisticsForms, TheSalesAndListingGroupsAreHiddenWithoutTheInvoicingModule)
{
    QMenuBar barra;
    MontarMenuPrincipal(&barra);
    for (const char *modulo : {"S", "N"}) {
        // Answers "S" for every other module column, so the visibility of the two groups can
        // depend on MODULO_FATURAMENTO alone.
        ConfiguraModulo(&barra, [&](const QString &coluna) {
            return coluna == QLatin1String("MODULO_FATURAMENTO") ? S(modulo) : S("S");
        });
        const bool visivel = QLatin1String(modulo) == QLatin1String("S");
        for (const char *grupo : {"MNURelatorioSistemaFaturamento", "MNUListagemClientes"})
            EXPECT_EQ(AcaoMenuPrincipal(&barra, S(grupo))->isVisible(), visivel) << grupo << modulo;
    }
}

// the brand search as the panel opens it with F1: picks brand 1
class PesquisaMarca : public Form
{
protected:
    void FormShow() override
    {
        // The pick is handed back through RetornoPesquisa, and the mrOk below closes the search at
        // once, so no key or click is needed in it.
        RetornoPesquisa = QStringLiteral("1");
        Form::FormShow();
        setModalResult(mrOk);
    }
};

TEST_F(StatisticsForms, ACodeTypedWithoutEnterFiltersAndHeadsTheRunAlike)
{
    FormRegistry::registrar(S("TPESQUISA_MARCA"), [] { return new PesquisaMarca; });
    cliente(1, 7, 1, S("ALFA LTDA"));
    produto(1, 10, 1, 1, S("CANETA"));
    produto(1, 11, 2, 1, S("LAPIS"));
    pedido(1, 1, 1, 1, QDate(2026, 12, 2));
    // One order holds 30,00 of brand 1 and 70,00 of brand 2, so the amount printed tells which
    // brand filtered the run.
    item(1, 1, 1, 10, "1", "30");
    item(1, 1, 2, 11, "1", "70");
    FormDriver::onNextModal([&](FormDriver &d) {
        auto &f = static_cast<FormEstatisticaVendas &>(d.form());
        // F1 writes the pick into the code, Enter shows its name
        d.focus(S("txtMarca"));
        // The search opened by F1 is a second modal inside the first and needs steps of its own.
        // They are empty because PesquisaMarca closes itself.
        FormDriver::onNextModal([](FormDriver &) {});
        d.key(Qt::Key_F1);
        EXPECT_EQ(d.find<QLineEdit>(S("txtMarca"))->text(), S("1"));
        d.key(Qt::Key_Return);
        EXPECT_EQ(d.find<QLabel>(S("pnl_Marca"))->text(), S("ALFA"));
        // another code typed, no Enter: the run takes it for filter and header
        d.find<QLineEdit>(S("txtMarca"))->setText(S("2"));
        // pnl_Marca was last filled for brand 1, so a header taken from that label would print
        // ALFA over the figures of brand 2.
        d.click(S("cmdImprimir"));
        const ReportDocument &doc = f.relatorio().RELATORIO.Documento();
        EXPECT_EQ(doc.pages.at(0).text(4), S("MARCA :BETA"));
        EXPECT_TRUE(doc.pages.at(0).text(8).contains(S("70,00")));
        EXPECT_FALSE(doc.pages.at(0).text(8).contains(S("30,00")));
        // a code not found: the notice, the focus stays on the code
        d.find<QLineEdit>(S("txtMarca"))->setText(S("77"));
        // Only brands 1 and 2 are expected to exist, so 77 finds no name, and Enter must not move
        // on to the next field.
        d.focus(S("txtMarca"));
        d.key(Qt::Key_Return);
        EXPECT_EQ(d.focusedName(), S("txtMarca"));
        d.key(Qt::Key_Escape);
    });
    EXPECT_TRUE(ExecutarItemMenu(S("G1")));
}

// The two customers differ in both seller and city, so the number listed shows which mode filtered
// the run. The panel stays open between the runs, and the same report object is read after each.
TEST_F(StatisticsForms, ThePositivadoPanelRunsTheModeChosenAtTheRun)
{
    cliente(1, 7, 1, S("ALFA"));
    cliente(2, 8, 2, S("BETA"));
    FormDriver::onNextModal([&](FormDriver &d) {
        auto &f = static_cast<FormEstatisticaVendas &>(d.form());
        auto &r = static_cast<RelatorioClientePositivado &>(f.relatorio());
        EXPECT_EQ(d.find<QLineEdit>(S("txtVendedor"))->maxLength(), 5);
        d.type(S("txtVendedor"), S("1"));
        d.click(S("cmdImprimir"));
        EXPECT_EQ(r.clientes(), 1);
        d.find<QRadioButton>(S("chkCidade"))->setChecked(true);
        d.click(S("cmdImprimir"));
        // txtVendedor still holds 1, yet both customers are listed: in city mode the seller code
        // no longer filters, and no city was typed to narrow the list.
        EXPECT_EQ(r.clientes(), 2);
        d.key(Qt::Key_Escape);
    });
    EXPECT_TRUE(ExecutarItemMenu(S("MNUListagemClientePositivado")));
}

} // namespace
