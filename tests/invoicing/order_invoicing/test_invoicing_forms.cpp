// The order form's NFe action invoices the approved order and opens the
// NF-e form on the new invoice; its fiscal record entry opens the invoice
// form on it; the invoicing runs open from the main menu and do their work.
#include "tests/registers/register_fixture.h"

#include "invoicing_seed.h"
#include "neighbour_forms.h"

#include "invoicing/invoicing_registration.h"
#include "invoicing/order_invoicing_flow.h"
#include "sales/order_approval.h"
#include "sales/order_form.h"
#include "sales/order_totals.h"

#include "core/kernel/calc_fields.h"
#include "core/mainmenu/main_menu.h"

#include <QAction>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QTest>

namespace
{

constexpr int kPedido = 500;

class InvoicingForms : public RegisterFormsTest
{
protected:
    void SetUp() override
    {
        RegisterFormsTest::SetUp();
        InstalarCalculosPrincipais();
        RegistrarFormulariosFaturamento();
        FormularioVizinho::registrar({"TfrmSPEDNFe", "TLCT_NFSAIDA", "TfrmNFCe"}, abertos);
    }
    void TearDown() override
    {
        DefinirConfirmacaoNota({});
        RegisterFormsTest::TearDown();
    }

    void pedidoAprovado() { ASSERT_TRUE(semente::pedidoAprovadoParaNota(dm.CONEXAO, kPedido, QDate::currentDate())); }

    int inteiro(const QString &sql) { return int(dbvalue::toInt(scalar(sql))); }

    QStringList abertos;
};

TEST_F(InvoicingForms, AcaoNFeDoPedidoGeraANotaEAbreOFormularioDaNFe)
{
    pedidoAprovado();
    int confirmacoes = 0;
    DefinirConfirmacaoNota([&] {
        ++confirmacoes;
        return true;
    });
    TLCT_VENDA f;
    FormDriver::run(f, [&](FormDriver &d) {
        d.type(QStringLiteral("dbPedido"), QString::number(kPedido));
        d.key(Qt::Key_Return);
        f.MNURapido->hide();
        // no invoice yet: the question, then the invoice and the NF-e form
        Dialogs::script({Dialogs::Yes});
        FormDriver::onNextModal([](FormDriver &) {});
        f.findChild<QAction *>(QStringLiteral("acNFe"))->trigger();
        EXPECT_TRUE(Dialogs::shownTexts().contains(QStringLiteral("Deseja gerar nota NFe ?")));
        EXPECT_EQ(confirmacoes, 1);
        const int numero = inteiro(QStringLiteral("SELECT NUMERO FROM NF_SAIDA WHERE PEDIDO = %1").arg(kPedido));
        ASSERT_GT(numero, 0);
        EXPECT_EQ(abertos, QStringList{QStringLiteral("TfrmSPEDNFe:%1").arg(numero)});

        // invoiced: the action opens that invoice without asking
        Dialogs::script({});
        FormDriver::onNextModal([](FormDriver &) {});
        f.findChild<QAction *>(QStringLiteral("acNFe"))->trigger();
        EXPECT_TRUE(Dialogs::shownTexts().isEmpty()) << Dialogs::shownTexts().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(abertos.size(), 2);
        EXPECT_EQ(abertos.last(), QStringLiteral("TfrmSPEDNFe:%1").arg(numero));

        // the quick menu's fiscal record opens the invoice form on it
        FormDriver::onNextModal([](FormDriver &) {});
        f.findChild<QAction *>(QStringLiteral("MNULivroFiscalAbrirLanamentoFiscal"))->trigger();
        f.MNURapido->hide();
        EXPECT_EQ(abertos.last(), QStringLiteral("TLCT_NFSAIDA:%1").arg(numero));
    });
    EXPECT_EQ(inteiro(QStringLiteral("SELECT NUMERO FROM NF WHERE EMPRESA = 1")), semente::kNumeroInicial + 1);
}

// the NFC-e button: on confirmation the order's NFC-e is written and the
// NFC-e form opens on it; invoiced, it opens without asking; an order whose
// invoice is of another model is refused naming that model
TEST_F(InvoicingForms, BotaoNFCeDoPedidoGeraANFCeEAbreOFormularioDaNFCe)
{
    pedidoAprovado();
    exec(QStringLiteral("INSERT INTO MODELO (CODIGO, MODELO, DESCRICAO) VALUES (40, '65', 'NFC-E')"));
    exec(QStringLiteral("INSERT INTO NFCE (EMPRESA, NUMERO, MODELO, SERIE, USUARIO, TERMINAL) "
                        "VALUES (1, 70, 40, 1, 'ANA', 'CAIXA1')"));
    TLCT_VENDA f;
    FormDriver::run(f, [&](FormDriver &d) {
        d.type(QStringLiteral("dbPedido"), QString::number(kPedido));
        d.key(Qt::Key_Return);
        f.MNURapido->hide();
        // answered No: nothing is written
        Dialogs::script({Dialogs::No});
        f.cmdNFCe->click();
        EXPECT_EQ(Dialogs::shownTexts(), QStringList{QStringLiteral("Atenção: Confirma a NFCe ?\n\nCupom Fiscal Eletrônico.")})
            << Dialogs::shownTexts().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(inteiro(QStringLiteral("SELECT COUNT(*) FROM NF_SAIDA")), 0);
        EXPECT_TRUE(abertos.isEmpty());

        Dialogs::script({Dialogs::Yes});
        FormDriver::onNextModal([](FormDriver &) {});
        f.cmdNFCe->click();
        const int numero = inteiro(QStringLiteral("SELECT NUMERO FROM NF_SAIDA WHERE PEDIDO = %1").arg(kPedido));
        ASSERT_GT(numero, 0) << Dialogs::shownTexts().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(inteiro(QStringLiteral("SELECT NF FROM NF_SAIDA WHERE NUMERO = %1").arg(numero)), 70);
        EXPECT_EQ(abertos, QStringList{QStringLiteral("TfrmNFCe:%1").arg(numero)});
        EXPECT_EQ(d.focusedName(), QStringLiteral("dbPedido"));

        Dialogs::script({});
        FormDriver::onNextModal([](FormDriver &) {});
        f.cmdNFCe->click();
        EXPECT_TRUE(Dialogs::shownTexts().isEmpty()) << Dialogs::shownTexts().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(abertos.size(), 2);

        // an NF-e of the order: the NFC-e is refused naming the model
        exec(QStringLiteral("UPDATE NF_SAIDA SET MODELO = 36 WHERE NUMERO = %1").arg(numero));
        Dialogs::script({});
        f.cmdNFCe->click();
        EXPECT_EQ(Dialogs::shownTexts(), QStringList{QStringLiteral("Modelo do documento fiscal não é NFCe\n\nModelo = [55]")})
            << Dialogs::shownTexts().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(abertos.size(), 2);
    });
    EXPECT_EQ(inteiro(QStringLiteral("SELECT NUMERO FROM NFCE WHERE EMPRESA = 1")), 71);
    EXPECT_EQ(inteiro(QStringLiteral("SELECT NUMERO FROM NF WHERE EMPRESA = 1")), semente::kNumeroInicial);
}

// A line edit as it is under X11's key bindings, which the offscreen
// platform of the tests does not use: Ctrl+E is its end of line, so it
// claims the key before any shortcut (and moves to the end on the press).
class FimDeLinhaComoNoX11 : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (e->type() != QEvent::ShortcutOverride && e->type() != QEvent::KeyPress)
            return false;
        auto *k = static_cast<QKeyEvent *>(e);
        if (k->key() != Qt::Key_E || k->modifiers() != Qt::ControlModifier)
            return false;
        if (e->type() == QEvent::KeyPress)
            static_cast<QLineEdit *>(o)->end(false);
        e->accept();
        return true;
    }
};

