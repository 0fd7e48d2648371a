// The service-order form on a database with two companies, driven by keys.
#include "tests/services/data/service_fixture.h"

#include "services/orders/service_order_form.h"
#include "services/registers/service_searches.h"

#include "core/access/signed_in_user.h"
#include "core/forms/edit_grid.h"
#include "core/kernel/working_context.h"

#include <QLineEdit>
#include <QMenu>
#include <QTest>

namespace {

// the release dialog as a supervisor answers it, or as a refusal
class Liberacao : public Form
{
public:
    explicit Liberacao(bool concede) : concede_(concede) { setObjectName(QStringLiteral("TfrmLiberacao")); }

protected:
    void FormShow() override
    {
        // Granting signs in the supervisor and sets the release flag as the dialog shows. With a
        // refusal the dialog opens and changes nothing, so both outcomes run through the same code
        // in the order form.
        if (concede_) {
            DefinirUsuarioConectado(99, QStringLiteral("CARLOS CHEFE"), QStringLiteral("S"));
            LiberadoSupervisor = true;
        }
        Form::FormShow();
    }

private:
    bool concede_;
};

class ServiceOrderForm : public ServiceDbTest
{
protected:
    void SetUp() override
    {
        ServiceDbTest::SetUp();
        // A bare form under this name takes the place of the arrears warning, so that a test can
        // notice it being opened by its object name alone.
        FormRegistry::registrar(QStringLiteral("TfrmRestricao_Financeira"), [] {
            auto *f = new Form;
            f->setObjectName(QStringLiteral("TfrmRestricao_Financeira"));
            return f;
        });
    }
    void TearDown() override
    {
        // Both names leave the shared registry before the base is taken down, so no later test
        // gets these forms.
        FormRegistry::remover(QStringLiteral("TfrmRestricao_Financeira"));
        FormRegistry::remover(QStringLiteral("TfrmLiberacao"));
        ServiceDbTest::TearDown();
    }
    // Opens an order the way a user does, by its number and Enter. The number 0 starts a new
    // order, which also brings up the intake dialog, so a handler for that has to be set first.
    static void abrir(FormDriver &d, int numero)
    {
        d.find<QLineEdit>(QStringLiteral("dbNumero"))->setText(QString::number(numero));
        d.focus(QStringLiteral("dbNumero"));
        d.key(Qt::Key_Return);
    }
    // Loading an order opens the quick menu, and an open popup menu takes the key presses. The
    // tests hide it before they send keys to the form.
    static void fecharMenu(TLCT_SERVICO &f) { f.MNURapido->hide(); }
    void liberacao(bool concede)
    {
        // The flag is copied into the function, which the registry calls only when the form asks
        // for the dialog. Registering again changes the answer for the next opening.
        FormRegistry::registrar(QStringLiteral("TfrmLiberacao"), [concede] { return new Liberacao(concede); });
    }
};

TEST_F(ServiceOrderForm, EnterWithZeroStartsAnOrderNumberedByTheGenerator)
{
    ordem(1, 7, "N");
    // The generator adds one before it hands out a number, so 41 gives 42. The highest order saved
    // is 7, so a number built from the table would be 8.
    exec(QStringLiteral("SET GENERATOR GEN_OS TO 41"));
    TLCT_SERVICO f;
    FormDriver::run(f, [&](FormDriver &d) {
        EXPECT_EQ(f.Caption(), QStringLiteral("MANUTENÇÃO DE SERVIÇOS"));
        // The panel shows the last order saved, 7, and takes no notice of the generator.
        EXPECT_EQ(f.pnlUltimo->text(), QStringLiteral("7"));
        FormDriver::onNextModal([](FormDriver &) {}); // the intake of the new order
        abrir(d, 0);
        ASSERT_EQ(f.Dados().State(), DataSetState::Insert);
        EXPECT_EQ(f.Dados().FieldByName(QStringLiteral("NUMERO")).AsInteger(), 42);
        EXPECT_EQ(OSSelecionada, 42);
        EXPECT_EQ(texto(f.Dados(), "SITUACAO"), QStringLiteral("N"));
        EXPECT_EQ(d.focusedName(), QStringLiteral("dbAtendimento"));
        Dialogs::addAnswers({Dialogs::Yes});
        d.key(Qt::Key_F6);
    });
    // F6 dropped the new order, so only order 7 is left. The number 42 was handed out, but no row
    // was written for it.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM OS")).toInt(), 1);
}

TEST_F(ServiceOrderForm, NewFollowsTheRightToIncludeUnlessSupervisor)
{
    // The first of the three rights, the one to include, is taken away. For an ordinary user this
    // turns off the action for a new order; for a supervisor it stays on.
    setFonteDireitos([] { return DireitosCadastro{false, true, true}; });
    for (const char *super : {"N", "S"}) {
        UsuarioSuper = QString::fromLatin1(super);
        TLCT_SERVICO f;
        FormDriver::run(f, [&](FormDriver &) { EXPECT_EQ(f.acao(2)->isEnabled(), UsuarioSuper == QLatin1String("S")) << super; });
    }
}

TEST_F(ServiceOrderForm, AnotherCompanysOrderIsNotShown)
{
    ordem(2, 9, "N", 11);
    TLCT_SERVICO f;
    FormDriver::run(f, [&](FormDriver &d) {
        abrir(d, 9);
        EXPECT_TRUE(f.Dados().IsEmpty());
        // The service lines are checked too: showing those of the other company's order would give
        // it away even with the header empty.
        EXPECT_TRUE(DMServico->OSSERVICO.IsEmpty());
        EXPECT_EQ(Dialogs::shownTexts().last(), QStringLiteral("Atenção: Essa OS Não Pertence a Empresa :LOJA TESTE"));
        EXPECT_EQ(d.focusedName(), QStringLiteral("dbNumero"));
    });
}

TEST_F(ServiceOrderForm, ExclusionNeedsTheReleaseAndKeepsTheRowAsCancelled)
{
    ordem(1, 5, "N");
    ordem(1, 6, "S");
    UsuarioSuper = QStringLiteral("N");
    // The first form runs with a dialog that refuses. It is closed and the dialog registered again
    // before the second form, so the same order goes through both outcomes.
    liberacao(false);
    TLCT_SERVICO f;
    FormDriver::run(f, [&](FormDriver &d) {
        abrir(d, 5);
        fecharMenu(f);
        FormDriver::onNextModal([](FormDriver &) {});
        d.key(Qt::Key_F4); // the release refused: nothing asked, nothing changed
        // The release is asked for before the confirmation, so after a refusal the question must
        // not have come up at all.
        EXPECT_FALSE(Dialogs::shownTexts().contains(QStringLiteral("Confirma a Exclusão?")));
    });
    EXPECT_EQ(situacaoNoBanco(1, 5), QStringLiteral("N"));
    liberacao(true);
    TLCT_SERVICO g;
    FormDriver::run(g, [&](FormDriver &d) {
        abrir(d, 5);
        fecharMenu(g);
        FormDriver::onNextModal([](FormDriver &) {});
        // The confirmation is answered from this queue, which has to be filled before F4 because
        // the key does not return until the exclusion is done.
        Dialogs::addAnswers({Dialogs::Yes});
        d.key(Qt::Key_F4);
        // The release dialog signed in CARLOS CHEFE; once the exclusion is over, the clerk has to
        // be the signed-in user again.
        EXPECT_EQ(UsuarioAtual, QStringLiteral("JOAO SILVA"));
        EXPECT_EQ(texto(g.Dados(), "SITUACAO"), QStringLiteral("E"));
        // an invoiced order is returned before it is excluded
        abrir(d, 6);
        fecharMenu(g);
        d.key(Qt::Key_F4);
        EXPECT_EQ(Dialogs::shownTexts().last(), QStringLiteral("Ordem de Serviço Já Foi Faturada !!!"));
    });
    // Excluding does not delete the row: the order stays in the table with state E, under the
    // clerk's name.
    EXPECT_EQ(situacaoNoBanco(1, 5), QStringLiteral("E"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT LANCTO_USUARIO FROM OS WHERE EMPRESA = 1 AND NUMERO = 5")).toString(),
              QStringLiteral("Joao Silva"));
    EXPECT_EQ(situacaoNoBanco(1, 6), QStringLiteral("S"));
}

TEST_F(ServiceOrderForm, OrderWithLinesIsSavedInOneGoAndReadBack)
{
    TLCT_SERVICO f;
    FormDriver::run(f, [&](FormDriver &d) {
        FormDriver::onNextModal([](FormDriver &) {}); // the intake of the new order
        abrir(d, 0);
        ASSERT_EQ(f.Dados().State(), DataSetState::Insert);
        d.type(QStringLiteral("dbCliente"), QStringLiteral("10"));
        // Enter in the customer field brings in the customer's own choices, here transaction 2.
        // This happens because the order is new.
        d.key(Qt::Key_Return);
        // the customer's defaults come with a new order
        EXPECT_EQ(f.Dados().FieldByName(QStringLiteral("TRANSACAO")).AsInteger(), 2);
        d.type(QStringLiteral("dbTecnico"), QStringLiteral("1"));
        ClientDataSet &s = DMServico->OSSERVICO;
        d.focus(QStringLiteral("dbgServico"));
        d.key(Qt::Key_Insert);
        ASSERT_EQ(s.State(), DataSetState::Insert);
        EXPECT_EQ(s.FieldByName(QStringLiteral("ITEM")).AsInteger(), 1);
        // The value goes straight into the data; it is Enter on the SERVICO column that looks the
        // service up and fills in its price.
        s.FieldByName(QStringLiteral("SERVICO")).setValue(1);
        f.dbgServico->focarCampo(QStringLiteral("SERVICO"));
        d.key(Qt::Key_Return);
        // the register's price, two places, and the cursor on the price
        EXPECT_EQ(valor(s, "VALOR"), D("12.34"));
        EXPECT_EQ(f.dbgServico->campoAtual(), QStringLiteral("VALOR"));
        s.FieldByName(QStringLiteral("VALOR")).setValue(dec("80.00"));
        // A percentage works out the discount: 12.5 percent of 80.00 is 10.00. Further down it
        // goes the other way, and a discount of 6.00 on 80.00 gives 7.50 percent.
        s.FieldByName(QStringLiteral("PERCENTUAL_DESCONTO")).setValue(dec("12.5"));
        f.dbgServico->focarCampo(QStringLiteral("PERCENTUAL_DESCONTO"));
        d.key(Qt::Key_Return);
        EXPECT_EQ(valor(s, "DESCONTO"), D("10.00"));
        EXPECT_EQ(f.dbgServico->campoAtual(), QStringLiteral("PERCENTUAL_DESCONTO"));
        s.FieldByName(QStringLiteral("DESCONTO")).setValue(dec("6.00"));
        f.dbgServico->focarCampo(QStringLiteral("DESCONTO"));
        d.key(Qt::Key_Return);
        EXPECT_EQ(valor(s, "PERCENTUAL_DESCONTO"), D("7.50"));
        // The price and the discount are set to round figures for the totals checked at the end,
        // so this line counts 30.00.
        s.FieldByName(QStringLiteral("VALOR")).setValue(dec("30.00"));
        s.FieldByName(QStringLiteral("DESCONTO")).setValue(dec("0"));
        // Insert on a line being typed goes on to the next one, which gets item 2 and already
        // holds technician 1.
        d.key(Qt::Key_Insert);
        EXPECT_EQ(s.FieldByName(QStringLiteral("ITEM")).AsInteger(), 2);
        EXPECT_EQ(s.FieldByName(QStringLiteral("TECNICO")).AsInteger(), 1);
        s.FieldByName(QStringLiteral("SERVICO")).setValue(2);
        s.FieldByName(QStringLiteral("VALOR")).setValue(dec("20.00"));
        ClientDataSet &p = DMServico->OSPRODUTO;
        d.focus(QStringLiteral("dbgProduto"));
        d.key(Qt::Key_Insert);
        p.FieldByName(QStringLiteral("PRODUTO")).setValue(1);
        // 1.55 at 10.00 makes 15.50, a quantity with decimals that would show if it were cut to a
        // whole number.
        p.FieldByName(QStringLiteral("QTD")).setValue(dec("1.55"));
        p.FieldByName(QStringLiteral("VALOR")).setValue(dec("10.00"));
        // One F5 saves the header, the two services and the product together; the lines have no
        // save of their own.
        d.key(Qt::Key_F5);
        ASSERT_FALSE(f.editando()) << Dialogs::shownTexts().join(QStringLiteral(" | ")).toStdString();
        fecharMenu(f);
    });
    // The services make 30 + 20 = 50, the product 15.50 and the order 65.50. The text shows six
    // decimals because that is how the columns are stored.
    EXPECT_EQ(scalar(QStringLiteral("SELECT TOTAL_SERVICO || '/' || TOTAL_PRODUTO || '/' || TOTAL FROM OS WHERE EMPRESA = 1 AND "
                                    "NUMERO = 1"))
                  .toString(),
              QStringLiteral("50.000000/15.500000/65.500000"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM OS_SERVICO WHERE EMPRESA = 1 AND NUMERO = 1")).toInt(), 2);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM OS_PRODUTO WHERE EMPRESA = 1 AND NUMERO = 1")).toInt(), 1);
    // The order is loaded again from the database, so the calculated total and the two lines come
    // from what was saved and not from what was typed.
    ASSERT_TRUE(DMServico->AbrirOrdem(1, 1));
    EXPECT_EQ(valor(DMServico->ORDEM, "TOTAL_CALCULADO"), D("65.50"));
    EXPECT_EQ(DMServico->OSSERVICO.RecordCount(), 2);
}

// The searches' picks on a new order: the attendance type the order holds
// by default, renamed meanwhile (as when it is registered from its search),
// is named afresh when the search picks it; F1 on the first service line,
// the only one being typed, opens the services' search and its pick goes
// into the line
TEST_F(ServiceOrderForm, SearchesPickIntoTheNewOrdersHeaderAndItsFirstLine)
{
    // The searches have to be registered before F1 can open them by name.
    RegistrarPesquisasServicos();
    TLCT_SERVICO f;
    FormDriver::run(f, [&](FormDriver &d) {
        FormDriver::onNextModal([](FormDriver &) {}); // the intake of the new order
        abrir(d, 0);
        ASSERT_EQ(f.Dados().State(), DataSetState::Insert);
        EXPECT_EQ(texto(f.Dados(), "NOME_ATENDIMENTO"), QStringLiteral("Balcao"));
        // The row changes behind the form, which goes on showing "Balcao" until the type is picked
        // again.
        exec(QStringLiteral("UPDATE ATENDIMENTO SET DESCRICAO = 'OFICINA' WHERE ATENDIMENTO = 1"));
        // In a search, F5 lists the rows and Enter on the grid picks the one the cursor is on,
        // which is the first.
        const auto escolher = [](FormDriver &s) {
            s.key(Qt::Key_F5);
            s.focus(QStringLiteral("dbgPesquisa"));
            s.key(Qt::Key_Return);
        };
        FormDriver::onNextModal(escolher);
        d.focus(QStringLiteral("dbAtendimento"));
        d.key(Qt::Key_F1);
        // The code picked equals the one already there, so the field's value does not change. The
        // name must be read again all the same, which the next check shows.
        EXPECT_EQ(f.Dados().FieldByName(QStringLiteral("ATENDIMENTO")).AsInteger(), 1);
        EXPECT_EQ(texto(f.Dados(), "NOME_ATENDIMENTO"), QStringLiteral("Oficina"));

        ClientDataSet &s = DMServico->OSSERVICO;
        d.focus(QStringLiteral("dbgServico"));
        d.key(Qt::Key_Insert);
        ASSERT_EQ(s.State(), DataSetState::Insert);
        // F1 goes by the column the cursor is on, so the line has to start on SERVICO for the
        // services' search to open.
        ASSERT_EQ(f.dbgServico->campoAtual(), QStringLiteral("SERVICO"));
        bool pesquisou = false;
        FormDriver::onNextModal([&](FormDriver &p) {
            pesquisou = p.form().objectName() == QLatin1String("TPESQUISA_SERVICO");
            escolher(p);
        });
        d.key(Qt::Key_F1);
        EXPECT_TRUE(pesquisou);
        // the first by description, "ALINHAMENTO"
        EXPECT_EQ(s.FieldByName(QStringLiteral("SERVICO")).AsInteger(), 2);
        // The pick fills in only the code; Enter then fetches the price, 80.00 for service 2.
        d.key(Qt::Key_Return);
        EXPECT_EQ(valor(s, "VALOR"), D("80.00"));
        Dialogs::script({Dialogs::Yes});
        d.key(Qt::Key_F6);
    });
}

// Tab follows the screen: the number, the header's fields down to the
// notes, the services' grid, the products' grid and round to the number,
// never resting on the frame around the fields
TEST_F(ServiceOrderForm, TabWalksTheHeaderThenTheGrids)
{
    TLCT_SERVICO f;
    FormDriver::run(f, [&](FormDriver &d) {
        FormDriver::onNextModal([](FormDriver &) {}); // the intake of the new order
        abrir(d, 0);
        ASSERT_EQ(f.Dados().State(), DataSetState::Insert);
        d.focus(QStringLiteral("dbNumero"));
        QStringList cadeia;
        // The round has 13 stops, from dbAtendimento back to dbNumero. The two further steps show
        // that it starts over in the same order.
        for (int i = 0; i < 15; ++i) {
            d.key(Qt::Key_Tab);
            cadeia << d.focusedName();
        }
        EXPECT_EQ(cadeia.join(QLatin1Char(' ')),
                  QStringLiteral("dbAtendimento dbCliente dbEntrada dbObjeto dbTecnico dbFormaPagto dbTransacao dbEspecie "
                                 "dbNumeroManual dbAnotacao dbgServico dbgProduto dbNumero dbAtendimento dbCliente"));
        Dialogs::script({Dialogs::Yes});
        d.key(Qt::Key_F6);
    });
}

// The sales order of an invoiced order opens by Ctrl+P as by its "..."
TEST_F(ServiceOrderForm, TheSalesOrderOpensByItsKey)
{
    ordem(1, 5, "S");
    // The link to the sales order is set by hand, since no approval runs here. Its number must
    // turn up in PedidoSelecionado, through which the sales form is told what to open.
    exec(QStringLiteral("UPDATE OS SET PEDIDO = 321 WHERE EMPRESA = 1 AND NUMERO = 5"));
    QString aberto;
    FormRegistry::registrar(QStringLiteral("TLCT_VENDA"), [] {
        auto *v = new Form;
        v->setObjectName(QStringLiteral("TLCT_VENDA"));
        return v;
    });
    TLCT_SERVICO f;
    FormDriver::run(f, [&](FormDriver &d) {
        abrir(d, 5);
        fecharMenu(f);
        // Qt delivers a shortcut only to the active window, so the form is made active before
        // Ctrl+P.
        f.activateWindow();
        FormDriver::onNextModal([&](FormDriver &v) { aberto = v.form().objectName(); });
        d.focus(QStringLiteral("dbNumeroManual"));
        d.key(Qt::Key_P, Qt::ControlModifier);
        // The sales form may open only after the key press has been handled, so the event loop
        // runs until it shows, for two seconds at most.
        QTest::qWaitFor([&] { return !aberto.isEmpty(); }, 2000);
    });
    // TearDown does not know this name, so the test takes it out of the registry itself.
    FormRegistry::remover(QStringLiteral("TLCT_VENDA"));
    EXPECT_EQ(aberto, QStringLiteral("TLCT_VENDA"));
    EXPECT_EQ(PedidoSelecionado, 321);
}

TEST_F(ServiceOrderForm, ARefusedLineUndoesTheWholeSave)
{
    ordem(1, 5, "N");
    TLCT_SERVICO f;
    FormDriver::run(f, [&](FormDriver &d) {
        abrir(d, 5);
        fecharMenu(f);
        d.key(Qt::Key_F3);
        d.find<QLineEdit>(QStringLiteral("dbNumeroManual"))->setText(QStringLiteral("77"));
        d.focus(QStringLiteral("dbgServico"));
        d.key(Qt::Key_Insert);
        // No service 999 exists, so the line is refused, while the change to the header is valid
        // by itself. Header and lines must therefore share one transaction.
        DMServico->OSSERVICO.FieldByName(QStringLiteral("SERVICO")).setValue(999); // no such service
        d.key(Qt::Key_F5);
        // After the refusal the form is still editing, so what was typed is not lost.
        EXPECT_TRUE(f.editando());
    });
    // The manual number 77 must not be there: it was sent in the same save as the refused line.
    EXPECT_TRUE(scalar(QStringLiteral("SELECT NUMERO_MANUAL FROM OS WHERE EMPRESA = 1 AND NUMERO = 5")).isNull());
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM OS_SERVICO")).toInt(), 0);
}

TEST_F(ServiceOrderForm, AnOrderApprovedElsewhereIsNotSavedOver)
{
    ordem(1, 5, "N");
    Connection outra;
    outra.params() = db.params();
    outra.Open();
    TLCT_SERVICO f;
    FormDriver::run(f, [&](FormDriver &d) {
        abrir(d, 5);
        fecharMenu(f);
        d.key(Qt::Key_F3);
        d.find<QLineEdit>(QStringLiteral("dbNumeroManual"))->setText(QStringLiteral("77"));
        ::Query q(&outra);
        // The order is invoiced through the other connection while this form still holds it as
        // pending. The save has to notice and refuse, or 77 would be written into an invoiced
        // order.
        q.setSQL(QStringLiteral("UPDATE OS SET SITUACAO = 'S' WHERE EMPRESA = 1 AND NUMERO = 5"));
        q.ExecSQL();
        d.key(Qt::Key_F5);
        EXPECT_TRUE(f.editando());
        EXPECT_FALSE(Dialogs::shownTexts().isEmpty());
    });
    EXPECT_EQ(situacaoNoBanco(1, 5), QStringLiteral("S"));
    EXPECT_TRUE(scalar(QStringLiteral("SELECT NUMERO_MANUAL FROM OS WHERE EMPRESA = 1 AND NUMERO = 5")).isNull());
}

TEST_F(ServiceOrderForm, CustomerInArrearsBlocksAPendingOrderOfItsCompanyOnly)
{
    // Taken from today's date and not a fixed one, so the instalment is overdue by one day
    // whenever the test runs.
    const QDate ontem = QDate::currentDate().addDays(-1);
    const struct {
        const char *caso;
        const char *situacao;
        int empresaParcela; // 0: none
        const char *saldo;
        bool cheque;
        const char *depois;
        bool alerta;
    } casos[] = {
        {"one cent overdue", "N", 1, "0.01", false, "B", true},
        {"returned cheque", "N", 0, "0", true, "B", true},
        {"another company's instalment", "N", 2, "50.00", false, "N", false},
        {"invoiced order", "S", 1, "0.01", false, "S", true},
    };
    int numero = 20;
    // Any arrears in the order's own company, from one cent, or a returned cheque, block a pending
    // order and show the warning. An invoiced order gets the warning but stays S, and arrears in
    // another company do neither.
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        ++numero;
        // The instalments go before the receivables they belong to. The inserts below use the same
        // numbers in each case, so the rows of the case before must be gone.
        exec(QStringLiteral("DELETE FROM RECEBER_PARCELA"));
        exec(QStringLiteral("DELETE FROM RECEBER"));
        exec(QStringLiteral("DELETE FROM CHEQUE"));
        ordem(1, numero, c.situacao);
        if (c.empresaParcela) {
            exec(QStringLiteral("INSERT INTO RECEBER (RECEBER, EMPRESA, CLIENTE, TITULO, EMISSAO, TOTAL, PLANO, ESPECIE, PEDIDO) "
                                "VALUES (900, %1, 10, 'X', '2026-01-01', 100, 1, 1, 0)")
                     .arg(c.empresaParcela));
            ::Query q(&dm.CONEXAO);
            // The value and the due date go in as parameters, which avoids writing a decimal and a
            // date as text in the statement.
            q.setSQL(QStringLiteral("INSERT INTO RECEBER_PARCELA (FATURA, RECEBER, PARCELA, VALOR, VENCIMENTO, DIAS, "
                                    "VALOR_RECEBIDO, BANCO) VALUES (900, 900, 1, :VALOR, :VENCIMENTO, 30, 0, 0)"));
            q.setParam(QStringLiteral("VALOR"), dec(c.saldo));
            q.setParam(QStringLiteral("VENCIMENTO"), ontem);
            q.ExecSQL();
        }
        if (c.cheque)
            exec(QStringLiteral("INSERT INTO CHEQUE (EMPRESA, CODIGO, CHEQUE, BANCO, AGENCIA, CONTA, CLIENTE, TITULAR, "
                                "EMISSAO, VALOR, VENCIMENTO, BAIXADO, LOTE, DEVOLVIDO, LIBERADO, LACTO_USUARIO, "
                                "LACTO_TERMINAL, LACTO_DATA, LACTO_HORA) VALUES (1, 1, '100', 1, '3241', '456789', 10, "
                                "'FULANO', '2026-03-01', 30, '2026-03-20', 'N', 0, 'S', 'N', 'A', 'B', "
                                "'2026-03-01', '10:00:00')"));
        int alertas = 0;
        TLCT_SERVICO f;
        FormDriver::run(f, [&](FormDriver &d) {
            abrir(d, numero);
            fecharMenu(f);
            d.key(Qt::Key_F3);
            ASSERT_TRUE(f.editando());
            FormDriver::onNextModal([&](FormDriver &a) {
                // Only the arrears warning is counted, so some other dialog opening here would not
                // pass for it.
                if (a.form().objectName() == QLatin1String("TfrmRestricao_Financeira"))
                    ++alertas;
            });
            d.focus(QStringLiteral("dbCliente"));
            // Enter in the customer field starts the check of the arrears, although the customer
            // is the one the order already had.
            d.key(Qt::Key_Return);
            EXPECT_EQ(texto(f.Dados(), "SITUACAO"), QString::fromLatin1(c.depois));
            Dialogs::addAnswers({Dialogs::Yes});
            // The editing is dropped, so the state checked above is the one in the form; this test
            // does not save the block.
            d.key(Qt::Key_F6);
        });
        EXPECT_EQ(alertas, c.alerta ? 1 : 0);
    }
}

