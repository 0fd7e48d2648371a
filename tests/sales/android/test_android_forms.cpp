// The exchange form, the device-orders consult and the customer transfer
// driven by keys, each opened from its tile or menu entry.
#include "tests/registers/register_fixture.h"
#include "tests/sales/android/android_db_fixture.h"

#include "sales/android/android_consult_forms.h"
#include "sales/android/android_exchange_form.h"

#include "core/mainform/tiles.h"
#include "core/mainmenu/main_menu.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTextEdit>
#include <QTimer>

// Drives the exchange form, the device-orders consult and the customer transfer with simulated
// keys and clicks, and checks widgets, dialogs and database rows against the fixture's data. A
// test that builds its own form hands a lambda to FormDriver::run and asserts inside it while the
// form is up; results that must outlast the form are checked after run returns. Dialog answers are
// scripted before the key or click that raises the dialog, and a handler for a nested form is
// queued before the call that opens it. SetUp fixes the period the consult works with.
class AndroidForms : public ComVendasAndroid<RegisterFormsTest>
{
protected:
    void SetUp() override
    {
        // The base fixture goes first. The two dates then bound December 2026, which puts the
        // consult test's order of 30/11/2026 just outside the period.
        ComVendasAndroid::SetUp();
        DataInicial = QStringLiteral("01/12/2026");
        DataFinal = QStringLiteral("31/12/2026");
    }
    // Empties the box first so that the new value stands alone when a test fills the same box
    // again, as with 98 and then 13. Return ends the entry and sets off the look-up whose label,
    // message or focus the tests check next.
    static void enter(FormDriver &d, const char *caixa, const QString &valor)
    {
        d.find<QLineEdit>(QString::fromLatin1(caixa))->clear();
        d.type(QString::fromLatin1(caixa), valor);
        d.key(Qt::Key_Return);
    }
    // Adds an order of company 1 for customer 10. noCelular goes to PEDIDO_VENDEDOR, where 0
    // stands for an order that did not come from a phone. Chained arg calls fill the lowest
    // placeholder left, so their order has to follow %1 to %5.
    void pedidoDoCelular(int pedido, int vendedor, int noCelular, const char *situacao, const char *emissao)
    {
        exec(QStringLiteral("INSERT INTO PEDIDO (EMPRESA, PEDIDO, CLIENTE, VENDEDOR, SITUACAO, EMISSAO, "
                            "PEDIDO_VENDEDOR, TOTAL) VALUES (1, %1, 10, %2, '%3', '%4', %5, 1234.5)")
                 .arg(pedido)
                 .arg(vendedor)
                 .arg(QLatin1String(situacao), QLatin1String(emissao))
                 .arg(noCelular));
    }
};

TEST_F(AndroidForms, EachFormOpensFromItsTileOrMenuEntry)
{
    const Tile *tile = TilePrincipal(QStringLiteral("cmdSFV"));
    // ASSERT rather than EXPECT, because the tile's class name is read through this pointer below.
    ASSERT_NE(tile, nullptr);
    QString visto;
    // Queued before the form is opened: the handler notes the form's object name and sends Escape,
    // so that the opening call can return.
    FormDriver::onNextModal([&](FormDriver &d) {
        visto = d.form().objectName();
        d.key(Qt::Key_Escape);
    });
    EXPECT_TRUE(AbrirFormulario(QString::fromLatin1(tile->classe)));
    EXPECT_EQ(visto, QStringLiteral("TfrmSFVAndroid"));
    for (const auto &[entrada, classe] : {std::pair{"MUPedidoVendedor", "TfrmConsultaAndroid"},
                                          std::pair{"MNUTransfClientes", "TfrmClienteVendedor"}}) {
        SCOPED_TRACE(entrada);
        // Without the reset, an entry that opened nothing would be compared with the name left by
        // the previous form.
        visto.clear();
        FormDriver::onNextModal([&](FormDriver &d) {
            visto = d.form().objectName();
            d.key(Qt::Key_Escape);
        });
        EXPECT_TRUE(ExecutarItemMenu(QString::fromLatin1(entrada)));
        EXPECT_EQ(visto, QString::fromLatin1(classe));
    }
    // A handler still waiting here would mean that a form never came up, and it could fire on some
    // later modal.
    EXPECT_EQ(FormDriver::pendingModals(), 0);
}

