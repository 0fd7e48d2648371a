// The counter's other forms driven by keys: the checkout's customer dialog,
// the batch consult and its print, the recipient label, the command-card
// lookup with the change dialog, and the entries that open each of them.
#include "tests/registers/register_fixture.h"
#include "tests/sales/checkout/checkout_seed.h"

#include "sales/checkout/batch_consult.h"
#include "sales/checkout/checkout_customer_dialog.h"
#include "sales/checkout/checkout_form.h"
#include "sales/checkout/command_card.h"
#include "sales/checkout/recipient_label.h"
#include "sales/order_form.h"

#include "core/kernel/calc_fields.h"
#include "core/mainmenu/main_menu.h"
#include "core/report/preview_dialog.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTableWidget>

namespace
{

class CounterForms : public RegisterFormsTest
{
protected:
    void SetUp() override
    {
        RegisterFormsTest::SetUp();
        InstalarCalculosPrincipais();
        deposito::semear(dm.CONEXAO);
        ReportOutput::setModo(ReportOutput::Modo::FecharAutomatico);
        ReportOutput::setPreviewHook([this](PreviewDialog &p) { impressos.push_back(p.documento()); });
    }
    void TearDown() override
    {
        ReportOutput::setPreviewHook({});
        RegisterFormsTest::TearDown();
    }
    static QString rotulo(FormDriver &d, const char *nome) { return d.find<QLabel>(QString::fromLatin1(nome))->text(); }
    static void enter(FormDriver &d, const char *caixa, const QString &valor)
    {
        d.find<QLineEdit>(QString::fromLatin1(caixa))->clear();
        d.type(QString::fromLatin1(caixa), valor);
        d.key(Qt::Key_Return);
    }

    std::vector<ReportDocument> impressos;
};

} // namespace

TEST_F(CounterForms, CustomerDialogLooksUpEachBoxAndKeepsItsPicks)
{
    exec(QStringLiteral("UPDATE CLIENTE SET BLOQUEADO = 'S', VENDEDOR = 1 WHERE CLIENTE = 10"));
    TFECHAMENTO_PRAZO f;
    FormDriver::run(f, [&](FormDriver &d) {
        EXPECT_EQ(f.Caption(), QStringLiteral("SISTEMA DE FATURAMENTO"));
        const struct {
            const char *caixa, *valor, *aviso, *foco;
        } recusas[] = {
            {"txtCliente", "", "Atenção: Informe o código do cliente !!!", "txtCliente"},
            {"txtCliente", "77", "Registro não localizado !!!", "txtCliente"},
            {"txtFormaPagamento", "9", "ATENÇÃO: FORMA DE PAGAMENTO SEM CADASTRO", "txtFormaPagamento"},
            {"txtVendedor", "8", "ATENÇÃO: VENDEDOR SEM CADASTRO", "txtVendedor"},
            {"txtEspecie", "55", nullptr, "txtEspecie"}, // no message
        };
        for (const auto &r : recusas) {
            SCOPED_TRACE(r.caixa);
            Dialogs::script({});
            enter(d, r.caixa, QString::fromLatin1(r.valor));
            EXPECT_EQ(Dialogs::shownTexts(), r.aviso ? QStringList{QString::fromUtf8(r.aviso)} : QStringList{});
            EXPECT_EQ(d.focusedName(), QString::fromLatin1(r.foco));
        }
        EXPECT_EQ(Dialogs::shown().isEmpty(), true);
        EXPECT_EQ(f.Selecoes().cliente, 0);

        // a blocked customer is taken after the warning, with its salesperson
        Dialogs::script({});
        enter(d, "txtCliente", QStringLiteral("10"));
        EXPECT_EQ(Dialogs::shownTexts(), QStringList{QStringLiteral("ATENÇÃO: CLIENTE BLOQUEADO !!!")});
        EXPECT_EQ(rotulo(d, "lblCliente"), QStringLiteral("MERCADO BOM"));
        EXPECT_EQ(texto(d, QStringLiteral("txtVendedor")), QStringLiteral("1"));
        EXPECT_EQ(rotulo(d, "lblVendedor"), QStringLiteral("ANA"));
        EXPECT_EQ(d.focusedName(), QStringLiteral("txtFormaPagamento"));
        enter(d, "txtFormaPagamento", QStringLiteral("1"));
        EXPECT_EQ(rotulo(d, "lblFormaPagamento"), QStringLiteral("30/60/90"));
        EXPECT_EQ(d.focusedName(), QStringLiteral("txtVendedor"));
        enter(d, "txtVendedor", QStringLiteral("1"));
        enter(d, "txtEspecie", QStringLiteral("2"));
        EXPECT_EQ(rotulo(d, "lblEspecie"), QStringLiteral("DINHEIRO"));
        d.key(Qt::Key_Escape);
    });
    const SelecoesCheckout s = f.Selecoes();
    EXPECT_EQ(s.cliente, 10);
    EXPECT_EQ(s.formaPagamento, 1);
    EXPECT_EQ(s.vendedor, 1);
    EXPECT_EQ(s.especie, 2);
    // the shared datasets stand on the picks
    EXPECT_EQ(dm.CLIENTE.FieldByName(QStringLiteral("CLIENTE")).AsInteger(), 10);
    EXPECT_EQ(dm.ESPECIE.FieldByName(QStringLiteral("ESPECIE")).AsInteger(), 2);
}

