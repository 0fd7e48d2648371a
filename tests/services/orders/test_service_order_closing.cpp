// The closing dialog of a service order on a database with two companies,
// driven by keys: the discount worked out and held to the limit, the
// supervisor's release that lets the next save through once, an invoiced
// order left alone, another station's change never saved over; and the
// discount rules on their own.
#include "tests/services/data/service_fixture.h"

#include "services/orders/service_order_closing.h"
#include "services/orders/service_order_closing_rules.h"
#include "services/orders/service_order_form.h"

#include "core/tools/calculator_form.h"
#include "core/tools/tools_registration.h"

#include "core/access/signed_in_user.h"
#include "core/kernel/working_context.h"

#include <QLineEdit>
#include <QMenu>
#include <QPushButton>

namespace {

// Builds the expected values from text and not from a double, so that a figure such as 3.333333 is
// exact when compared.
Decimal D(const char *s) { return Decimal::fromString(QString::fromLatin1(s)); }

TEST(ServiceOrderClosingRules, PercentageLimitAndConversionsShareTheOrdersTotal)
{
    // A percentage already given wins over the amount: 30 on 200 would be 15, but a percentage of
    // 5 stays 5. With none given it is worked out from the amount, 20 on 200 being 10 and 10 on
    // 300 being 3.333333. A total of 0 gives 0 and no division.
    const struct {
        const char *total, *desconto, *percentual, *gravado;
    } gravar[] = {{"200", "20", "0", "10"}, {"200", "30", "0", "15"}, {"200", "30", "5", "5"},
                  {"0", "30", "0", "0"},    {"200", "0", "0", "0"},   {"300", "10", "0", "3.333333"}};
    for (const auto &c : gravar)
        EXPECT_EQ(PercentualAoGravarOS(D(c.total), D(c.desconto), D(c.percentual)), D(c.gravado)) << c.total << " " << c.desconto;
    // The limit itself is still allowed: 10 passes and 10.01 does not. Above it, either a
    // supervisor or a release is enough.
    const struct {
        const char *percentual;
        bool supervisor, liberado, aceito;
    } limite[] = {{"10", false, false, true}, {"10.01", false, false, false}, {"15", true, false, true},
                  {"15", false, true, true}};
    for (const auto &c : limite)
        EXPECT_EQ(DescontoPermitidoOS(D(c.percentual), c.supervisor, c.liberado), c.aceito) << c.percentual;
    EXPECT_EQ(DescontoDoPercentualOS(D("200"), D("10")), D("20"));
    // The amount is rounded to two places: 10 percent of 33.33 is 3.333 and becomes 3.33.
    EXPECT_EQ(DescontoDoPercentualOS(D("33.33"), D("10")), D("3.33"));
    EXPECT_EQ(PercentualDoDescontoOS(D("200"), D("50")), D("25"));
    // With a total of 0 there is nothing to take a share of, so the answer is 0 where the division
    // would fail.
    EXPECT_EQ(PercentualDoDescontoOS(D("0"), D("50")), D("0"));
}

// the release dialog as a supervisor answers it, or as a refusal
class Liberacao : public Form
{
public:
    // The flag decides whether showing the dialog grants the release or leaves things as they are.
    // The object name is the one the dialog is registered under.
    explicit Liberacao(bool concede) : concede_(concede) { setObjectName(QStringLiteral("TfrmLiberacao")); }

protected:
    void FormShow() override
    {
        // The grant is made while the dialog is being shown, so a test needs no key press in it.
        // It signs in the supervisor and sets the release flag, and the code that opened the
        // dialog has to bring the clerk back.
        if (concede_) {
            DefinirUsuarioConectado(99, QStringLiteral("CARLOS CHEFE"), QStringLiteral("S"));
            LiberadoSupervisor = true;
        }
        Form::FormShow();
    }

private:
    bool concede_;
};

class ServiceOrderClosing : public ServiceDbTest
{
protected:
    void SetUp() override
    {
        ServiceDbTest::SetUp();
        // The clerk must not be a supervisor, because a supervisor is not held to the discount
        // limit and the refusals below would not happen.
        UsuarioSuper = QStringLiteral("N");
    }
    void TearDown() override
    {
        // The registry outlives the test, so a release dialog left in it would also answer in
        // later tests.
        FormRegistry::remover(QStringLiteral("TfrmLiberacao"));
        ServiceDbTest::TearDown();
    }
    // the order of company 1 with its total of 200, loaded as the order form leaves it
    void carregar(int numero, const char *situacao = "N", const char *percentual = "0")
    {
        ordem(1, numero, situacao, 10, "200");
        exec(QStringLiteral("UPDATE OS SET PERCENTUAL_DESCONTO = %1 WHERE NUMERO = %2").arg(QLatin1String(percentual)).arg(numero));
        // The dialog is later built without an order number and works on the order loaded in the
        // shared data module, so this has to come before TFECHAMENTO_OS is shown.
        ASSERT_TRUE(ModuloServico().AbrirOrdem(1, numero));
    }
    static void digitar(FormDriver &d, const char *controle, const char *valor)
    {
        d.focus(QString::fromLatin1(controle));
        // Selecting the old text first makes the typed value replace it instead of being added to
        // it.
        d.find<QLineEdit>(QString::fromLatin1(controle))->selectAll();
        d.type(QString::fromLatin1(valor));
    }
    Decimal valorNoBanco(int numero, const char *coluna)
    {
        return dbvalue::toDecimal(
            scalar(QStringLiteral("SELECT %1 FROM OS WHERE EMPRESA = 1 AND NUMERO = %2").arg(QLatin1String(coluna)).arg(numero)));
    }
    QString noBanco(int numero, const char *coluna)
    {
        return scalar(QStringLiteral("SELECT %1 FROM OS WHERE EMPRESA = 1 AND NUMERO = %2").arg(QLatin1String(coluna)).arg(numero))
            .toString();
    }
    void liberacao(bool concede)
    {
        // The flag is captured by value, because the registry calls this function later, when
        // liberacao() has already returned.
        FormRegistry::registrar(QStringLiteral("TfrmLiberacao"), [concede] { return new Liberacao(concede); });
    }
};

TEST_F(ServiceOrderClosing, DiscountWithinTheLimitSavesItsPercentage)
{
    // Order 60 has no percentage, so 20 on 200 is saved as 10. Order 61 already has 5 and keeps
    // it: its amount of 30 would be 15 percent, above the limit, but the percentage given goes
    // first.
    for (const auto &[numero, percentual, gravado] : {std::tuple{60, "0", "10"}, std::tuple{61, "5", "5"}}) {
        carregar(numero, "N", percentual);
        TFECHAMENTO_OS f;
        FormDriver::run(f, [&](FormDriver &d) {
            EXPECT_EQ(f.Caption(), QStringLiteral("FECHAMENTO DE ORDEM DE SERVIÇOS"));
            // F3 starts the editing and F5 saves. When a save goes through, the form leaves the
            // editing state, and that is how the tests tell it from a refusal.
            d.key(Qt::Key_F3);
            ASSERT_TRUE(f.editando());
            digitar(d, "dbTotalDesconto", numero == 60 ? "20" : "30");
            d.key(Qt::Key_F5);
            EXPECT_FALSE(f.editando());
        });
        EXPECT_EQ(valorNoBanco(numero, "PERCENTUAL_DESCONTO"), D(gravado)) << numero;
        EXPECT_EQ(noBanco(numero, "SITUACAO"), QStringLiteral("N"));
    }
}

TEST_F(ServiceOrderClosing, DiscountAboveTheLimitIsRefusedUntilASupervisorReleasesIt)
{
    carregar(62);
    liberacao(true);
    TFECHAMENTO_OS f;
    FormDriver::run(f, [&](FormDriver &d) {
        d.key(Qt::Key_F3);
        digitar(d, "dbTotalDesconto", "30");
        d.key(Qt::Key_F5);
        EXPECT_EQ(Dialogs::shownTexts().last(), QStringLiteral("DESCONTO NEGADO !!!"));
        EXPECT_TRUE(f.editando());
        // The refused save blocks the order in the dialog's data and shows the 15 percent worked
        // out from 30 on 200. Nothing has reached the database yet, as the discount read from it
        // below shows.
        EXPECT_EQ(f.Dados().FieldByName(QStringLiteral("SITUACAO")).AsString(), QStringLiteral("B"));
        EXPECT_EQ(f.Dados().FieldByName(QStringLiteral("PERCENTUAL_DESCONTO")).AsDecimal(), D("15"));
        EXPECT_EQ(valorNoBanco(62, "TOTAL_DESCONTO"), Decimal());

        // Esc while editing keeps the dialog open
        d.key(Qt::Key_Escape);
        EXPECT_EQ(Dialogs::shownTexts().last(), QStringLiteral("Atenção: Grave as Informações !"));
        EXPECT_TRUE(f.isVisible());

        // An empty handler is enough: the release is granted as the dialog is shown. It must be
        // set before F10, since the key does not return until the dialog has closed.
        FormDriver::onNextModal([](FormDriver &) {});
        d.key(Qt::Key_F10);
        EXPECT_EQ(f.Dados().FieldByName(QStringLiteral("SITUACAO")).AsString(), QStringLiteral("L"));
        EXPECT_EQ(UsuarioAtual, QStringLiteral("JOAO SILVA")); // the clerk stays signed in
        d.key(Qt::Key_F5);
        EXPECT_FALSE(f.editando());

        // the release covered that one save
        d.key(Qt::Key_F3);
        // 20 percent is above the limit again and is refused, although the order was released a
        // moment ago: the first save used the release up.
        digitar(d, "dbPercentual", "20");
        d.key(Qt::Key_F5);
        EXPECT_EQ(Dialogs::shownTexts().last(), QStringLiteral("DESCONTO NEGADO !!!"));
        // The answer is queued before F6, because the question about dropping the changes comes up
        // while the key is being handled.
        Dialogs::addAnswers({Dialogs::Yes});
        d.key(Qt::Key_F6);
    });
    // What stays is the one released save: state L, 15 percent and 30. The refused 20 percent left
    // no trace.
    EXPECT_EQ(noBanco(62, "SITUACAO"), QStringLiteral("L"));
    EXPECT_EQ(valorNoBanco(62, "PERCENTUAL_DESCONTO"), D("15"));
    EXPECT_EQ(valorNoBanco(62, "TOTAL_DESCONTO"), D("30"));
    // The save is recorded under the clerk's name, although CARLOS CHEFE granted the release.
    EXPECT_EQ(noBanco(62, "LANCTO_USUARIO"), QStringLiteral("JOAO SILVA"));
}

TEST_F(ServiceOrderClosing, EnterConvertsOnTheTotalAndF1TakesThePlanPicked)
{
    exec(QStringLiteral("INSERT INTO FORMAPGTO (FORMAPGTO, EMPRESA, TIPO, DESCRICAO, PARCELAS, INTERVALOS) "
                        "VALUES (2, 1, 'N', '30 DIAS', 1, '30')"));
    carregar(63);
    TFECHAMENTO_OS f;
    FormDriver::run(f, [&](FormDriver &d) {
        d.key(Qt::Key_F3);
        digitar(d, "dbPercentual", "10");
        d.key(Qt::Key_Return);
        // Enter in one field works out the other from the total of 200: 10 percent gives 20, and
        // below, an amount of 5 gives 2.5 percent.
        EXPECT_EQ(f.Dados().FieldByName(QStringLiteral("TOTAL_DESCONTO")).AsDecimal(), D("20"));
        digitar(d, "dbTotalDesconto", "5");
        d.key(Qt::Key_Return);
        EXPECT_EQ(f.Dados().FieldByName(QStringLiteral("PERCENTUAL_DESCONTO")).AsDecimal(), D("2.5"));
        // F1 in the plan takes the search's pick
        d.focus(QStringLiteral("dbFormaPagto"));
        // A search hands its pick back as text in RetornoPesquisa, so setting that variable is all
        // the handler has to do.
        FormDriver::onNextModal([](FormDriver &) { RetornoPesquisa = QStringLiteral("2"); });
        d.key(Qt::Key_F1);
        EXPECT_EQ(f.Dados().FieldByName(QStringLiteral("FORMAPGTO")).AsInteger(), 2);
        Dialogs::addAnswers({Dialogs::Yes});
        d.key(Qt::Key_F6);
    });
}

TEST_F(ServiceOrderClosing, InvoicedOrderIsNotReleasedAndKeepsWhatItsReceivableWasMadeFrom)
{
    carregar(64, "S");
    // The dialog would grant the release if it were opened, so the refusal below comes from the
    // order being invoiced.
    liberacao(true);
    TFECHAMENTO_OS f;
    FormDriver::run(f, [&](FormDriver &d) {
        d.key(Qt::Key_F10);
        EXPECT_EQ(Dialogs::shownTexts().last(), QStringLiteral("ESSA OS JÁ FOI FATURADA !!!"));
        EXPECT_FALSE(f.editando());
        for (const char *c : {"dbTotalEntrada", "dbPercentual", "dbTotalDesconto"})
            EXPECT_FALSE(f.controle(QString::fromLatin1(c))->isEnabled()) << c;
        d.key(Qt::Key_F3);
        // The field is disabled on screen, so the value is put straight into the data. The save
        // has to leave it out even so, while the exit seal typed next is still stored.
        f.Dados().FieldByName(QStringLiteral("TOTAL_DESCONTO")).setAsDecimal(D("50"));
        digitar(d, "dbLacreSaida", "LACRE9");
        d.key(Qt::Key_F5);
    });
    EXPECT_EQ(noBanco(64, "LACRE_SAIDA"), QStringLiteral("LACRE9"));
    EXPECT_EQ(valorNoBanco(64, "TOTAL_DESCONTO"), Decimal());
}

TEST_F(ServiceOrderClosing, AnOrderInvoicedElsewhereMeanwhileIsNotSavedOver)
{
    carregar(65);
    Connection outra;
    // The second connection uses the same parameters and so reaches the same database, as another
    // station would.
    outra.params() = db.params();
    outra.Open();
    TFECHAMENTO_OS f;
    FormDriver::run(f, [&](FormDriver &d) {
        d.key(Qt::Key_F3);
        digitar(d, "dbTotalDesconto", "10");
        // another station approves the order while this one types
        ::Query q(&outra);
        q.setSQL(QStringLiteral("UPDATE OS SET SITUACAO = 'S' WHERE EMPRESA = 1 AND NUMERO = 65"));
        q.ExecSQL();
        d.key(Qt::Key_F5);
        // The order changed under the dialog, so the save is refused and the form keeps editing.
        // The state S from the other station stays, and the discount of 10 is not written.
        EXPECT_TRUE(f.editando());
        Dialogs::addAnswers({Dialogs::Yes});
        d.key(Qt::Key_F6);
    });
    EXPECT_EQ(noBanco(65, "SITUACAO"), QStringLiteral("S"));
    EXPECT_EQ(valorNoBanco(65, "TOTAL_DESCONTO"), Decimal());
}

TEST_F(ServiceOrderClosing, OpensFromTheOrderFormOnItsOrderWithCalculatorsPreset)
{
    ordem(1, 66, "N", 10, "200");
    // The two parts of the total differ, 80 and 120, so a calculator opened with the wrong one of
    // them would show.
    exec(QStringLiteral("UPDATE OS SET TOTAL_PRODUTO = 80, TOTAL_SERVICO = 120 WHERE NUMERO = 66"));
    RegistrarFerramentas();
    TLCT_SERVICO f;
    FormDriver::run(f, [&](FormDriver &d) {
        d.find<QLineEdit>(QStringLiteral("dbNumero"))->setText(QStringLiteral("66"));
        d.focus(QStringLiteral("dbNumero"));
        d.key(Qt::Key_Return);
        // The quick menu is open once the order is loaded. An open popup menu takes the keys, so
        // it is hidden before the test goes on.
        f.MNURapido->hide();
        QString visor;
        // The handlers are set before the action is triggered, because a modal dialog keeps
        // trigger() from returning. The inner one waits for the calculator that is opened from
        // within the closing dialog.
        FormDriver::onNextModal([&](FormDriver &fe) {
            EXPECT_EQ(fe.form().objectName(), QStringLiteral("TFECHAMENTO_OS"));
            EXPECT_EQ(fe.find<QLineEdit>(QStringLiteral("dbTotalProdutos"))->text(), QStringLiteral("80"));
            FormDriver::onNextModal([&](FormDriver &c) {
                visor = static_cast<TCalculadora &>(c.form()).GetVisor();
                c.key(Qt::Key_Escape);
            });
            fe.click(QStringLiteral("CalculadoraTotalServicos"));
            fe.key(Qt::Key_F9);
        });
        f.findChild<QAction *>(QStringLiteral("CFechamento1"))->trigger();
        f.MNURapido->hide();
        // The calculator starts with the total of the services, and its display uses a decimal
        // comma, hence "120,".
        EXPECT_TRUE(visor.trimmed().startsWith(QStringLiteral("120,"))) << visor.toStdString();
    });
}

} // namespace