TEST_F(AndroidForms, ExchangeFormListsMarksInitializesAndKeepsItsTimers)
{
    // The panels show this row, so it is written before the form is built. The password is stored
    // sealed, and port 1 on the local machine is where the send by hand further down finds no
    // server.
    exec(QStringLiteral("UPDATE EMPRESA SET FTPIP = '127.0.0.1', FTPPORTA = 1, FTPUSUARIO = 'vendas', FTPPASTA = "
                        "'android/', FTPSENHA = '%1' WHERE EMPRESA = 1")
             .arg(Deployment::current().seal(QStringLiteral("s3nh@-ftp"))));
    TfrmSFVAndroid f;
    // The clock is fixed at 11:00 before the form runs, which makes the wait until the noon send a
    // known hour whatever time the test is run.
    f.relogio = [] { return QDateTime(vendas_android::kHoje, QTime(11, 0)); };
    FormDriver::run(f, [&](FormDriver &d) {
        EXPECT_EQ(f.Caption(), QStringLiteral("TOLVI - Sistema Vendas Android"));
        QStringList paginas;
        for (int i = 0; i < f.pgcPaginas->count(); ++i)
            paginas << f.pgcPaginas->tabText(i);
        EXPECT_EQ(paginas, (QStringList{QStringLiteral("Enviar"), QStringLiteral("Receber"),
                                        QStringLiteral("Configuração"), QStringLiteral("Sobre")}));
        // Ten asterisks stand for a password of nine characters, so the panel does not give its
        // length away.
        EXPECT_EQ(f.pnlSenha->text(), QStringLiteral("**********"));
        EXPECT_EQ(f.pnlIP->text(), QStringLiteral("127.0.0.1"));
        EXPECT_EQ(f.pnlPasta->text(), QStringLiteral("android/"));
        EXPECT_FALSE(f.chkEnviar->isChecked());
        EXPECT_FALSE(f.chkReceber->isChecked());
        EXPECT_EQ(f.grdVendedores->rowCount(), 2);
        EXPECT_EQ(f.grdVendedores->item(0, 6)->text(), QStringLiteral("10,00"));
        EXPECT_EQ(f.grdTransacoes->rowCount(), 1);
        // the check list: the code in four digits, all unmarked
        ASSERT_EQ(f.lstVendedores->count(), 2);
        EXPECT_EQ(f.lstVendedores->item(0)->text(), QStringLiteral("0012-BRUNO"));
        EXPECT_EQ(f.lstVendedores->item(1)->text(), QStringLiteral("0013-CARLA"));
        EXPECT_EQ(f.lstVendedores->item(0)->checkState(), Qt::Unchecked);
        // "Selecionar totdos" inverts every mark
        f.lstVendedores->item(0)->setCheckState(Qt::Checked);
        d.click(QStringLiteral("cmdTodos"));
        EXPECT_EQ(f.lstVendedores->item(0)->checkState(), Qt::Unchecked);
        EXPECT_EQ(f.lstVendedores->item(1)->checkState(), Qt::Checked);
        // Marcados follows the check states: after the inversion 13 is the one marked salesperson,
        // so the files built below are expected for 13 and not for 12. The ASSERT keeps front()
        // off an empty list.
        ASSERT_EQ(f.Marcados().size(), 1u);
        EXPECT_EQ(f.Marcados().front().vendedor, 13);

        // F10 asks, then builds the marked salesperson's venda file
        Dialogs::script({Dialogs::No});
        d.key(Qt::Key_F10);
        EXPECT_EQ(Dialogs::shownTexts().last(), QStringLiteral("Criar inicilização ?"));
        EXPECT_FALSE(QFileInfo::exists(pasta() + QStringLiteral("venda13.db")));
        Dialogs::script({Dialogs::Yes});
        d.key(Qt::Key_F10);
        EXPECT_TRUE(QFileInfo::exists(pasta() + QStringLiteral("venda13.db")));
        EXPECT_FALSE(QFileInfo::exists(pasta() + QStringLiteral("venda12.db")));

        // the timers: receive hourly, send at the next noon by the clock
        EXPECT_TRUE(f.TimerReceber->isActive());
        EXPECT_EQ(f.TimerReceber->interval(), 3600000);
        EXPECT_TRUE(f.TimerEnviar->isActive());
        // From 11:00 to 12:00 is 3,600,000 ms. The remaining time is compared with five seconds to
        // spare because real time has gone by since the timer was started.
        EXPECT_NEAR(f.TimerEnviar->remainingTime(), 3600000, 5000);
        // a tick whose box is unmarked does nothing
        f.TimerReceberTimer();
        EXPECT_TRUE(f.redEnviar->toPlainText().isEmpty() || !f.redEnviar->toPlainText().contains(QStringLiteral("Atualização")));
        // marked, it runs the receive run and the timers come back on
        f.chkReceber->setChecked(true);
        // The tick is called directly instead of waiting an hour. The "Atualização" heading in the
        // log proves the run took place; the panel, timer and button then show the form back at
        // rest, with sending allowed again.
        f.TimerReceberTimer();
        EXPECT_TRUE(f.redEnviar->toPlainText().contains(QStringLiteral("Atualização ")));
        EXPECT_EQ(f.SB_Panel0->text(), QStringLiteral("Desconectado"));
        EXPECT_TRUE(f.TimerReceber->isActive());
        EXPECT_TRUE(f.cmdEnviar->isEnabled());

        // a send by hand that finds no server says so
        Dialogs::script({Dialogs::Yes});
        d.click(QStringLiteral("cmdEnviar"));
        EXPECT_EQ(Dialogs::shownTexts().mid(Dialogs::shownTexts().size() - 2),
                  (QStringList{QStringLiteral("Confirma a transmissão de dados ?"),
                               QStringLiteral("Não foi possivel conectar no servidor FTP !")}));
        // The zip is there although no server answered, so packing the data does not depend on a
        // connection.
        EXPECT_TRUE(QFileInfo::exists(pasta() + QStringLiteral("android13.zip")));
        EXPECT_FALSE(f.redEnviar->toPlainText().contains(QStringLiteral("s3nh@-ftp")));
        // A failed send must not leave the timer stopped, or the next noon send would not happen.
        EXPECT_TRUE(f.TimerEnviar->isActive());
        d.key(Qt::Key_Escape);
    });
    // At exactly 12:00 the answer is tomorrow's noon. Returning the same instant would give a wait
    // of zero, and a timer rearmed at noon would fire again at once. Five past midnight still gets
    // noon of the same day.
    EXPECT_EQ(TfrmSFVAndroid::ProximoMeioDia(QDateTime(vendas_android::kHoje, QTime(12, 0))),
              QDateTime(vendas_android::kHoje.addDays(1), QTime(12, 0)));
    EXPECT_EQ(TfrmSFVAndroid::ProximoMeioDia(QDateTime(vendas_android::kHoje, QTime(0, 5))),
              QDateTime(vendas_android::kHoje, QTime(12, 0)));
}