TEST_F(CounterForms, BatchConsultListsTheBatchInOrdersOfEverySituationAndPrintsIt)
{
    const char *situacoes = "NBLCPSDE";
    for (int i = 0; i < 8; ++i) {
        semente::pedido(dm.CONEXAO, 600 + i);
        exec(QStringLiteral("UPDATE PEDIDO SET SITUACAO = '%1', EMISSAO = '2026-12-%2' WHERE PEDIDO = %3")
                 .arg(QLatin1Char(situacoes[i]))
                 .arg(10 + i)
                 .arg(600 + i));
        semente::item(dm.CONEXAO, 600 + i, 1, 101, QStringLiteral("10"), QStringLiteral("2"));
        exec(QStringLiteral("UPDATE PEDIDO_ITEM SET LOTE = 'L-NOVO' WHERE PEDIDO = %1").arg(600 + i));
    }
    // another batch, and another company's order with the same batch
    semente::item(dm.CONEXAO, 600, 2, 101, QStringLiteral("10"), QStringLiteral("1"));
    exec(QStringLiteral("UPDATE PEDIDO_ITEM SET LOTE = 'L-ANTIGO' WHERE PEDIDO = 600 AND ITEM = 2"));
    exec(QStringLiteral("INSERT INTO PEDIDO (EMPRESA, PEDIDO, SITUACAO, CLIENTE) VALUES (2, 700, 'N', 10)"));
    exec(QStringLiteral("INSERT INTO PEDIDO_ITEM (EMPRESA, PEDIDO, ITEM, PRODUTO, QTD, LOTE) VALUES (2, 700, 1, 101, 5, "
                        "'L-NOVO')"));

    TCONSULTA_LOTE f;
    FormDriver::run(f, [&](FormDriver &d) {
        // a product code is not a bar code: nothing changes
        enter(d, "txtProduto", QStringLiteral("101"));
        EXPECT_TRUE(f.Entradas().empty());
        EXPECT_EQ(d.focusedName(), QStringLiteral("txtProduto"));

        enter(d, "txtProduto", deposito::codigoBarras(101));
        EXPECT_EQ(rotulo(d, "lblDescricao"), QStringLiteral("PRODUTO 101"));
        ASSERT_EQ(f.Entradas().size(), 3u); // latest entry first
        EXPECT_EQ(f.Entradas()[0].lote, QStringLiteral("L-ANTIGO"));
        EXPECT_EQ(f.Entradas()[0].fantasia, QStringLiteral("DISTRIBUIDORA"));
        EXPECT_EQ(d.focusedName(), QStringLiteral("grdEntradas"));

        // a row without batch opens nothing; Enter on the L-NOVO row opens its sales
        f.grdEntradas->setCurrentCell(2, 0);
        d.key(Qt::Key_Return);
        EXPECT_TRUE(f.Vendas().empty());
        f.grdEntradas->setCurrentCell(1, 0);
        d.key(Qt::Key_Return);
        EXPECT_EQ(texto(d, QStringLiteral("txtLote")), QStringLiteral("L-NOVO"));
        ASSERT_EQ(f.Vendas().size(), 8u);
        EXPECT_EQ(f.Vendas()[0].pedido, 600);
        EXPECT_EQ(f.Vendas()[7].pedido, 607);
        EXPECT_EQ(f.grdVendas->rowCount(), 8);
        EXPECT_EQ(rotulo(d, "lblStatus"), QStringLiteral("PROCESSAMENTO CONCLUIDO..."));
        EXPECT_EQ(rotulo(d, "lblEndereco"), QStringLiteral("RUA B"));
        EXPECT_EQ(rotulo(d, "lblCidade"), QStringLiteral("CURITIBA"));

        d.click(QStringLiteral("btnImprimir"));
        ASSERT_EQ(impressos.size(), 1u);
        const ReportPage &p = impressos[0].pages.at(0);
        EXPECT_TRUE(p.text(5).startsWith(QStringLiteral("NR LOTE: L-NOVO")));
        EXPECT_TRUE(p.text(8).contains(QStringLiteral("NOTA FISCAL  : 9")));
        EXPECT_TRUE(p.text(12 + 8 + 1).startsWith(QStringLiteral("8 Registro(s)")));
        EXPECT_TRUE(p.text(12 + 8 + 1).endsWith(QStringLiteral("    16")));

        // a batch nobody sold
        enter(d, "txtLote", QStringLiteral("NINGUEM"));
        EXPECT_TRUE(f.Vendas().empty());
        EXPECT_EQ(f.grdVendas->rowCount(), 0);
        d.click(QStringLiteral("btnImprimir"));
        ASSERT_EQ(impressos.size(), 2u);
        EXPECT_TRUE(impressos[1].pages.at(0).text(13).startsWith(QStringLiteral("0 Registro(s)")));

        // Esc in a grid goes back to the product box, elsewhere it closes
        f.grdEntradas->setFocus();
        d.key(Qt::Key_Escape);
        EXPECT_EQ(d.focusedName(), QStringLiteral("txtProduto"));
        d.key(Qt::Key_Escape);
        EXPECT_FALSE(d.isOpen());
    });
}

