// An approved order's money as the cashier handles it: the down payment
// posted into the cash book once (a second opening, or a second station,
// posts nothing), its receipt; the order's instalments and the settlement
// they open; the discount given to every item of an open order.
#include "tests/registers/register_fixture.h"
#include "tests/sales/orders_logic/order_seed.h"
#include "tests/sales/prints/print_golden.h"

#include "sales/payments/down_payment.h"
#include "sales/payments/payment_forms.h"
#include "sales/payments/tele_sales_form.h"

#include "core/report/text_report.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>

#include <thread>

using namespace pagamento_pedido;

namespace
{

constexpr int kPedido = 1234;

// the settlement form as the instalment list opens it
class BaixaAberta : public Form
{
public:
    // Static, so that a test can still read it when the form opened by the list is gone; SetUp
    // puts it back to 0 because it outlives each test.
    static inline int fatura = 0;
    BaixaAberta() { setObjectName(QStringLiteral("TBAIXA_RECEBER")); }

protected:
    void FormShow() override
    {
        // FaturaReceber is the global through which the instalment list hands over the chosen
        // instalment.
        fatura = FaturaReceber;
        Form::FormShow();
    }
};

class OrderPayments : public RegisterFormsTest
{
protected:
    void SetUp() override
    {
        // Comes first, because the seeds below already work on dm.CONEXAO.
        RegisterFormsTest::SetUp();
        semente::cadastros(dm.CONEXAO);
        semente::produto(dm.CONEXAO, 101);
        semente::pedido(dm.CONEXAO, kPedido);
        exec(QStringLiteral("UPDATE PEDIDO SET ENTRADA = 150, SITUACAO = 'S' WHERE PEDIDO = %1").arg(kPedido));
        exec(QStringLiteral("INSERT INTO CONTA_CORRENTE (CODIGO, EMPRESA, CONTA_CORRENTE, DESCRICAO, TIPO, ENCERRADA, ABERTURA) "
                            "VALUES (5, 1, '001', 'CAIXA GERAL', 'C', 'N', '2026-01-01')"));
        // Species 2 gets the account just inserted. Species 1 is left without one, which the first
        // test uses to see it refused.
        exec(QStringLiteral("UPDATE ESPECIE SET CONTA_CORRENTE = 5 WHERE ESPECIE = 2"));
        // The plan expected as PLANO_CONTAS in the cash row of the down payment.
        exec(QStringLiteral("UPDATE EMPRESA SET PLANO_BAIXA_RECEBER = 100 WHERE EMPRESA = 1"));
        FormRegistry::registrar(QStringLiteral("TBAIXA_RECEBER"), [] { return new BaixaAberta; });
        BaixaAberta::fatura = 0;
        PedidoSelecionado = kPedido;
    }
    int linhasEntrada()
    {
        // The text holds the order number padded to seven digits, written out here and in other
        // queries below; a change of kPedido has to be made in them too, or they find no row.
        return scalar(QStringLiteral("SELECT COUNT(*) FROM CAIXA WHERE HISTORICO = 'ENTRADA PD : 0001234'")).toInt();
    }
    static QString ultimo() { return Dialogs::shownTexts().isEmpty() ? QString() : Dialogs::shownTexts().last(); }
    // the cashier's steps: species 2 and, when given, another value
    static void lancar(FormDriver &d, const QString &valor = QString())
    {
        d.type(QStringLiteral("txtEspecie"), QStringLiteral("2"));
        d.key(Qt::Key_Return);
        // Without a value the field keeps the order's own down payment, shown by the form as
        // 150,00.
        if (!valor.isEmpty()) {
            d.find<QLineEdit>(QStringLiteral("txtValor"))->clear();
            d.type(QStringLiteral("txtValor"), valor);
        }
        d.click(QStringLiteral("cmdOK"));
    }
};

TEST_F(OrderPayments, DownPaymentIsPostedOnceWithItsReceipt)
{
    {
        TfrmEntrada_Pedido f;
        FormDriver::run(f, [&](FormDriver &d) {
            EXPECT_EQ(d.find<QLineEdit>(QStringLiteral("txtValor"))->text(), QStringLiteral("150,00"));
            // The button stays off until a species with an account is entered, and goes off again
            // after the posting, so a second click cannot post once more.
            EXPECT_FALSE(d.find<QPushButton>(QStringLiteral("cmdOK"))->isEnabled());
            d.type(QStringLiteral("txtEspecie"), QStringLiteral("1")); // a species without an account
            d.key(Qt::Key_Return);
            EXPECT_EQ(ultimo(), QStringLiteral("ESPECIE NAO AUTORIZADA !!!"));
            EXPECT_FALSE(d.find<QPushButton>(QStringLiteral("cmdOK"))->isEnabled());
            d.find<QLineEdit>(QStringLiteral("txtEspecie"))->clear();
            lancar(d);
            EXPECT_EQ(d.find<QLabel>(QStringLiteral("lblConta"))->text(), QStringLiteral("CAIXA GERAL"));
            EXPECT_EQ(d.find<QLabel>(QStringLiteral("pnlStatus"))->text(), QStringLiteral("CONCLUIDO !!!"));
            EXPECT_FALSE(d.find<QPushButton>(QStringLiteral("cmdOK"))->isEnabled());
        });
    }
    EXPECT_EQ(linhasEntrada(), 1);
    // One string compares six columns at once. In SQL a NULL in any of them makes the whole
    // concatenation NULL, so a column left empty fails as well.
    EXPECT_EQ(scalar(QStringLiteral("SELECT TIPO || '/' || CONCILIADO || '/' || CREDITO || '/' || DEBITO || '/' || "
                                    "CONTA_CORRENTE || '/' || PLANO_CONTAS FROM CAIXA WHERE HISTORICO = 'ENTRADA PD : 0001234'"))
                  .toString(),
              QStringLiteral("C/S/150.000000/0.000000/5/100"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM CAIXA WHERE HISTORICO = 'ENTRADA PD : 0001234' AND "
                                    "DATA = CURRENT_DATE")).toInt(), 1);
    // a second opening posts nothing
    TfrmEntrada_Pedido g;
    FormDriver::run(g, [&](FormDriver &d) {
        // The value differs from the 150 already posted, which shows that the refusal goes by the
        // order and not by an equal amount.
        lancar(d, QStringLiteral("120,00"));
        EXPECT_EQ(ultimo(), QStringLiteral("Atenção: A entrada desse pedido já foi lançada !!!"));
        EXPECT_NE(d.find<QLabel>(QStringLiteral("pnlStatus"))->text(), QStringLiteral("CONCLUIDO !!!"));
    });
    EXPECT_EQ(linhasEntrada(), 1);
    // another company's cash book does not hold this one's down payment
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM CAIXA WHERE EMPRESA = 2")).toInt(), 0);
}