TEST_F(AndroidForms, ConsultListsThePhonesOrdersAndOpensOne)
{
    // Orders 601 and 602 meet every condition of the search. Each row after them breaks a single
    // one, so a wrong row in the grid points to the filter that let it through.
    pedidoDoCelular(601, 12, 7, "L", "2026-12-10");
    pedidoDoCelular(602, 12, 9, "X", "2026-12-11");
    pedidoDoCelular(603, 12, 0, "N", "2026-12-11"); // typed in the order form
    pedidoDoCelular(604, 12, 8, "N", "2026-11-30"); // before the period
    pedidoDoCelular(605, 13, 5, "N", "2026-12-11"); // another salesperson
    exec(QStringLiteral("INSERT INTO PEDIDO (EMPRESA, PEDIDO, CLIENTE, VENDEDOR, SITUACAO, EMISSAO, PEDIDO_VENDEDOR) "
                        "VALUES (2, 606, 10, 12, 'N', '2026-12-11', 3)")); // another company
    TfrmConsultaAndroid f;
    FormDriver::run(f, [&](FormDriver &d) {
        EXPECT_EQ(texto(d, QStringLiteral("txtDataInicial")), QStringLiteral("01/12/2026"));
        Dialogs::script({});
        d.click(QStringLiteral("cmdPesquisar"));
        // Searching without a salesperson is refused with one message, and the focus goes to the
        // box that needs filling.
        EXPECT_EQ(Dialogs::shownTexts(), QStringList{QStringLiteral("Informe o código do vendedor !")});
        EXPECT_EQ(d.focusedName(), QStringLiteral("txtVendedor"));
        enter(d, "txtVendedor", QStringLiteral("12"));
        EXPECT_EQ(f.lblVendedor->text(), QStringLiteral("BRUNO"));
        d.click(QStringLiteral("cmdPesquisar"));
        ASSERT_EQ(f.grdPedidos->rowCount(), 2);
        QStringList linha;
        // Order 602, issued a day later, comes in row 0, so the full row of 601 is read from index
        // 1.
        for (int c = 0; c < 8; ++c)
            linha << f.grdPedidos->item(1, c)->text();
        EXPECT_EQ(linha, (QStringList{QStringLiteral("10/12/2026"), QStringLiteral("7"), QStringLiteral("LIBERADO     "),
                                      QStringLiteral("MERCADO D'OESTE"), QStringLiteral("601"),
                                      QStringLiteral("1.234,50"), QStringLiteral("CURITIBA"), QStringLiteral("PR")}));
        EXPECT_EQ(f.grdPedidos->item(0, 1)->text(), QStringLiteral("9"));
        // Situation X has no name, which leaves the cell blank but does not drop the order from
        // the list.
        EXPECT_EQ(f.grdPedidos->item(0, 2)->text(), QString());
        QString aberto;
        FormDriver::onNextModal([&](FormDriver &p) {
            aberto = p.form().objectName();
            p.closeWindow();
        });
        // Row 1 is order 601. Its number is left in PedidoSelecionado, which still holds it after
        // the order form has closed.
        f.AbrirPedido(1);
        EXPECT_EQ(aberto, QStringLiteral("TLCT_VENDA"));
        EXPECT_EQ(PedidoSelecionado, 601);
        d.key(Qt::Key_Escape);
    });
    // The names are padded with blanks to 13 characters, as in "LIBERADO" plus five, and the grid
    // cell above keeps that padding. An unknown letter gives an empty string, not 13 blanks.
    const struct {
        const char *letra, *nome;
    } nomes[] = {{"N", "PENDENTE     "}, {"B", "BLOQUEADO    "}, {"S", "FATURADO     "}, {"D", "DEVOLVIDO    "},
                 {"L", "LIBERADO     "}, {"C", "CONDICIONAL  "}, {"E", "CANCELADO    "}, {"P", "PROPOSTA     "},
                 {"X", ""}};
    for (const auto &s : nomes)
        EXPECT_EQ(NomeSituacaoAndroid(QString::fromLatin1(s.letra)), QString::fromLatin1(s.nome)) << s.letra;
}