TEST_F(CounterForms, RecipientLabelPrintsForTheCustomerFound)
{
    EmpresaFone = QStringLiteral("3333-4444");
    EmpresaFax = QStringLiteral("3333-5555");
    TCORRESPONDENCIA f;
    FormDriver::run(f, [&](FormDriver &d) {
        Dialogs::script({});
        enter(d, "txtCliente", QString());
        enter(d, "txtCliente", QStringLiteral("77"));
        EXPECT_EQ(Dialogs::shownTexts(), (QStringList{QStringLiteral("Atenção: Informe o código do cliente !!!"),
                                                      QStringLiteral("Registro não localizado !!!")}));
        EXPECT_EQ(Dialogs::shown()[1].kind, Dialogs::Kind::Error);
        EXPECT_EQ(d.focusedName(), QStringLiteral("txtCliente"));
        enter(d, "txtCliente", QStringLiteral("10"));
        EXPECT_EQ(rotulo(d, "lblFantasia"), QStringLiteral("MERCADO BOM"));
        EXPECT_EQ(d.focusedName(), QStringLiteral("txtVolumes"));
        enter(d, "txtVolumes", QStringLiteral("3"));
        enter(d, "txtAnotacao", QStringLiteral("FRAGIL"));
    });
    ASSERT_EQ(impressos.size(), 1u);
    const ReportPage &p = impressos[0].pages.at(0);
    EXPECT_TRUE(p.text(3).endsWith(QStringLiteral("LOJA TESTE")));
    EXPECT_TRUE(p.text(5).endsWith(QStringLiteral("FONE:3333-4444/3333-5555")));
    EXPECT_EQ(p.text(8), QStringLiteral("DESTINATARIO:MERCADO BOM LTDA"));
    EXPECT_EQ(p.text(14), QStringLiteral("BAIRRO......:CENTRO"));
    EXPECT_EQ(p.text(18), QStringLiteral("CEP.........:80.000-000"));
    EXPECT_EQ(p.text(23), QStringLiteral("3   VOLUMES"));
    EXPECT_EQ(p.text(26), QStringLiteral("OBS.: FRAGIL"));
}