TEST_F(OrderPayments, TheTypedValueIsPostedAndPrinted)
{
    TfrmEntrada_Pedido f;
    FormDriver::run(f, [&](FormDriver &d) {
        // Differs from the order's 150, so that the receipt and the cash row can be seen to take
        // the typed value.
        lancar(d, QStringLiteral("120,50"));
        TextReport rel;
        f.Recibo(rel, false);
        EXPECT_EQ(rel.NumerodeCopias, 2);
        const ReportPage &p = rel.Documento().pages.at(0);
        EXPECT_EQ(p.text(6).mid(74), QStringLiteral("R$:      120,50")) << p.text(6).toStdString();
        EXPECT_TRUE(p.text(10).startsWith(QStringLiteral("A quantia acima (CENTO E VINTE REAIS E CINQUENTA CENTAVOS*")))
            << p.text(10).toStdString();
    });
    EXPECT_EQ(dbvalue::toDecimal(scalar(QStringLiteral("SELECT CREDITO FROM CAIXA WHERE HISTORICO = 'ENTRADA PD : 0001234'"))),
              Decimal::fromString(QStringLiteral("120.5")));
}

TEST_F(OrderPayments, ReceiptGolden)
{
    // Every figure, name, date and time is fixed, so that the print comes out the same on each run
    // and can be compared with the kept one.
    TextReport rel;
    ImprimirReciboEntrada(rel,
                          {kPedido, Decimal(150), QStringLiteral("MERCADO BOM LTDA"), QStringLiteral("CURITIBA"),
                           QStringLiteral("LOJA TESTE"), QStringLiteral("11.222.333/0001-81"), QStringLiteral("JOAO SILVA"),
                           QStringLiteral("CAIXA01"), QDate(2020, 3, 9), QStringLiteral("09:30:00")},
                          false);
    golden_impressao::conferir(rel.Documento(), "recibo_entrada");
}