TEST_F(AndroidForms, TransferHandsACitysCustomersToASalespersonAndF10TheOrders)
{
    // City 8 gets no customers, for the transfer that has nothing to move.
    exec(QStringLiteral("INSERT INTO CIDADE (CIDADE, DESCRICAO, UF, CODIGO_MUNICIPIO) VALUES (8, 'LONDRINA', 'PR', 2)"));
    // Customer 10 ends up with salesperson 13, so this order of company 2, still with 1 at the
    // end, shows that F10 stays within its own company.
    exec(QStringLiteral("INSERT INTO PEDIDO (EMPRESA, PEDIDO, CLIENTE, VENDEDOR, SITUACAO) VALUES (2, 700, 10, 1, 'S')"));
    TfrmClienteVendedor f;
    FormDriver::run(f, [&](FormDriver &d) {
        EXPECT_EQ(f.StatusBar1->currentMessage(), QStringLiteral("F10 - Atualizar Pedido"));
        // "OK" before both look-ups found their rows is refused
        Dialogs::script({});
        d.click(QStringLiteral("cmdOK"));
        EXPECT_EQ(Dialogs::shown().size(), 1);
        EXPECT_EQ(n(QStringLiteral("SELECT COUNT(*) FROM CLIENTE WHERE VENDEDOR = 13")), 1);

        enter(d, "txtCidade", QStringLiteral("99"));
        EXPECT_EQ(d.focusedName(), QStringLiteral("txtCidade")); // not found: no message
        // The count still stands at the message from the refused "OK": an unknown city adds none,
        // whereas an unknown salesperson below does.
        EXPECT_EQ(Dialogs::shown().size(), 1);
        enter(d, "txtCidade", QStringLiteral("7"));
        EXPECT_EQ(f.lblCidade->text(), QStringLiteral("CURITIBA"));
        EXPECT_EQ(d.focusedName(), QStringLiteral("txtVendedor"));
        Dialogs::script({});
        enter(d, "txtVendedor", QStringLiteral("98"));
        EXPECT_EQ(Dialogs::shownTexts(), QStringList{QStringLiteral("REGISTRO INEXISTENTE !!!")});
        EXPECT_EQ(d.focusedName(), QStringLiteral("txtVendedor"));
        enter(d, "txtVendedor", QStringLiteral("13"));
        EXPECT_EQ(f.lblVendedor->text(), QStringLiteral("CARLA"));

        Dialogs::script({Dialogs::Yes});
        d.click(QStringLiteral("cmdOK"));
        EXPECT_EQ(Dialogs::shownTexts(), (QStringList{QStringLiteral("Confirma a transferência dos clientes para "
                                                                    "o vendedor ?"),
                                                     QStringLiteral("Concluido !!!")}));
        EXPECT_EQ(n(QStringLiteral("SELECT COUNT(*) FROM CLIENTE WHERE CIDADE = 7 AND VENDEDOR = 13")), 3);

        // a city with no customers changes nothing and says it is done
        enter(d, "txtCidade", QStringLiteral("8"));
        enter(d, "txtVendedor", QStringLiteral("12"));
        Dialogs::script({Dialogs::Yes});
        d.click(QStringLiteral("cmdOK"));
        EXPECT_EQ(Dialogs::shownTexts().last(), QStringLiteral("Concluido !!!"));
        // The target this time is 12, so a customer moved by mistake would show up in this count.
        EXPECT_EQ(n(QStringLiteral("SELECT COUNT(*) FROM CLIENTE WHERE VENDEDOR = 12")), 0);

        // F10: supervisors only
        UsuarioSuper = QStringLiteral("N");
        Dialogs::script({});
        d.key(Qt::Key_F10);
        EXPECT_EQ(Dialogs::shownTexts(), QStringList{QStringLiteral("Acesso negado !!!")});
        // The transfer changed customers and left their orders alone, and the refused F10 did too,
        // so order 500 still has 12. The confirmed F10 below takes it to 13.
        EXPECT_EQ(n(QStringLiteral("SELECT VENDEDOR FROM PEDIDO WHERE PEDIDO = 500")), 12);
        UsuarioSuper = QStringLiteral("S");
        Dialogs::script({Dialogs::Yes});
        d.key(Qt::Key_F10);
        EXPECT_EQ(Dialogs::shownTexts(),
                  (QStringList{QStringLiteral("Confirma a operação ?"), QStringLiteral("Concluido !!!")}));
        d.key(Qt::Key_Escape);
    });
    // an approved order takes its customer's present salesperson; another
    // company's order is left as it was
    EXPECT_EQ(n(QStringLiteral("SELECT VENDEDOR FROM PEDIDO WHERE PEDIDO = 500")), 13);
    EXPECT_EQ(n(QStringLiteral("SELECT VENDEDOR FROM PEDIDO WHERE EMPRESA = 2 AND PEDIDO = 700")), 1);
}
