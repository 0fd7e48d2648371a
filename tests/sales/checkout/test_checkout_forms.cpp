// The depot checkout driven by keys on an offscreen form, the database read
// after each step: the warnings before F2 and for codes that find nothing,
// the batch of the latest inbound invoice, items added and removed, the
// closing and its print, the cancel by a supervisor, and the refusals when
// another workstation took the order over meanwhile.
#include "tests/registers/register_fixture.h"
#include "tests/sales/checkout/checkout_seed.h"

#include "sales/checkout/checkout_data.h"
#include "sales/checkout/checkout_form.h"
#include "sales/order_approval.h"

#include "tests/banking/files/killed_child.h"

#include "core/encoding/ini_file.h"
#include "core/report/preview_dialog.h"

#include <QDir>
#include <QImage>
#include <QTemporaryDir>
#include <QThread>

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>

#include <thread>

namespace
{

const QString kSemPedido = QStringLiteral("Atenção: Pressione. F2 para abrir um novo pedido ! ");
const char *kBancoFilho = "ERP_CHECKOUT_FILHO_BANCO";
const char *kPedidoFilho = "ERP_CHECKOUT_FILHO_PEDIDO";

class CheckoutForms : public RegisterFormsTest
{
protected:
    void SetUp() override
    {
        RegisterFormsTest::SetUp();
        deposito::semear(dm.CONEXAO);
        ReportOutput::setModo(ReportOutput::Modo::FecharAutomatico);
        ReportOutput::setPreviewHook([this](PreviewDialog &p) { impressos.push_back(p.documento()); });
    }
    void TearDown() override
    {
        ReportOutput::setPreviewHook({});
        RegisterFormsTest::TearDown();
    }

    // F2 with the customer dialog: each (box, code) typed and Entered, then Esc
    static void abrir(FormDriver &d, std::initializer_list<std::pair<const char *, const char *>> escolhas = {})
    {
        std::vector<std::pair<QString, QString>> e;
        for (const auto &[caixa, codigo] : escolhas)
            e.emplace_back(QString::fromLatin1(caixa), QString::fromLatin1(codigo));
        FormDriver::onNextModal([e](FormDriver &s) {
            EXPECT_EQ(s.form().objectName(), QStringLiteral("TFECHAMENTO_PRAZO"));
            for (const auto &[caixa, codigo] : e) {
                s.type(caixa, codigo);
                s.key(Qt::Key_Return);
            }
            s.key(Qt::Key_Escape);
        });
        d.key(Qt::Key_F2);
    }

    // the code typed into the emptied bar-code box, and Enter
    static void scan(FormDriver &d, const QString &codigo)
    {
        d.find<QLineEdit>(QStringLiteral("txtCodigoBarras"))->clear();
        d.type(QStringLiteral("txtCodigoBarras"), codigo);
        d.key(Qt::Key_Return);
    }

    // a scan, the quantity and Enter through value and discount
    static void item(FormDriver &d, int produto, const QString &qtd)
    {
        scan(d, deposito::codigoBarras(produto));
        if (d.focusedName() == QLatin1String("txtLote"))
            d.key(Qt::Key_Return);
        ASSERT_EQ(d.focusedName(), QStringLiteral("txtQuantidade"));
        d.find<QLineEdit>(QStringLiteral("txtQuantidade"))->clear();
        d.type(qtd);
        d.key(Qt::Key_Return);
        if (d.focusedName() == QLatin1String("txtQuantidade"))
            d.key(Qt::Key_Down); // the stock warning keeps the focus; Down goes on
        ASSERT_EQ(d.focusedName(), QStringLiteral("txtValor"));
        d.key(Qt::Key_Return);
        d.key(Qt::Key_Return);
    }

    int pedidos() { return scalar(QStringLiteral("SELECT COUNT(*) FROM PEDIDO")).toInt(); }
    QString itens(int pedido)
    {
        ::Query q(&dm.CONEXAO);
        q.setSQL(QStringLiteral("SELECT ITEM FROM PEDIDO_ITEM WHERE EMPRESA = 1 AND PEDIDO = :P ORDER BY ITEM"));
        q.setParam(QStringLiteral("P"), pedido);
        q.Open();
        QStringList r;
        for (const Row &row : q.rows())
            r << row[0].toString();
        return r.join(QLatin1Char(','));
    }
    Decimal decimal(const QString &sql) { return dbvalue::toDecimal(scalar(sql)); }

    std::vector<ReportDocument> impressos;
};

} // namespace