TEST_F(CounterForms, CommandCardFindsTheWorkingCompanysOrderAndTheChangeFollows)
{
    semente::pedido(dm.CONEXAO, 500);
    exec(QStringLiteral("UPDATE PEDIDO SET FICHA = 77, SUBTOTAL = 37.40, DESCONTO = 0, DESCONTO_TABELA = 0 "
                        "WHERE PEDIDO = 500"));
    exec(QStringLiteral("INSERT INTO PEDIDO (EMPRESA, PEDIDO, SITUACAO, FICHA, SUBTOTAL) VALUES (2, 501, 'N', 88, 9)"));
    exec(QStringLiteral("UPDATE ESPECIE SET PDV = 'S' WHERE ESPECIE = 2"));
    exec(QStringLiteral("INSERT INTO ESPECIE (ESPECIE, EMPRESA, DESCRICAO, PDV) VALUES (3, 1, 'CARTAO', 'S')"));
    exec(QStringLiteral("INSERT INTO ESPECIE (ESPECIE, EMPRESA, DESCRICAO, PDV) VALUES (4, 2, 'ANOTAR', 'S')"));

    TfrmConsultaFichaComando f;
    FormDriver::run(f, [&](FormDriver &d) {
        // a card nobody holds, and another company's card: nothing opens
        for (const char *ficha : {"5", "88"}) {
            SCOPED_TRACE(ficha);
            enter(d, "txtNumero", QString::fromLatin1(ficha));
            EXPECT_EQ(rotulo(d, "pnlMensagem"), QStringLiteral("Registro não localizado !!!"));
            EXPECT_EQ(FormDriver::pendingModals(), 0);
        }
        EXPECT_EQ(PedidoSelecionado, 0);

        // "&OK" finds without the change dialog
        d.find<QLineEdit>(QStringLiteral("txtNumero"))->setText(QStringLiteral("77"));
        d.click(QStringLiteral("btnOK"));
        EXPECT_EQ(rotulo(d, "pnlMensagem"), QStringLiteral("FICHA LOCALIZADA"));
        EXPECT_EQ(PedidoSelecionado, 500);

        QStringList especies;
        QString total, trocoDigitando, troco50, troco30;
        int linhaEspecie = -1;
        FormDriver::onNextModal([&](FormDriver &c) {
            auto &caixa = static_cast<TfrmPedidoCaixa &>(c.form());
            for (int i = 0; i < caixa.grdEspecie->rowCount(); ++i)
                especies << caixa.grdEspecie->item(i, 1)->text();
            total = caixa.lblTotalPedido->text();
            enter(c, "txtEspecie", QStringLiteral("2"));
            linhaEspecie = caixa.grdEspecie->currentRow();
            c.find<QLineEdit>(QStringLiteral("txtValorRecebido"))->clear();
            c.type(QStringLiteral("txtValorRecebido"), QStringLiteral("50"));
            trocoDigitando = caixa.lblTroco->text();
            c.key(Qt::Key_Return);
            troco50 = caixa.lblTroco->text();
            enter(c, "txtValorRecebido", QStringLiteral("30"));
            troco30 = caixa.lblTroco->text();
        });
        enter(d, "txtNumero", QStringLiteral("77"));
        EXPECT_EQ(especies, (QStringList{QStringLiteral("CARTAO"), QStringLiteral("DINHEIRO")}));
        EXPECT_EQ(total, QStringLiteral("37,40"));
        EXPECT_EQ(linhaEspecie, 1);
        EXPECT_EQ(trocoDigitando, QStringLiteral("0.00"));
        EXPECT_EQ(troco50, QStringLiteral("12,60"));
        EXPECT_EQ(troco30, QStringLiteral("0.00"));
    });
    EXPECT_EQ(dm.PEDIDO.FieldByName(QStringLiteral("PEDIDO")).AsInteger(), 500);
    EXPECT_EQ(dm.PEDIDO.FieldByName(QStringLiteral("EMPRESA")).AsInteger(), 1);
}

TEST_F(CounterForms, EachFormOpensFromItsEntry)
{
    for (const char *classe : {"TfrmCheckOut", "TFECHAMENTO_PRAZO", "TCONSULTA_LOTE", "TCORRESPONDENCIA",
                               "TfrmConsultaFichaComando", "TfrmPedidoCaixa"})
        EXPECT_TRUE(FormRegistry::registrado(QString::fromLatin1(classe))) << classe;

    QStringList abertos;
    const auto anotar = [&abertos](FormDriver &s) { abertos << s.form().objectName(); };
    FormDriver::onNextModal([&](FormDriver &d) {
        abertos << d.form().objectName();
        auto &f = static_cast<TfrmCheckOut &>(d.form());
        d.key(Qt::Key_F10);
        EXPECT_TRUE(f.PopupMenu1->isVisible());
        f.PopupMenu1->hide();
        FormDriver::onNextModal(anotar);
        f.MNUConsultaLote->trigger();
        FormDriver::onNextModal(anotar);
        f.MNUCorrespondencia->trigger();
        FormDriver::onNextModal(anotar);
        d.key(Qt::Key_F2);
        if (f.PedidoAberto()) {
            Dialogs::script({Dialogs::Yes});
            d.key(Qt::Key_F5);
        }
    });
    EXPECT_TRUE(ExecutarItemMenu(QStringLiteral("MNUCheckOuDeposito")));

    // the order form's F7
    TLCT_VENDA venda;
    FormDriver::run(venda, [&](FormDriver &d) {
        FormDriver::onNextModal(anotar);
        d.key(Qt::Key_F7);
    });
    EXPECT_EQ(abertos, (QStringList{QStringLiteral("TfrmCheckOut"), QStringLiteral("TCONSULTA_LOTE"),
                                    QStringLiteral("TCORRESPONDENCIA"), QStringLiteral("TFECHAMENTO_PRAZO"),
                                    QStringLiteral("TfrmConsultaFichaComando")}));
}