// Ctrl+E, the NFC-e button's key, with the focus in a text field: the
// button's command runs, not the field's end of line
TEST_F(InvoicingForms, CtrlENumCampoDeTextoAcionaOBotaoNFCe)
{
    pedidoAprovado();
    exec(QStringLiteral("UPDATE EMPRESA SET NFCE_CSC = 'CSC-DE-TESTE' WHERE EMPRESA = 1"));
    TLCT_VENDA f;
    FormDriver::run(f, [&](FormDriver &d) {
        d.type(QStringLiteral("dbPedido"), QString::number(kPedido));
        d.key(Qt::Key_Return);
        f.MNURapido->hide();
        f.activateWindow();
        d.processEvents();
        ASSERT_TRUE(f.cmdNFCe->isVisible());
        d.focus(QStringLiteral("dbPedido"));
        auto *campo = d.find<QLineEdit>(QStringLiteral("dbPedido"));
        ASSERT_NE(campo, nullptr);
        campo->installEventFilter(new FimDeLinhaComoNoX11(campo));
        campo->setCursorPosition(0);
        Dialogs::script({Dialogs::No});
        d.key(Qt::Key_E, Qt::ControlModifier);
        // the button's shortcut clicks it as a key does, a moment later
        QTest::qWaitFor([] { return !Dialogs::shownTexts().isEmpty(); }, 2000);
        EXPECT_EQ(Dialogs::shownTexts(), QStringList{QStringLiteral("Atenção: Confirma a NFCe ?\n\nCupom Fiscal Eletrônico.")})
            << Dialogs::shownTexts().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(campo->cursorPosition(), 0); // the field did not take the key
        EXPECT_EQ(campo->text(), QString::number(kPedido));
        // without the button on show the key is the field's again
        f.cmdNFCe->hide();
        d.focus(QStringLiteral("dbPedido"));
        campo->setCursorPosition(0);
        Dialogs::script({});
        d.key(Qt::Key_E, Qt::ControlModifier);
        QTest::qWait(300);
        EXPECT_EQ(campo->cursorPosition(), campo->text().size());
        EXPECT_TRUE(Dialogs::shownTexts().isEmpty()) << Dialogs::shownTexts().join(QLatin1Char('|')).toStdString();
    });
    EXPECT_EQ(inteiro(QStringLiteral("SELECT COUNT(*) FROM NF_SAIDA")), 0);
}

