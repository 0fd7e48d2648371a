// The service-order form's steps driven by keys on a database with two
// companies: F10 shows the quick menu, its entries approve (the receivable
// opens), invoice, open the invoice, print the "Modelo A" form and return;
// an order being edited is saved and approved in one go.
#include "order_steps_fixture.h"

#include "services/orders/service_order_form.h"

#include "core/report/report_output.h"

#include <QLineEdit>
#include <QMenu>

namespace {

// Drives the service-order form through approval, invoicing and return, and checks both what the
// form shows and what reaches the database. Stub forms stand in for the receivable and invoice
// screens, so a test can record which screen was opened and which key the global held at that
// moment. A step that opens a screen needs esperarFormulario called before it, because the handler
// applies to the next modal form only. SetUp and TearDown pair the registrations and the
// suppressed report output, which are global state that would otherwise carry over into other
// tests.
class ServiceOrderStepsForm : public OrderStepsTest
{
protected:
    void SetUp() override
    {
        OrderStepsTest::SetUp();
        ReportOutput::setModo(ReportOutput::Modo::Suprimido);
        // the forms the steps open, with what was handed over to them
        for (const char *classe : {"TLCT_RECEBER", "TLCT_NFSAIDA"})
            FormRegistry::registrar(QString::fromLatin1(classe), [classe] {
                // The object name is set to the class name because that is what esperarFormulario
                // reads back to tell which form was opened.
                auto *f = new Form;
                f->setObjectName(QString::fromLatin1(classe));
                return f;
            });
    }
    void TearDown() override
    {
        FormRegistry::remover(QStringLiteral("TLCT_RECEBER"));
        FormRegistry::remover(QStringLiteral("TLCT_NFSAIDA"));
        ReportOutput::setModo(ReportOutput::Modo::Interativo);
        OrderStepsTest::TearDown();
    }
    static void abrir(FormDriver &d, int numero)
    {
        d.find<QLineEdit>(QStringLiteral("dbNumero"))->setText(QString::number(numero));
        d.focus(QStringLiteral("dbNumero"));
        d.key(Qt::Key_Return);
    }
    // Returns null when the menu has no action of that name, so callers must check before using
    // it.
    static QAction *entrada(TLCT_SERVICO &f, const char *nome)
    {
        const auto a = f.MNURapido->findChildren<QAction *>(QString::fromLatin1(nome));
        return a.isEmpty() ? nullptr : a.front();
    }
    // F10 shows the quick menu; the entry is chosen in it
    static void escolher(TLCT_SERVICO &f, FormDriver &d, const char *nome)
    {
        // Hidden first, so that the visibility check after F10 proves that the key opened the menu
        // and not that it was still open.
        f.MNURapido->hide();
        d.key(Qt::Key_F10);
        ASSERT_TRUE(f.MNURapido->isVisible());
        QAction *a = entrada(f, nome);
        ASSERT_NE(a, nullptr) << nome;
        // The action is triggered directly rather than clicked, so its enabled state has to be
        // checked separately.
        ASSERT_TRUE(a->isEnabled()) << nome;
        a->trigger();
        f.MNURapido->hide();
    }
    // the next form the launcher opens: its class and the hand-over value then
    static void esperarFormulario(QString &aberto, const int &valor)
    {
        // The handler runs after this function has returned, so it keeps pointers to the caller's
        // variables, which must still exist when the form opens. The value is read at that point
        // and not now, giving for example "TLCT_RECEBER:12" for receivable 12.
        QString *destino = &aberto;
        const int *v = &valor;
        FormDriver::onNextModal(
            [destino, v](FormDriver &r) { *destino = r.form().objectName() + QLatin1Char(':') + QString::number(*v); });
    }
};

// The steps depend on each other and must stay in this order: approval enables the receivable and
// invoice entries, the invoice must exist before it can be opened, and the return undoes the
// approval.
TEST_F(ServiceOrderStepsForm, ApproveInvoiceOpenTheInvoicePrintAndReturnFromTheQuickMenu)
{
    TLCT_SERVICO f;
    FormDriver::run(f, [&](FormDriver &d) {
        abrir(d, kOrdem);
        // the receivable and the invoice only once the order is invoiced
        f.MNURapido->hide();
        d.key(Qt::Key_F10);
        EXPECT_FALSE(entrada(f, "MNUGerarNotaFiscal")->isEnabled());
        EXPECT_FALSE(entrada(f, "MNUGerarFinanceiro")->isEnabled());

        QString aberto;
        esperarFormulario(aberto, ReceberSelecionado);
        escolher(f, d, "MNUAprovar");
        EXPECT_TRUE(Dialogs::shownTexts().contains(QStringLiteral("Ordem de serviço %1 faturada !!!").arg(kOrdem)))
            << Dialogs::shownTexts().join(QLatin1Char('|')).toStdString();
        const int receber = n(QStringLiteral("SELECT RECEBER FROM RECEBER WHERE EMPRESA = 1 AND OS = %1").arg(kOrdem));
        ASSERT_GT(receber, 0);
        EXPECT_EQ(aberto, QStringLiteral("TLCT_RECEBER:%1").arg(receber));
        // The form's own dataset must show the new status and request number, without the order
        // being opened again.
        EXPECT_EQ(texto(f.Dados(), "SITUACAO"), QStringLiteral("S"));
        EXPECT_EQ(f.Dados().FieldByName(QStringLiteral("PEDIDO")).AsInteger(),
                  n(QStringLiteral("SELECT PEDIDO FROM OS WHERE EMPRESA = 1 AND NUMERO = %1").arg(kOrdem)));

        // "Gerar Financeiro" opens the same receivable
        esperarFormulario(aberto, ReceberSelecionado);
        escolher(f, d, "MNUGerarFinanceiro");
        EXPECT_EQ(aberto, QStringLiteral("TLCT_RECEBER:%1").arg(receber));

        escolher(f, d, "MNUGerarNotaFiscal");
        const int nota = n(QStringLiteral("SELECT NUMERO FROM NF_SAIDA WHERE EMPRESA = 1 AND OS = %1").arg(kOrdem));
        ASSERT_GT(nota, 0);
        // Generating the invoice already left its key in this global. Clearing it makes sure that
        // the value seen next was set by the entry that opens the invoice.
        NumeroNFSaida = 0;
        esperarFormulario(aberto, NumeroNFSaida);
        escolher(f, d, "MNUAbrirNotaFiscal1");
        EXPECT_EQ(aberto, QStringLiteral("TLCT_NFSAIDA:%1").arg(nota));

        // a second run says how many there are
        escolher(f, d, "MNUGerarNotaFiscal");
        EXPECT_EQ(Dialogs::shownTexts().last(), QStringLiteral("ATENÇÃO: VOCÊ JA GEROU 1 NF(S) PARA ESSA O.S !!!"));

        // Reports are suppressed for the whole fixture, so this shows only that the entry is
        // enabled and runs through.
        escolher(f, d, "MNUNotaServicoModeloA");

        // The return asks for confirmation, so the answer must be queued before the entry is
        // chosen.
        Dialogs::addAnswers({Dialogs::Yes});
        escolher(f, d, "MNUDevolucao");
        EXPECT_EQ(Dialogs::shownTexts().last(), QStringLiteral("Devolução Concluída !!!"));
        EXPECT_EQ(texto(f.Dados(), "SITUACAO"), QStringLiteral("D"));
    });
    EXPECT_EQ(situacaoNoBanco(1, kOrdem), QStringLiteral("D"));
    // Approval takes 2 units of product 1 out of stock, leaving 98; the return brings it back to
    // 100 and removes the receivable as well.
    EXPECT_EQ(estoque(1), D("100"));
    EXPECT_EQ(n(QStringLiteral("SELECT COUNT(*) FROM RECEBER")), 0);
}

// The manual number is typed but not saved by the user, so finding 4321 in the database together
// with status S shows that approving posted the pending edit too.
TEST_F(ServiceOrderStepsForm, AnOrderBeingEditedIsSavedAndApprovedTogether)
{
    TLCT_SERVICO f;
    FormDriver::run(f, [&](FormDriver &d) {
        abrir(d, kOrdem);
        f.MNURapido->hide();
        d.key(Qt::Key_F3);
        ASSERT_EQ(f.Dados().State(), DataSetState::Edit);
        d.type(QStringLiteral("dbNumeroManual"), QStringLiteral("4321"));
        QString aberto;
        esperarFormulario(aberto, ReceberSelecionado);
        // The handler is called directly, without going through the quick menu, while the dataset
        // is still in edit state.
        f.MNUAprovarClick();
        EXPECT_TRUE(aberto.startsWith(QStringLiteral("TLCT_RECEBER:")));
        EXPECT_EQ(f.Dados().State(), DataSetState::Browse);
    });
    EXPECT_EQ(situacaoNoBanco(1, kOrdem), QStringLiteral("S"));
    EXPECT_EQ(n(QStringLiteral("SELECT NUMERO_MANUAL FROM OS WHERE EMPRESA = 1 AND NUMERO = %1").arg(kOrdem)), 4321);
    EXPECT_EQ(estoque(1), D("98"));
}

// Saving and approving succeed or fail as one. The blocked status refuses the approval, so the
// typed manual number must stay null in the database, with no request created and the stock still
// at 100.
TEST_F(ServiceOrderStepsForm, ARefusedApprovalOfAnOrderBeingEditedSavesNothing)
{
    // The status is changed before the form opens the order, so the form loads it as blocked.
    exec(QStringLiteral("UPDATE OS SET SITUACAO = 'B' WHERE EMPRESA = 1 AND NUMERO = %1").arg(kOrdem));
    TLCT_SERVICO f;
    FormDriver::run(f, [&](FormDriver &d) {
        abrir(d, kOrdem);
        f.MNURapido->hide();
        d.key(Qt::Key_F3);
        ASSERT_EQ(f.Dados().State(), DataSetState::Edit);
        d.type(QStringLiteral("dbNumeroManual"), QStringLiteral("4321"));
        f.MNUAprovarClick();
        EXPECT_TRUE(Dialogs::shownTexts().join(QLatin1Char('|')).contains(QStringLiteral("BLOQUEADO !!!")));
        EXPECT_EQ(texto(f.Dados(), "SITUACAO"), QStringLiteral("B"));
    });
    EXPECT_EQ(situacaoNoBanco(1, kOrdem), QStringLiteral("B"));
    EXPECT_TRUE(scalar(QStringLiteral("SELECT NUMERO_MANUAL FROM OS WHERE EMPRESA = 1 AND NUMERO = %1").arg(kOrdem)).isNull());
    EXPECT_EQ(n(QStringLiteral("SELECT COUNT(*) FROM PEDIDO")), 0);
    EXPECT_EQ(estoque(1), D("100"));
}

} // namespace