TEST_F(OrderPayments, TwoStationsPostingTheSameDownPaymentWriteOneRow)
{
    // the other station's check, lock and cash row all on its own connection
    Connection outra;
    outra.params() = db.params();
    outra.Open();
    int numero = 0, numeroOutra = 0;
    // Starts as the refused result, so a thread that never got to assign it would not count as a
    // posting.
    Entrada daOutra = Entrada::JaLancada;
    std::thread t([&] { daOutra = LancarEntrada(outra, 1, kPedido, 5, 100, Decimal(150), numeroOutra); });
    const Entrada daPrimeira = LancarEntrada(dm.CONEXAO, 1, kPedido, 5, 100, Decimal(150), numero);
    t.join();
    // Either station may win, so the results are added up: 1 + 0 and 0 + 1 both pass, while 2
    // would be a double posting and 0 a lost one.
    EXPECT_EQ(int(daPrimeira == Entrada::Lancada) + int(daOutra == Entrada::Lancada), 1);
    EXPECT_EQ(linhasEntrada(), 1);
    EXPECT_EQ(LancarEntrada(dm.CONEXAO, 1, kPedido, 5, 100, Decimal(150), numero), Entrada::JaLancada);
    EXPECT_EQ(linhasEntrada(), 1);
}

TEST_F(OrderPayments, InstalmentsShowTheirFiguresAndOpenTheSettlement)
{
    exec(QStringLiteral("INSERT INTO RECEBER (RECEBER, EMPRESA, CLIENTE, TITULO, EMISSAO, TOTAL, PLANO, ESPECIE, PEDIDO) "
                        "VALUES (1, 1, 10, 'PD0001234', '2026-12-01', 300, 1, 1, %1)")
             .arg(kPedido));
    exec(QStringLiteral("INSERT INTO RECEBER_PARCELA (FATURA, RECEBER, PARCELA, VALOR, VENCIMENTO, VALOR_RECEBIDO, DIAS, "
                        "BANCO) VALUES (11, 1, 1, 100, '2026-12-31', 100, 30, 0)"));
    // 40 of 100 received: the list has to show 60 still open and a partial payment, while
    // instalment 11 above is fully paid.
    exec(QStringLiteral("INSERT INTO RECEBER_PARCELA (FATURA, RECEBER, PARCELA, VALOR, VENCIMENTO, VALOR_RECEBIDO, DIAS, "
                        "BANCO) VALUES (12, 1, 2, 100, '2027-01-30', 40, 60, 0)"));
    // another company's title of an order with the same number stays out
    exec(QStringLiteral("INSERT INTO RECEBER (RECEBER, EMPRESA, CLIENTE, TITULO, EMISSAO, TOTAL, PLANO, ESPECIE, PEDIDO) "
                        "VALUES (2, 2, 10, 'PD0001234', '2026-12-01', 300, 1, 1, %1)")
             .arg(kPedido));
    exec(QStringLiteral("INSERT INTO RECEBER_PARCELA (FATURA, RECEBER, PARCELA, VALOR, VENCIMENTO, VALOR_RECEBIDO, DIAS, "
                        "BANCO) VALUES (21, 2, 1, 100, '2026-12-31', 0, 30, 0)"));
    TfrmBaixa_Pedido f;
    FormDriver::run(f, [&](FormDriver &d) {
        ClientDataSet &p = f.PARCELAS;
        ASSERT_EQ(p.RecordCount(), 2);
        p.First();
        EXPECT_EQ(p.FieldByName(QStringLiteral("SITUACAO")).AsString(), QStringLiteral("Quitada"));
        EXPECT_EQ(p.FieldByName(QStringLiteral("ATRASO")).AsInteger(), 0);
        // Return on the paid instalment has to stop at the message; the recorder still at 0 shows
        // that no settlement was opened.
        d.key(Qt::Key_Return);
        EXPECT_EQ(ultimo(), QStringLiteral("Atenção: Essa fatura já foi liquidada !!!"));
        EXPECT_EQ(BaixaAberta::fatura, 0);
        p.Next();
        EXPECT_EQ(p.FieldByName(QStringLiteral("PCL")).AsString(), QStringLiteral("02/03"));
        EXPECT_EQ(p.FieldByName(QStringLiteral("LIQUIDO")).AsDecimal(), Decimal(60));
        EXPECT_EQ(p.FieldByName(QStringLiteral("SITUACAO")).AsString(), QStringLiteral("Pagamento Parcial"));
        // Set before the key press, since the settlement opens as a modal form while that key is
        // being handled.
        FormDriver::onNextModal([](FormDriver &) {});
        d.key(Qt::Key_Return);
        EXPECT_EQ(BaixaAberta::fatura, 12);
        EXPECT_EQ(p.FieldByName(QStringLiteral("FATURA")).AsInteger(), 12); // the list read again, on its row
    });
    const std::tuple<const char *, const char *, const char *, int> casos[] = {
        {"100", "100", "Quitada", 0}, {"100", "40", "Pagamento Parcial", 5}, {"100", "0", "Aberto - Vencer", -3}};
    for (const auto &[valor, recebido, situacao, atraso] : casos) {
        const Decimal v = Decimal::fromString(QString::fromLatin1(valor)), r = Decimal::fromString(QString::fromLatin1(recebido));
        EXPECT_EQ(SituacaoParcela(v, r), QString::fromLatin1(situacao));
        const QDate hoje(2026, 12, 17);
        // The due date is worked back from the expected delay: 5 gives a date five days ago, -3
        // one three days ahead. The paid case is due nine days ago and still expects 0, as a paid
        // instalment has no delay.
        EXPECT_EQ(AtrasoParcela(hoje.addDays(atraso == 0 ? -9 : -atraso), hoje, v, r), atraso) << situacao;
    }
}