TEST_F(InvoicingForms, UmaNFCeRecusadaNaoAbreOFormularioDaNFCe)
{
    pedidoAprovado(); // no NFC-e numbering for the company: the generation is refused
    TLCT_VENDA f;
    FormDriver::run(f, [&](FormDriver &d) {
        d.type(QStringLiteral("dbPedido"), QString::number(kPedido));
        d.key(Qt::Key_Return);
        f.MNURapido->hide();
        Dialogs::script({Dialogs::Yes});
        FormDriver::onNextModal([](FormDriver &) {});
        f.cmdNFCe->click();
        EXPECT_GE(Dialogs::shownTexts().size(), 2) << Dialogs::shownTexts().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(inteiro(QStringLiteral("SELECT COUNT(*) FROM NF_SAIDA")), 0);
        EXPECT_TRUE(abertos.isEmpty()) << abertos.join(QLatin1Char('|')).toStdString();
    });
}

TEST_F(InvoicingForms, SemConfirmacaoDoNumeroNadaEGravado)
{
    pedidoAprovado();
    DefinirConfirmacaoNota([] { return false; });
    EXPECT_FALSE(ValidarNFe(kPedido));
    EXPECT_EQ(inteiro(QStringLiteral("SELECT COUNT(*) FROM NF_SAIDA")), 0);
    EXPECT_EQ(inteiro(QStringLiteral("SELECT NUMERO FROM NF WHERE EMPRESA = 1")), semente::kNumeroInicial);
    EXPECT_TRUE(abertos.isEmpty());

    // no invoice: the fiscal record says so and opens nothing
    Dialogs::script({});
    AbrirLancamentoFiscal(kPedido);
    EXPECT_EQ(Dialogs::shownTexts(), QStringList{QStringLiteral("Lançamento fiscal não existe !")});
    EXPECT_TRUE(abertos.isEmpty());
}

TEST_F(InvoicingForms, ExecucoesDoMenuImportamNotasERefazemAEscrituracao)
{
    pedidoAprovado();
    DefinirConfirmacaoNota([] { return true; });
    FormDriver::onNextModal([](FormDriver &) {});
    ValidarNFe(kPedido);
    const int numero = inteiro(QStringLiteral("SELECT NUMERO FROM NF_SAIDA WHERE PEDIDO = %1").arg(kPedido));
    ASSERT_GT(numero, 0);
    // a hand-typed invoice of the month, without order
    exec(QStringLiteral("UPDATE NF_SAIDA SET PEDIDO = 0 WHERE NUMERO = %1").arg(numero));
    exec(QStringLiteral("DELETE FROM NF_SAIDA_ESCRITURA"));
    const QString hoje = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
    const auto periodo = [&](const char *depois) {
        return [=](FormDriver &d) {
            d.find<QLineEdit>(QStringLiteral("txtDataInicial"))->setText(hoje);
            d.find<QLineEdit>(QStringLiteral("txtDataFinal"))->setText(QString::fromLatin1(depois).isEmpty()
                                                                           ? hoje
                                                                           : QString::fromLatin1(depois));
            d.click(QStringLiteral("cmdOK"));
        };
    };

    FormDriver::onNextModal([&](FormDriver &d) {
        periodo("")(d);
        EXPECT_EQ(d.find<QLabel>(QStringLiteral("pnlStatus"))->text(), QStringLiteral("Concluído !!!"));
    });
    EXPECT_TRUE(ExecutarItemMenu(QStringLiteral("MNUImportarNFPedido")));
    const int novo = inteiro(QStringLiteral("SELECT PEDIDO FROM NF_SAIDA WHERE NUMERO = %1").arg(numero));
    EXPECT_GT(novo, 0);
    EXPECT_NE(novo, kPedido);
    EXPECT_EQ(inteiro(QStringLiteral("SELECT COUNT(*) FROM PEDIDO_ITEM WHERE PEDIDO = %1").arg(novo)), 2);

    // the rebuild: a date that is not one is told; then the month's rows
    Dialogs::script({Dialogs::Yes});
    FormDriver::onNextModal([&](FormDriver &d) {
        periodo("31/02/2026")(d);
        EXPECT_TRUE(Dialogs::shownTexts().contains(QStringLiteral("Data inválida !!!")));
        periodo("")(d);
        EXPECT_TRUE(Dialogs::shownTexts().contains(QStringLiteral("Concluído !!!")));
        EXPECT_EQ(d.find<QLabel>(QStringLiteral("pnlStatus"))->text(), QStringLiteral("1 nota(s) escriturada(s)"));
    });
    EXPECT_TRUE(ExecutarItemMenu(QStringLiteral("MNUEscrituracaoSaida")));
    EXPECT_EQ(inteiro(QStringLiteral("SELECT COUNT(*) FROM NF_SAIDA_ESCRITURA WHERE NUMERO = %1").arg(numero)), 1);
}

} // namespace