TEST_F(ServiceOrderForm, ReleaseTurnsABlockedOrderLoosePendingButNotAnInvoicedOne)
{
    ordem(1, 5, "B");
    ordem(1, 6, "S");
    TLCT_SERVICO f;
    FormDriver::run(f, [&](FormDriver &d) {
        abrir(d, 5);
        fecharMenu(f);
        // The menu's handler is called directly, and no release dialog is registered in this test.
        f.MNULiberarClick();
        EXPECT_TRUE(Dialogs::shownTexts().last().startsWith(QStringLiteral("O Pedido Foi Liberado !!!\nUSUARIO :JOAO SILVA")));
        EXPECT_EQ(texto(f.Dados(), "SITUACAO"), QStringLiteral("L"));
        abrir(d, 6);
        fecharMenu(f);
        f.MNULiberarClick();
        EXPECT_EQ(Dialogs::shownTexts().last(), QStringLiteral("ESSA OS JÁ FOI FATURADA !!!"));
    });
    // The release is written at once: the state is L in the database although nothing was saved
    // with F5.
    EXPECT_EQ(situacaoNoBanco(1, 5), QStringLiteral("L"));
    EXPECT_EQ(situacaoNoBanco(1, 6), QStringLiteral("S"));
}

TEST_F(ServiceOrderForm, TheFormAndItsRegistersOpenFromTheCatalogueAndTheQuickMenu)
{
    ordem(1, 5, "N");
    for (const char *classe : {"TLCT_SERVICO", "TCADSERVICO", "TCADGRUPO_SERVICO", "TCADTECNICO", "TCADATENDIMENTO", "TCADOBJETO",
                               "TPESQUISA_SERVICO", "TPESQUISA_GRUPO_SERVICO", "TPESQUISA_TECNICO", "TPESQUISA_ATENDIMENTO",
                               "TPESQUISA_OBJETO", "TPesquisa_ServicoRFB"})
        EXPECT_TRUE(FormRegistry::registrado(QString::fromLatin1(classe))) << classe;
    // The form takes its order from this global when it opens from the catalogue, which is how
    // other screens hand one over.
    OSSelecionada = 5;
    QString aberto;
    // The handler is set before AbrirFormulario, because the form opens as a modal one and the
    // call returns only when it has closed.
    FormDriver::onNextModal([&](FormDriver &d) {
        // A cast to a reference throws if another form was opened, so the test cannot go on with
        // the wrong one.
        auto &f = dynamic_cast<TLCT_SERVICO &>(d.form());
        EXPECT_EQ(f.NumeroDocumento(), 5); // opened on the order handed over
        fecharMenu(f);
        FormDriver::onNextModal([&](FormDriver &r) { aberto = r.form().objectName(); });
        // The menu entry is found by its object name, so a new caption would not break the test,
        // but a new name would.
        for (QAction *a : f.MNURapido->findChildren<QAction *>(QStringLiteral("atalho_Objeto")))
            a->trigger();
    });
    AbrirFormulario(QStringLiteral("TLCT_SERVICO"));
    EXPECT_EQ(aberto, QStringLiteral("TCADOBJETO"));
}

} // namespace
