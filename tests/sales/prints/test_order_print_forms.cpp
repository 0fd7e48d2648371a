// The prints as the clerk reaches them: the order form's entries and Ctrl+U
// open their previews, the standard order refuses an order not approved,
// and the two letters open from the main menu and print for the customer
// they looked up.
#include "sales/order_form.h"
#include "sales/prints/commercial_proposal_form.h"
#include "sales/prints/software_contract_form.h"
#include "sales/prints/order_prints.h"

#include "tests/registers/register_fixture.h"
#include "tests/sales/orders_logic/order_seed.h"

#include "core/kernel/calc_fields.h"
#include "core/mainmenu/main_menu.h"
#include "core/report/preview_dialog.h"

#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QMenu>

#include <gtest/gtest.h>

namespace
{

// Drives the order form and the two letter forms through their own widgets against a seeded
// database. SetUp stores order 500 with one item and installs a preview hook that notes the title
// and page count of a preview, and the tests compare those notes with what an entry should open.
// The letter tests suppress the output and read the pages from the form's report component
// instead. They register their steps with onNextModal before running the menu item, because the
// form that opens is modal and the steps have to run while it is up.
class OrderPrintForms : public RegisterFormsTest
{
protected:
    void SetUp() override
    {
        // The base fixture comes first, because the seeds below write through dm.CONEXAO.
        RegisterFormsTest::SetUp();
        InstalarCalculosPrincipais();
        semente::cadastros(dm.CONEXAO);
        semente::produto(dm.CONEXAO, 101);
        exec(QStringLiteral("INSERT INTO TRANSPORTADOR (TRANSPORTADOR, PESSOA, NOME, ENDERECO, BAIRRO, CEP, CIDADE) "
                            "VALUES (1, 'J', 'PROPRIO', 'RUA C', 'CENTRO', '80.000-000', 7)"));
        semente::pedido(dm.CONEXAO, 500, semente::kTransacaoSimples);
        semente::item(dm.CONEXAO, 500, 1, 101, QStringLiteral("10"), QStringLiteral("2"));
        // Keeps the order's header in step with its single item: 10 x 2 = 20.
        exec(QStringLiteral("UPDATE PEDIDO SET TOTAL = 20, SUBTOTAL = 20 WHERE PEDIDO = 500"));
        ReportOutput::setModo(ReportOutput::Modo::FecharAutomatico);
        // The hook captures this, so it is valid only as long as the fixture object. Titles pile
        // up in previews, while paginas keeps just the last count; a test that opens several
        // previews clears the list between them.
        ReportOutput::setPreviewHook([this](PreviewDialog &p) {
            previews << p.windowTitle();
            paginas = p.totalPaginas();
        });
    }
    void TearDown() override
    {
        // Removed before the fixture goes away, since a hook left behind would write into a
        // destroyed object.
        ReportOutput::setPreviewHook({});
        RegisterFormsTest::TearDown();
    }
    // Finds an action by its object name and triggers it as a click would, with the quick menu
    // hidden before and after. A missing name fails the ASSERT, which leaves this helper but not
    // the test that called it.
    static void menu(TLCT_VENDA &f, const char *entrada)
    {
        f.MNURapido->hide();
        auto *a = f.findChild<QAction *>(QString::fromLatin1(entrada));
        ASSERT_NE(a, nullptr) << entrada;
        a->trigger();
        f.MNURapido->hide();
    }
    QStringList previews;
    int paginas = 0;
};

} // namespace