TEST_F(CheckoutForms, WarningsBeforeAnOrderAndForCodesThatFindNothing)
{
    TfrmCheckOut f;
    FormDriver::run(f, [&](FormDriver &d) {
        EXPECT_EQ(f.lblSituacao->text(), QStringLiteral("Liberado"));
        EXPECT_EQ(f.btnPedido->text(), QStringLiteral("0000000"));
        EXPECT_EQ(texto(d, QStringLiteral("txtQuantidade")), QStringLiteral("1"));
        // F5 and the cancel with no order open do nothing
        d.key(Qt::Key_F5);
        f.MNUCancelarCupom->trigger();
        EXPECT_TRUE(Dialogs::shownTexts().isEmpty());

        d.type(QStringLiteral("txtCodigoBarras"), deposito::codigoBarras(101));
        d.key(Qt::Key_Return);
        EXPECT_EQ(Dialogs::shownTexts(), QStringList{kSemPedido});
        EXPECT_EQ(pedidos(), 0);

        abrir(d); // the dialog left without a pick
        ASSERT_TRUE(f.PedidoAberto());
        const int n = f.PedidoAtual();
        EXPECT_EQ(PedidoSelecionado, n);
        EXPECT_EQ(f.lblSituacao->text(), QStringLiteral("Check Operando !!!"));
        EXPECT_EQ(f.btnPedido->text(), QStringLiteral("%1").arg(n, 7, 10, QLatin1Char('0')));
        ::Query q(&dm.CONEXAO);
        q.setSQL(QStringLiteral("SELECT SITUACAO, CLIENTE, TRANSACAO, FORMAPGTO, ESPECIE, VENDEDOR, MENSAGEM, "
                                "TRANSPORTADOR, USUARIO, USUARIO_TERMINAL, EMISSAO FROM PEDIDO WHERE EMPRESA = 1 AND "
                                "PEDIDO = :P"));
        q.setParam(QStringLiteral("P"), n);
        q.Open();
        ASSERT_EQ(q.RecordCount(), 1);
        EXPECT_EQ(q.value(QStringLiteral("SITUACAO")).toString(), QStringLiteral("N"));
        for (const char *c : {"CLIENTE", "TRANSACAO", "FORMAPGTO", "ESPECIE", "VENDEDOR", "MENSAGEM", "TRANSPORTADOR"})
            EXPECT_EQ(q.value(QString::fromLatin1(c)).toInt(), 1) << c;
        EXPECT_EQ(q.value(QStringLiteral("USUARIO")).toString(), QStringLiteral("JOAO SILVA"));
        EXPECT_EQ(q.value(QStringLiteral("USUARIO_TERMINAL")).toString(), QStringLiteral("CAIXA01"));
        EXPECT_EQ(dbvalue::toDate(q.value(QStringLiteral("EMISSAO"))), QDate::currentDate());

        // a code no product carries: the box is cleared and keeps the focus
        Dialogs::script({});
        scan(d, QStringLiteral("999"));
        EXPECT_EQ(Dialogs::shownTexts(), QStringList{QStringLiteral("Registro não localizado !!!")});
        EXPECT_TRUE(texto(d, QStringLiteral("txtCodigoBarras")).isEmpty());
        EXPECT_EQ(d.focusedName(), QStringLiteral("txtCodigoBarras"));
        // a product code is not a bar code
        scan(d, QStringLiteral("101"));
        EXPECT_EQ(Dialogs::shownTexts().size(), 2);

        // a product without price stops; Enter through the boxes adds nothing
        Dialogs::script({});
        scan(d, deposito::codigoBarras(103));
        EXPECT_EQ(Dialogs::shownTexts().last(), QStringLiteral("Atenção: Produto sem preço de venda !"));
        d.focus(QStringLiteral("txtDesconto"));
        d.key(Qt::Key_Return);
        EXPECT_EQ(Dialogs::shownTexts().last(), QStringLiteral("Produto Não Encontrado !!!"));
        EXPECT_EQ(itens(n), QString());
        EXPECT_EQ(f.lstItens->count(), 0);

        // an insert the database refuses (a price beyond the column) leaves
        // no line and no total
        Dialogs::script({});
        scan(d, deposito::codigoBarras(101));
        d.find<QLineEdit>(QStringLiteral("txtValor"))->setText(QStringLiteral("9999999999999"));
        d.focus(QStringLiteral("txtDesconto"));
        d.key(Qt::Key_Return);
        ASSERT_EQ(Dialogs::shown().size(), 1);
        EXPECT_EQ(Dialogs::shown()[0].kind, Dialogs::Kind::Error);
        EXPECT_EQ(itens(n), QString());
        EXPECT_EQ(f.lstItens->count(), 0);
        EXPECT_EQ(f.Cupom().proximoItem(), 1);
        EXPECT_EQ(f.pnlTotalSemDesconto->text(), QStringLiteral("0,00"));
        EXPECT_TRUE(f.PedidoAberto());

        // Esc with the order open is refused
        Dialogs::script({});
        d.key(Qt::Key_Escape);
        EXPECT_EQ(Dialogs::shownTexts(),
                  QStringList{QStringLiteral("Atenção: Existe um orçamento em aberto \nTermine o pedido antes de sair !")});
        EXPECT_TRUE(d.isOpen());

        // closing with no pick keeps the code 1 of the new row
        Dialogs::script({Dialogs::Yes});
        d.key(Qt::Key_F5);
        EXPECT_FALSE(f.PedidoAberto());
        EXPECT_EQ(f.lblSituacao->text(), QStringLiteral("Check Out Livre"));
        EXPECT_EQ(scalar(QStringLiteral("SELECT CLIENTE FROM PEDIDO WHERE PEDIDO = %1").arg(n)).toInt(), 1);
        EXPECT_TRUE(decimal(QStringLiteral("SELECT TOTAL FROM PEDIDO WHERE PEDIDO = %1").arg(n)).isZero());
        EXPECT_TRUE(impressos.empty()); // no items: no page

        // free again: Esc asks, No stays
        Dialogs::script({Dialogs::No});
        d.key(Qt::Key_Escape);
        EXPECT_EQ(Dialogs::shown().last().text, QStringLiteral("Deseja encerrar o sistema ?"));
        EXPECT_TRUE(d.isOpen());
    });
}