TEST_F(OrderPayments, OrderWideDiscountOnAnOpenOrderOnly)
{
    semente::pedido(dm.CONEXAO, 900);
    semente::item(dm.CONEXAO, 900, 1, 101, QStringLiteral("100"), QStringLiteral("2"));
    semente::item(dm.CONEXAO, 900, 2, 101, QStringLiteral("50"), QStringLiteral("1"));
    DescontoAplicado s;
    // Gross is 2 x 100 + 1 x 50 = 250, and 10 % of it is 25. The discount is kept per unit, 10 on
    // the first item and 5 on the second, so 2 x 10 + 1 x 5 gives the same 25.
    EXPECT_EQ(AplicarDescontoPedido(dm.CONEXAO, 1, 900, Decimal(10), &s), Desconto::Aplicado);
    EXPECT_EQ(s.subtotal, Decimal(250));
    EXPECT_EQ(s.desconto, Decimal(25));
    EXPECT_EQ(s.total, Decimal(225));
    for (const auto &[item, desconto] : {std::pair(1, 10), std::pair(2, 5)})
        EXPECT_EQ(dbvalue::toDecimal(scalar(QStringLiteral("SELECT DESCONTO FROM PEDIDO_ITEM WHERE PEDIDO = 900 AND ITEM = %1")
                                                .arg(item))),
                  Decimal(desconto));
    EXPECT_EQ(dbvalue::toDecimal(scalar(QStringLiteral("SELECT TOTAL FROM PEDIDO WHERE PEDIDO = 900"))), Decimal(225));
    // an approved order and an order of another company: nothing written
    EXPECT_EQ(AplicarDescontoPedido(dm.CONEXAO, 1, kPedido, Decimal(10)), Desconto::Situacao);
    EXPECT_EQ(AplicarDescontoPedido(dm.CONEXAO, 2, 900, Decimal(10)), Desconto::NaoEncontrado);

    // the form, as the supervisor answers its question
    TfrmDescontoProduto f;
    FormDriver::run(f, [&](FormDriver &d) {
        d.type(QStringLiteral("txtPedido"), QStringLiteral("900"));
        d.find<QLineEdit>(QStringLiteral("txtDesconto"))->clear();
        d.type(QStringLiteral("txtDesconto"), QStringLiteral("20"));
        // Queued before the click, because the question is asked while the click is being handled.
        Dialogs::addAnswers({Dialogs::Yes});
        d.click(QStringLiteral("cmdOK"));
        EXPECT_EQ(ultimo(), QStringLiteral("Concluido !!!"));
    });
    // 20 % of the gross 250 leaves 200. The new discount replaces the earlier 10 %; taken on top
    // of 225 it would have left 180.
    EXPECT_EQ(dbvalue::toDecimal(scalar(QStringLiteral("SELECT TOTAL FROM PEDIDO WHERE PEDIDO = 900"))), Decimal(200));
}