TEST_F(OrderPrintForms, EachEntryAndCtrlUOpenTheirPreviewOnAnApprovedOrder)
{
    // 'S' is the approved state here. Without it the standard order is refused, as the next test
    // shows.
    exec(QStringLiteral("UPDATE PEDIDO SET SITUACAO = 'S' WHERE PEDIDO = 500"));
    TLCT_VENDA f;
    FormDriver::run(f, [&](FormDriver &d) {
        d.type(QStringLiteral("dbPedido"), QStringLiteral("500"));
        d.key(Qt::Key_Return);
        f.MNURapido->hide();
        // The first two entries share a title, so the failure message carries the entry's name to
        // tell them apart.
        const struct {
            const char *entrada, *titulo;
        } casos[] = {
            {"MNUEmitirPedidoPedido", "Emissão de Pedido"},
            {"MNUEmitirPedidoEAN13", "Emissão de Pedido"},
            {"MNUNotaPromissoriaTOTALPEDIDO", "Nota Promissoria"},
        };
        for (const auto &c : casos) {
            previews.clear();
            menu(f, c.entrada);
            // Comparing the whole list also fails when an entry opens two previews or none.
            EXPECT_EQ(previews, QStringList{QString::fromUtf8(c.titulo)}) << c.entrada;
            EXPECT_EQ(paginas, 1) << c.entrada;
        }
        previews.clear();
        d.focus(QStringLiteral("dbPedido"));
        d.key(Qt::Key_U, Qt::ControlModifier);
        EXPECT_EQ(previews, QStringList{QStringLiteral("Emissao de Orcamento")});
        // The shown texts cover the whole test, so this one check holds for the three entries and
        // for Ctrl+U.
        EXPECT_FALSE(Dialogs::shownTexts().contains(QString::fromUtf8(AvisoFormularioIndisponivel)));
    });
}

TEST_F(OrderPrintForms, TheStandardOrderAsksForApprovalFirst)
{
    TLCT_VENDA f;
    FormDriver::run(f, [&](FormDriver &d) {
        d.type(QStringLiteral("dbPedido"), QStringLiteral("500"));
        d.key(Qt::Key_Return);
        f.MNURapido->hide();
        // Focus is put on the grid first, so that finding it on dbPedido afterwards proves the
        // refusal moved it there.
        d.focus(QStringLiteral("dbgITEM"));
        menu(f, "MNUEmitirPedidoPedido");
        EXPECT_TRUE(previews.isEmpty());
        EXPECT_TRUE(Dialogs::shownTexts().contains(
            QStringLiteral("Atenção: JOAO SILVA,Aprove o pedido antes de imprimir !!!")));
        EXPECT_EQ(d.focusedName(), QStringLiteral("dbPedido"));
        // the note has no such guard; a plan that cannot date it is refused before anything opens
        exec(QStringLiteral("UPDATE FORMAPGTO SET INTERVALOS = '30--60' WHERE FORMAPGTO = 1"));
        menu(f, "MNUNotaPromissoriaTOTALPEDIDO");
        // previews is not cleared in this test, so an empty list here covers both refusals.
        EXPECT_TRUE(previews.isEmpty());
        // last() picks the newest message, which has to quote the interval text that could not be
        // read.
        EXPECT_TRUE(Dialogs::shownTexts().last().contains(QStringLiteral("30--60")));
    });
}

TEST_F(OrderPrintForms, TheProposalOpensFromItsMenuItemAndPrintsForTheCustomerFound)
{
    ReportOutput::setModo(ReportOutput::Modo::Suprimido);
    // -1 tells a form that never opened from one that printed nothing, which would give 0.
    int paginasProposta = -1;
    QString linha31;
    // Only registered here; the steps run inside ExecutarItemMenu below. They write to locals by
    // reference, which is fine because that call returns before the locals end.
    FormDriver::onNextModal([&](FormDriver &d) {
        // The cast is unchecked, so the next modal must be this form; the caption is compared
        // right after.
        auto &f = static_cast<TfrmPropostaComercial &>(d.form());
        EXPECT_EQ(f.Caption(), QStringLiteral("PROPOSTA COMERCIAL"));
        EXPECT_EQ(f.txtAssunto->text(), QStringLiteral("Proposta para implantação de sistema"));
        EXPECT_EQ(f.txtValidade->text(), QStringLiteral("7"));
        EXPECT_FALSE(f.findChild<QCheckBox *>(QStringLiteral("cboPdv"))->isChecked());
        // nothing looked up: nothing printed
        d.click(QStringLiteral("cmdImprimir"));
        EXPECT_EQ(f.PROPOSTA.PaginaAtual(), 0);
        // a code not found, then the customer
        d.type(QStringLiteral("txtCliente"), QStringLiteral("99"));
        d.key(Qt::Key_Return);
        EXPECT_TRUE(Dialogs::shownTexts().contains(QStringLiteral("Registro não localizado !!!")));
        EXPECT_EQ(d.focusedName(), QStringLiteral("txtCliente"));
        // Emptied so that nothing of the refused 99 is left in front of the new code.
        f.txtCliente->clear();
        d.type(QStringLiteral("txtCliente"), QStringLiteral("10"));
        d.key(Qt::Key_Return);
        EXPECT_EQ(d.focusedName(), QStringLiteral("txtAtt"));
        for (QCheckBox *c : f.modulos)
            c->setChecked(c->objectName() == QLatin1String("cboEscrita"));
        d.type(QStringLiteral("txtValor"), QStringLiteral("5.000,00"));
        // Enter in the subject prints
        d.focus(QStringLiteral("txtAssunto"));
        d.key(Qt::Key_Return);
        paginasProposta = f.PROPOSTA.PaginaAtual();
        // Read after Enter has printed, since back() needs at least one page, and copied while the
        // form is still open.
        linha31 = f.PROPOSTA.Documento().pages.back().text(31);
        // Closes the modal form so that ExecutarItemMenu can return.
        d.key(Qt::Key_Escape);
    });
    EXPECT_TRUE(ExecutarItemMenu(QStringLiteral("MNUPropostaCliente")));
    EXPECT_EQ(paginasProposta, 2);
    EXPECT_EQ(linha31, QStringLiteral("TOTAL DA PROPOSTA R$:5.000,00"));
}