TEST_F(CheckoutForms, ItemsAddedAndRemovedThenTheOrderClosedAndPrinted)
{
    TfrmCheckOut f;
    int n = 0;
    FormDriver::run(f, [&](FormDriver &d) {
        abrir(d, {{"txtCliente", "10"}, {"txtFormaPagamento", "1"}, {"txtVendedor", "1"}, {"txtEspecie", "2"}});
        n = f.PedidoAtual();
        EXPECT_EQ(f.Caption(), QStringLiteral("MERCADO BOM LTDA"));
        EXPECT_EQ(f.Selecoes().cliente, 10);
        EXPECT_EQ(f.Selecoes().especie, 2);

        // the batch of the invoice with the higher NUMERO, not the later entry
        scan(d, deposito::codigoBarras(101));
        EXPECT_EQ(texto(d, QStringLiteral("txtLote")), QStringLiteral("L-NOVO"));
        EXPECT_EQ(texto(d, QStringLiteral("txtValor")), QStringLiteral("10.00"));
        EXPECT_EQ(texto(d, QStringLiteral("txtDesconto")), QStringLiteral("10.00")); // BONIFICACAO
        EXPECT_EQ(f.lblDescricao->text(), QStringLiteral("PRODUTO 101"));
        EXPECT_EQ(d.focusedName(), QStringLiteral("txtQuantidade"));
        item(d, 101, QStringLiteral("2"));
        EXPECT_EQ(d.focusedName(), QStringLiteral("txtCodigoBarras"));
        EXPECT_TRUE(texto(d, QStringLiteral("txtCodigoBarras")).isEmpty());

        // no batch came in for 102: two warning lines and the batch box
        Dialogs::script({});
        scan(d, deposito::codigoBarras(102));
        EXPECT_EQ(Dialogs::shownTexts(), QStringList{QStringLiteral("Atenção: Não Foi Encontrado entrada do lote no "
                                                                    "sistema !\nFavor informar manualmente !")});
        EXPECT_EQ(d.focusedName(), QStringLiteral("txtLote"));
        d.type(QStringLiteral("MANUAL-1"));
        d.key(Qt::Key_Return); // quantity "1", then value and discount
        EXPECT_EQ(d.focusedName(), QStringLiteral("txtQuantidade"));
        for (int i = 0; i < 3; ++i)
            d.key(Qt::Key_Return);
        EXPECT_EQ(scalar(QStringLiteral("SELECT LOTE FROM PEDIDO_ITEM WHERE PEDIDO = %1 AND ITEM = 2").arg(n)).toString(),
                  QStringLiteral("MANUAL-1"));

        // more than the stock: a warning, and the item is added all the same
        Dialogs::script({});
        item(d, 101, QStringLiteral("150"));
        EXPECT_EQ(Dialogs::shownTexts(), (QStringList{QStringLiteral("Atenção: Estoque Insuficiente !!!"),
                                                      QStringLiteral("Atenção: Estoque Insuficiente !!!")}));
        EXPECT_EQ(itens(n), QStringLiteral("1,2,3"));
        EXPECT_EQ(f.lstItens->count(), 3);
        ASSERT_EQ(f.lstItens->selectedItems().size(), 1);
        EXPECT_TRUE(f.lstItens->selectedItems().front()->text().startsWith(QStringLiteral("003  150 UN   PRODUTO 101")));

        ::Query q(&dm.CONEXAO);
        q.setSQL(QStringLiteral("SELECT PRODUTO, QTD, VALOR, CUSTO, DESCONTO, DESCONTO_PERCENTUAL, LOTE, TOTAL FROM "
                                "PEDIDO_ITEM WHERE EMPRESA = 1 AND PEDIDO = :P AND ITEM = 1"));
        q.setParam(QStringLiteral("P"), n);
        q.Open();
        EXPECT_EQ(q.value(QStringLiteral("PRODUTO")).toInt(), 101);
        EXPECT_EQ(dbvalue::toDecimal(q.value(QStringLiteral("QTD"))), Decimal(2));
        EXPECT_EQ(dbvalue::toDecimal(q.value(QStringLiteral("VALOR"))), Decimal(10));
        EXPECT_EQ(dbvalue::toDecimal(q.value(QStringLiteral("CUSTO"))), Decimal(4));
        EXPECT_EQ(dbvalue::toDecimal(q.value(QStringLiteral("DESCONTO"))), Decimal(1)); // per unit
        EXPECT_EQ(dbvalue::toDecimal(q.value(QStringLiteral("DESCONTO_PERCENTUAL"))), Decimal(10));
        EXPECT_EQ(q.value(QStringLiteral("LOTE")).toString(), QStringLiteral("L-NOVO"));
        EXPECT_TRUE(q.value(QStringLiteral("TOTAL")).isNull());

        // Delete the second: items 1 and 3 remain, and the next is 4
        d.key(QStringLiteral("txtCodigoBarras"), Qt::Key_Down);
        EXPECT_EQ(d.focusedName(), QStringLiteral("lstItens"));
        f.lstItens->setCurrentRow(1);
        Dialogs::script({Dialogs::Yes});
        d.key(Qt::Key_Delete);
        EXPECT_EQ(Dialogs::shownTexts(), QStringList{QStringLiteral("Confirma a Exclusão\n002 FEIJAO CARIOCA")});
        EXPECT_EQ(itens(n), QStringLiteral("1,3"));
        EXPECT_EQ(f.lstItens->count(), 2);
        EXPECT_EQ(d.focusedName(), QStringLiteral("lstItens"));
        d.key(Qt::Key_Escape);
        EXPECT_EQ(d.focusedName(), QStringLiteral("txtCodigoBarras"));
        item(d, 102, QStringLiteral("1"));
        EXPECT_EQ(itens(n), QStringLiteral("1,3,4"));

        // No keeps the item; Yes takes item 3 out
        Dialogs::script({Dialogs::No});
        f.lstItens->setFocus();
        f.lstItens->setCurrentRow(1);
        d.key(Qt::Key_Delete);
        EXPECT_EQ(itens(n), QStringLiteral("1,3,4"));
        Dialogs::script({Dialogs::Yes});
        d.key(Qt::Key_Delete);
        EXPECT_EQ(itens(n), QStringLiteral("1,4"));
        // 10.00 × 2 at 10 % and 5.00 × 1
        EXPECT_EQ(f.pnlTotalSemDesconto->text(), QStringLiteral("25,00"));
        EXPECT_EQ(f.pnlTotalComDesconto->text(), QStringLiteral("23,00"));

        Dialogs::script({Dialogs::Yes});
        d.key(Qt::Key_F5);
        EXPECT_EQ(Dialogs::shownTexts(), QStringList{QStringLiteral("Atenção: Confirma o fechamento ?")});
        EXPECT_FALSE(f.PedidoAberto());
        EXPECT_EQ(f.lblSituacao->text(), QStringLiteral("Check Out Livre"));
        EXPECT_EQ(f.lstItens->count(), 0);
        EXPECT_EQ(f.pnlTotalSemDesconto->text(), QStringLiteral("0,00"));
        EXPECT_EQ(d.focusedName(), QStringLiteral("txtCodigoBarras"));
    });

    const QString onde = QStringLiteral(" FROM PEDIDO WHERE EMPRESA = 1 AND PEDIDO = %1").arg(n);
    EXPECT_EQ(scalar(QStringLiteral("SELECT SITUACAO") + onde).toString(), QStringLiteral("N"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT CLIENTE") + onde).toInt(), 10);
    EXPECT_EQ(scalar(QStringLiteral("SELECT ESPECIE") + onde).toInt(), 2);
    EXPECT_EQ(scalar(QStringLiteral("SELECT FORMAPGTO") + onde).toInt(), 1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT VENDEDOR") + onde).toInt(), 1);
    EXPECT_EQ(decimal(QStringLiteral("SELECT SUBTOTAL") + onde), Decimal(25));
    // the items' discounts are the order's item discounts, not an order-wide one on top
    EXPECT_EQ(decimal(QStringLiteral("SELECT DESCONTO_TABELA") + onde), Decimal(2));
    EXPECT_EQ(decimal(QStringLiteral("SELECT DESCONTO") + onde), Decimal(0));
    EXPECT_EQ(decimal(QStringLiteral("SELECT TOTAL") + onde), Decimal(23));
    EXPECT_EQ(scalar(QStringLiteral("SELECT ULTIMO_PEDIDO FROM CLIENTE WHERE CLIENTE = 10")).toInt(), n);
    EXPECT_EQ(decimal(QStringLiteral("SELECT ULTIMO_PEDIDO_TOTAL FROM CLIENTE WHERE CLIENTE = 10")), Decimal(25));
    EXPECT_EQ(dbvalue::toDate(scalar(QStringLiteral("SELECT ULTIMO_PEDIDO_DATA FROM CLIENTE WHERE CLIENTE = 10"))),
              QDate::currentDate());
    // the stock moves only at approval
    EXPECT_EQ(decimal(QStringLiteral("SELECT SUM(ESTOQUE) FROM PRODUTO")), Decimal(300));
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM RECEBER")).toInt(), 0);

    // the order printed for the depot, read back: its two items, the
    // customer and the picks of the dialog
    ASSERT_EQ(impressos.size(), 1u);
    const ReportPage &p = impressos[0].pages.at(0);
    EXPECT_EQ(impressos[0].settings.TitulodoRelatorio, QStringLiteral("Saída"));
    EXPECT_TRUE(p.text(5).startsWith(QStringLiteral("CLIENTE..: [00010] - MERCADO BOM LTDA")));
    EXPECT_TRUE(p.text(9).startsWith(QStringLiteral("VENDEDOR.: ANA")));
    EXPECT_TRUE(p.text(10).startsWith(QStringLiteral("COND PGTO: 001-> 30/60/90")));
    EXPECT_TRUE(p.text(15).startsWith(QStringLiteral("|01|0000000000101|PRODUTO 101")));
    EXPECT_TRUE(p.text(16).startsWith(QStringLiteral("|04|0000000000102|FEIJAO CARIOCA")));
    EXPECT_TRUE(p.text(17).startsWith(QStringLiteral("|  |")));
    EXPECT_TRUE(p.text(48).contains(QStringLiteral("TOTAL LIQUIDO  R$:      23,00")));
}

TEST_F(CheckoutForms, OnlyASupervisorCancelsAndTheCancelTakesItemsOrderAndReceivables)
{
    TfrmCheckOut f;
    FormDriver::run(f, [&](FormDriver &d) {
        abrir(d, {{"txtCliente", "10"}});
        const int n = f.PedidoAtual();
        item(d, 101, QStringLiteral("1"));
        // a receivable written for the order, and another company's rows of the same number
        exec(QStringLiteral("INSERT INTO RECEBER (RECEBER, EMPRESA, CLIENTE, TITULO, EMISSAO, TOTAL, PLANO, ESPECIE, "
                            "PEDIDO) VALUES (900, 1, 10, 'X', '2026-12-01', 9, 1, 1, %1)")
                 .arg(n));
        exec(QStringLiteral("INSERT INTO RECEBER_PARCELA (FATURA, RECEBER, PARCELA, VALOR, VENCIMENTO, DIAS, BANCO) "
                            "VALUES (900, 900, 1, 9, '2026-12-30', 30, 0)"));
        exec(QStringLiteral("INSERT INTO PEDIDO (EMPRESA, PEDIDO, SITUACAO) VALUES (2, %1, 'N')").arg(n));
        exec(QStringLiteral("INSERT INTO PEDIDO_ITEM (EMPRESA, PEDIDO, ITEM, PRODUTO) VALUES (2, %1, 1, 101)").arg(n));

        UsuarioSuper = QStringLiteral("N");
        Dialogs::script({});
        f.MNUCancelarCupom->trigger();
        EXPECT_EQ(Dialogs::shownTexts(), QStringList{QStringLiteral("Acesso Negado !!!FAVOR SOLICITAR O DPTO DE "
                                                                    "FATURAMENTO O CANCELAMENTO DESTE PEDIDO !!!")});
        EXPECT_TRUE(f.PedidoAberto());
        EXPECT_EQ(itens(n), QStringLiteral("1"));

        UsuarioSuper = QStringLiteral("S");
        Dialogs::script({Dialogs::Ok}); // OK does not cancel
        f.MNUCancelarCupom->trigger();
        EXPECT_EQ(Dialogs::shownTexts(), QStringList{QStringLiteral("Confirma o Cancelamento do Pedido? ")});
        EXPECT_TRUE(f.PedidoAberto());
        EXPECT_EQ(pedidos(), 2);

        d.find<QLineEdit>(QStringLiteral("txtLote"))->setText(QStringLiteral("L-X"));
        Dialogs::script({Dialogs::Yes});
        f.MNUCancelarCupom->trigger();
        EXPECT_FALSE(f.PedidoAberto());
        EXPECT_EQ(f.lblSituacao->text(), QStringLiteral("Check Out livre"));
        EXPECT_EQ(texto(d, QStringLiteral("txtLote")), QStringLiteral("L-X")); // kept
        EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM PEDIDO WHERE EMPRESA = 1")).toInt(), 0);
        EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM PEDIDO_ITEM WHERE EMPRESA = 1")).toInt(), 0);
        EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM RECEBER")).toInt(), 0);
        EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM RECEBER_PARCELA")).toInt(), 0);
        // company 2's order of the same number is untouched
        EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM PEDIDO_ITEM WHERE EMPRESA = 2")).toInt(), 1);
        EXPECT_TRUE(impressos.empty());
    });
}

TEST_F(CheckoutForms, AnOrderAnotherWorkstationApprovedIsNeitherClosedNorAddedTo)
{
    Connection outra;
    outra.params() = db.params();
    outra.Open();
    const auto aprovarNaOutra = [&](int pedido) {
        ::Query q(&outra);
        q.setSQL(QStringLiteral("UPDATE PEDIDO SET SITUACAO = 'S' WHERE EMPRESA = 1 AND PEDIDO = :P"));
        q.setParam(QStringLiteral("P"), pedido);
        q.ExecSQL();
    };
    TfrmCheckOut f;
    FormDriver::run(f, [&](FormDriver &d) {
        abrir(d, {{"txtCliente", "10"}});
        const int n = f.PedidoAtual();
        item(d, 101, QStringLiteral("2"));
        aprovarNaOutra(n);
        Dialogs::script({Dialogs::Yes});
        d.key(Qt::Key_F5);
        ASSERT_EQ(Dialogs::shownTexts().size(), 2);
        EXPECT_EQ(Dialogs::shownTexts()[1], TextosCheckout::PedidoNaoPendente.arg(n));
        EXPECT_FALSE(f.PedidoAberto()); // the counter is free for the next order
        EXPECT_TRUE(scalar(QStringLiteral("SELECT SUBTOTAL FROM PEDIDO WHERE PEDIDO = %1").arg(n)).isNull());
        EXPECT_TRUE(scalar(QStringLiteral("SELECT ULTIMO_PEDIDO FROM CLIENTE WHERE CLIENTE = 10")).isNull());
        EXPECT_EQ(scalar(QStringLiteral("SELECT SITUACAO FROM PEDIDO WHERE PEDIDO = %1").arg(n)).toString(),
                  QStringLiteral("S"));

        // a scan into an order approved elsewhere writes no row and no line
        abrir(d);
        const int m = f.PedidoAtual();
        aprovarNaOutra(m);
        Dialogs::script({});
        item(d, 102, QStringLiteral("1"));
        EXPECT_TRUE(Dialogs::shownTexts().contains(TextosCheckout::PedidoNaoPendente.arg(m)));
        EXPECT_EQ(itens(m), QString());
        EXPECT_EQ(f.lstItens->count(), 0);
        EXPECT_EQ(f.pnlTotalSemDesconto->text(), QStringLiteral("0,00"));
        EXPECT_FALSE(f.PedidoAberto());

        // nor cancelled
        abrir(d);
        const int k = f.PedidoAtual();
        aprovarNaOutra(k);
        Dialogs::script({Dialogs::Yes});
        f.MNUCancelarCupom->trigger();
        EXPECT_EQ(Dialogs::shownTexts().last(), TextosCheckout::PedidoNaoPendente.arg(k));
        EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM PEDIDO WHERE PEDIDO = %1").arg(k)).toInt(), 1);
    });
    EXPECT_TRUE(impressos.empty());
}

// The window closed with an order open and no F5 (the program ended under
// it): the order stays in N without its amounts. F2 at the same counter
// offers it again with its items under their numbers; its closing then
// writes what they are worth, and a new item takes the next number.
TEST_F(CheckoutForms, AnOrderLeftWithoutItsClosingIsTakenUpAgainByTheNextF2)
{
    int n = 0;
    {
        auto f = std::make_unique<TfrmCheckOut>();
        FormDriver::run(*f, [&](FormDriver &d) {
            abrir(d, {{"txtCliente", "10"}});
            n = f->PedidoAtual();
            item(d, 101, QStringLiteral("2"));
            item(d, 102, QStringLiteral("1"));
            item(d, 101, QStringLiteral("1"));
            f->lstItens->setFocus();
            f->lstItens->setCurrentRow(1);
            Dialogs::script({Dialogs::Yes});
            d.key(Qt::Key_Delete);
        });
        f.reset(); // gone with the order open
    }
    EXPECT_EQ(itens(n), QStringLiteral("1,3"));
    EXPECT_TRUE(scalar(QStringLiteral("SELECT SUBTOTAL FROM PEDIDO WHERE PEDIDO = %1").arg(n)).isNull());

    struct Caso {
        Dialogs::Answer resposta;
        bool retomado;
    } casos[] = {{Dialogs::No, false}, {Dialogs::Yes, true}};
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.retomado);
        TfrmCheckOut f;
        FormDriver::run(f, [&](FormDriver &d) {
            Dialogs::script({c.resposta});
            abrir(d, {{"txtCliente", "10"}});
            ASSERT_FALSE(Dialogs::shownTexts().isEmpty());
            EXPECT_TRUE(Dialogs::shownTexts().front().contains(QStringLiteral("O pedido %1 ficou aberto").arg(n)))
                << Dialogs::shownTexts().front().toStdString();
            if (!c.retomado) {
                EXPECT_NE(f.PedidoAtual(), n);
                EXPECT_EQ(f.lstItens->count(), 0);
                Dialogs::script({Dialogs::Yes});
                UsuarioSuper = QStringLiteral("S");
                f.MNUCancelarCupom->trigger(); // the new one given up; the old one stays
                return;
            }
            EXPECT_EQ(f.PedidoAtual(), n);
            ASSERT_EQ(f.lstItens->count(), 2);
            EXPECT_TRUE(f.lstItens->item(0)->text().startsWith(QStringLiteral("001    2 UN   PRODUTO 101")));
            EXPECT_TRUE(f.lstItens->item(1)->text().startsWith(QStringLiteral("003    1 UN   PRODUTO 101")));
            // 10.00 x 2 and 10.00 x 1, each at 10 %
            EXPECT_EQ(f.pnlTotalSemDesconto->text(), QStringLiteral("30,00"));
            EXPECT_EQ(f.pnlTotalComDesconto->text(), QStringLiteral("27,00"));
            item(d, 102, QStringLiteral("1"));
            EXPECT_EQ(itens(n), QStringLiteral("1,3,4"));
            Dialogs::script({Dialogs::Yes});
            d.key(Qt::Key_F5);
        });
    }
    const QString onde = QStringLiteral(" FROM PEDIDO WHERE EMPRESA = 1 AND PEDIDO = %1").arg(n);
    EXPECT_EQ(decimal(QStringLiteral("SELECT SUBTOTAL") + onde), Decimal(35));
    EXPECT_EQ(decimal(QStringLiteral("SELECT DESCONTO_TABELA") + onde), Decimal(3));
    EXPECT_EQ(decimal(QStringLiteral("SELECT TOTAL") + onde), Decimal(32));
}

// The counter's program killed inside the closing of an order (its
// transaction waiting on a lock of the customer's row): the order stays in
// N with its items and no amounts. Its approval takes the amounts of its
// items, so what leaves stock is what the customer owes.
TEST_F(CheckoutForms, AClosingKilledWhileItWaitsOnALockLeavesTheOrderToItsItems)
{
    int n = 0;
    {
        auto f = std::make_unique<TfrmCheckOut>();
        FormDriver::run(*f, [&](FormDriver &d) {
            abrir(d, {{"txtCliente", "10"}});
            n = f->PedidoAtual();
            item(d, 101, QStringLiteral("2"));
            item(d, 102, QStringLiteral("1"));
        });
    }
    dm.CONEXAO.Close();
    db.conn().Close();
    QString saida;
    const bool morto = processo_filho::MatarNaMarca(QStringLiteral("CheckoutClosingChild.ClosesTheOrder"),
                                                    {{QString::fromLatin1(kBancoFilho), db.address()},
                                                     {QString::fromLatin1(kPedidoFilho), QString::number(n)}},
                                                    &saida);
    db.conn().Open();
    dm.CONEXAO.Open();
    ASSERT_TRUE(morto) << saida.toStdString();
    const QString onde = QStringLiteral(" FROM PEDIDO WHERE EMPRESA = 1 AND PEDIDO = %1").arg(n);
    EXPECT_EQ(scalar(QStringLiteral("SELECT SITUACAO") + onde).toString(), QStringLiteral("N"));
    EXPECT_TRUE(scalar(QStringLiteral("SELECT SUBTOTAL") + onde).isNull());
    EXPECT_TRUE(scalar(QStringLiteral("SELECT ULTIMO_PEDIDO FROM CLIENTE WHERE CLIENTE = 10")).isNull());
    EXPECT_EQ(itens(n), QStringLiteral("1,2"));

    exec(QStringLiteral("UPDATE PEDIDO SET TRANSACAO = %1 WHERE PEDIDO = %2").arg(semente::kTransacaoSimples).arg(n));
    AutorizacaoPedido quem;
    quem.usuario = UsuarioAtual;
    quem.terminal = NomeTerminal;
    quem.supervisor = true;
    const ResultadoPedido r = Faturar(dm.CONEXAO, EmpresaAtual, n, quem, QDate::currentDate());
    ASSERT_TRUE(r.ok) << r.mensagem.join(QLatin1Char(' ')).toStdString();
    // 10,00 x 2 at 10 % and 5,00 x 1
    EXPECT_EQ(decimal(QStringLiteral("SELECT TOTAL") + onde), Decimal(23));
    EXPECT_EQ(decimal(QStringLiteral("SELECT SUM(TOTAL) FROM RECEBER WHERE EMPRESA = 1 AND PEDIDO = %1").arg(n)),
              Decimal(23));
    EXPECT_EQ(decimal(QStringLiteral("SELECT SUM(ESTOQUE) FROM PRODUTO")), Decimal(297));
}

TEST_F(CheckoutForms, ColoursReadAgainFromTheProgramFolderAndThePhotoOfTheProduct)
{
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    PastaSistema = pasta.path() + QLatin1Char('/');
    {
        IniFile cores(PastaSistema + QStringLiteral("CORES.INI"));
        cores.WriteString(QStringLiteral("CORES"), QStringLiteral("TELA"), QStringLiteral("clYellow"));
        cores.WriteString(QStringLiteral("GRID"), QStringLiteral("LEITURA"), QStringLiteral("clSilver"));
    }
    CorTela = CorLink = CorFoco = QStringLiteral("clRed");
    ASSERT_TRUE(QDir(pasta.path()).mkpath(QStringLiteral("imagem/produto")));
    QImage foto(8, 8, QImage::Format_RGB32);
    foto.fill(Qt::green);
    ASSERT_TRUE(foto.save(pasta.filePath(QStringLiteral("imagem/produto/000101.jpg"))));

    TfrmCheckOut f;
    EXPECT_EQ(CorTela, QStringLiteral("clYellow"));
    EXPECT_EQ(CorLeitura, QStringLiteral("clSilver"));
    EXPECT_EQ(CorFoco, QStringLiteral("clBlue"));   // absent: the counter's default
    EXPECT_EQ(CorLink, QStringLiteral("12320699"));
    FormDriver::run(f, [&](FormDriver &d) {
        abrir(d);
        scan(d, deposito::codigoBarras(101));
        EXPECT_TRUE(f.FotoMostrada().endsWith(QStringLiteral("imagem/produto/000101.jpg")));
        EXPECT_FALSE(f.imgFoto->pixmap().isNull());
        scan(d, deposito::codigoBarras(102)); // no photo: the picture is cleared
        EXPECT_TRUE(f.FotoMostrada().isEmpty());
        EXPECT_TRUE(f.imgFoto->pixmap().isNull());

        // the order-number button opens the sales order form on the order shown
        const int n = f.PedidoAtual();
        QString aberto;
        FormDriver::onNextModal([&](FormDriver &v) { aberto = v.form().objectName(); });
        d.click(QStringLiteral("btnPedido"));
        EXPECT_EQ(PedidoSelecionado, n);
        EXPECT_FALSE(aberto.isEmpty());
    });
}

// What the child process runs: the closing of the order, held inside its
// transaction by the lock a second attachment of its own keeps on the
// customer's row; the mark once the closing waits there (the order's row
// taken). Nothing when started by ctest.
TEST(CheckoutClosingChild, ClosesTheOrder)
{
    const QString endereco = qEnvironmentVariable(kBancoFilho);
    if (endereco.isEmpty())
        GTEST_SKIP() << "run by the checkout's killed-closing test";
    RAVAzorudi dm;
    processo_filho::AbrirBancoDoFilho(dm, endereco);
    const int pedido = qEnvironmentVariableIntValue(kPedidoFilho);
    const auto abrirOutra = [&](Connection &c, int espera) {
        c.params() = dm.CONEXAO.params();
        c.params().lockTimeout = espera;
        c.Open();
    };
    Connection trava;
    abrirOutra(trava, 30);
    TransactionScope tx(trava);
    {
        ::Query q(&trava);
        q.setSQL(QStringLiteral("UPDATE CLIENTE SET ULTIMO_PEDIDO = ULTIMO_PEDIDO WHERE CLIENTE = 10"));
        q.ExecSQL();
    }
    std::thread vigia([&] {
        Connection sonda;
        abrirOutra(sonda, 0);
        for (;;) {
            try {
                ::Query q(&sonda);
                q.setSQL(QStringLiteral("UPDATE PEDIDO SET SITUACAO = SITUACAO WHERE EMPRESA = 1 AND PEDIDO = :P"));
                q.setParam(QStringLiteral("P"), pedido);
                q.ExecSQL();
            } catch (const DbError &) {
                processo_filho::EsperarAMorte(); // the closing holds the order: killed here
            }
            QThread::msleep(20);
        }
    });
    SelecoesCheckout escolhas;
    escolhas.cliente = 10; // the customer the clerk picked, whose row the other attachment holds
    FecharPedidoCheckout(dm.CONEXAO, 1, pedido, escolhas, QDate::currentDate());
    vigia.join();
}