TEST_F(OrderPayments, TeleSalesSavesAndNeverWritesOverAnotherStation)
{
    TLCT_TELE_VENDA f;
    FormDriver::run(f, [&](FormDriver &d) {
        EXPECT_EQ(d.find<QLineEdit>(QStringLiteral("txtPedido"))->text(), QString::number(kPedido));
        // F3 starts the editing, F5 saves and F6 gives up the changes after a question; editando()
        // tells whether the form has left the editing state.
        d.key(Qt::Key_F3);
        EXPECT_TRUE(f.editando());
        d.find<QComboBox>(QStringLiteral("dbTeleVendas"))->setCurrentIndex(1); // "Não", no salesperson
        d.key(Qt::Key_F5);
        EXPECT_FALSE(f.editando());
        EXPECT_EQ(scalar(QStringLiteral("SELECT TELE_VENDAS FROM PEDIDO WHERE PEDIDO = %1").arg(kPedido)).toString(),
                  QStringLiteral("N"));

        d.key(Qt::Key_F3);
        d.find<QComboBox>(QStringLiteral("dbTeleVendas"))->setCurrentIndex(0);
        d.type(QStringLiteral("dbTeleVendedor"), QStringLiteral("1"));
        d.key(Qt::Key_Return);
        EXPECT_EQ(d.find<QLabel>(QStringLiteral("lblNomeTeleVenda"))->text(), QStringLiteral("ANA"));
        // meanwhile another station writes a note on the order
        exec(QStringLiteral("UPDATE PEDIDO SET ANOTACAO = 'LIGAR ANTES' WHERE PEDIDO = %1").arg(kPedido));
        // The other station changed a different column, yet the save has to be refused because the
        // order is no longer as it was read. The form stays in editing, so the typed data is not
        // lost, and TELE_VENDAS keeps the N of the first save.
        d.key(Qt::Key_F5);
        EXPECT_TRUE(f.editando());
        EXPECT_EQ(scalar(QStringLiteral("SELECT TELE_VENDAS FROM PEDIDO WHERE PEDIDO = %1").arg(kPedido)).toString(),
                  QStringLiteral("N"));
        Dialogs::addAnswers({Dialogs::Yes});
        d.key(Qt::Key_F6);
        EXPECT_FALSE(f.editando());
    });
    // a user without the right sees the data and cannot change it
    UsuarioSuper = QStringLiteral("N");
    TLCT_TELE_VENDA g;
    FormDriver::run(g, [&](FormDriver &d) {
        EXPECT_FALSE(d.find<QPushButton>(QStringLiteral("cmdAlterar"))->isEnabled());
        d.key(Qt::Key_F3);
        EXPECT_FALSE(g.editando());
    });
}

TEST_F(OrderPayments, FormsOpenFromTheirEntries)
{
    // Unlike TBAIXA_RECEBER, these names are not registered by the fixture, so the test also shows
    // that the forms register themselves.
    for (const char *classe : {"TfrmEntrada_Pedido", "TfrmBaixa_Pedido", "TfrmDescontoProduto", "TLCT_TELE_VENDA"}) {
        SCOPED_TRACE(classe);
        bool mostrou = false;
        // The flag is set from inside the modal form, so it proves that the form was really on
        // screen, which the return value alone does not.
        FormDriver::onNextModal([&](FormDriver &d) { mostrou = d.isOpen(); });
        EXPECT_TRUE(AbrirFormulario(QString::fromLatin1(classe)));
        EXPECT_TRUE(mostrou);
    }
}

} // namespace