TEST_F(OrderPrintForms, TheContractTakesTheFeeAndDayOfTheCustomerFound)
{
    ReportOutput::setModo(ReportOutput::Modo::Suprimido);
    // Day 7 differs from the form's initial 5, so the check after the lookup proves that the day
    // came from the customer.
    exec(QStringLiteral("UPDATE CLIENTE SET COBRANCA_VALOR = 150, COBRANCA_DIA = 7 WHERE CLIENTE = 10"));
    QString linha61, linha62, termo;
    FormDriver::onNextModal([&](FormDriver &d) {
        auto &f = static_cast<TfrmContratoSoftware &>(d.form());
        EXPECT_EQ(f.Caption(), QStringLiteral("Emissão Contrato"));
        EXPECT_EQ(f.txtDiaVencimento->text(), QStringLiteral("5"));
        d.type(QStringLiteral("txtCliente"), QStringLiteral("99"));
        d.key(Qt::Key_Return);
        EXPECT_TRUE(Dialogs::shownTexts().contains(QStringLiteral("Cliente não encontrado !")));
        d.click(QStringLiteral("cmdContrato"));
        // Page 0 means that the button wrote nothing while no customer was found.
        EXPECT_EQ(f.CONTRATO.PaginaAtual(), 0);
        f.txtCliente->clear();
        d.type(QStringLiteral("txtCliente"), QStringLiteral("10"));
        d.key(Qt::Key_Return);
        EXPECT_EQ(f.txtValor->text(), QStringLiteral("150,00"));
        EXPECT_EQ(f.txtDiaVencimento->text(), QStringLiteral("7"));
        d.click(QStringLiteral("cmdContrato"));
        // An ASSERT because pages[0] is read next and must exist.
        ASSERT_EQ(f.CONTRATO.PaginaAtual(), 3);
        // Copied now, because the closing term below is written to the same component and takes
        // the contract's place.
        linha61 = f.CONTRATO.Documento().pages[0].text(61);
        linha62 = f.CONTRATO.Documento().pages[0].text(62);
        d.click(QStringLiteral("cmdEncerramento"));
        termo = f.CONTRATO.Documento().pages[0].text(18);
        d.key(Qt::Key_Escape);
    });
    EXPECT_TRUE(ExecutarItemMenu(QStringLiteral("MNUContratoClientes")));
    // Skips the four blanks of the page margin; the line's own text begins with four more, which
    // the function returns too.
    EXPECT_EQ(linha61.mid(4), LinhaMensalidadeContrato(Decimal(150)));
    // The day is printed with two digits, so 7 reads 07.
    EXPECT_TRUE(linha62.contains(QStringLiteral("todo dia 07 ")));
    EXPECT_EQ(termo.trimmed(), QStringLiteral("Contratante: MERCADO BOM LTDA"));
}
