// What the model, series and message registers and searches do beyond the
// common register pattern: the message codes (the first 1, a deleted last
// one reused), F1 and Esc in the message register, the text under the
// message search's grid, the model search's reload and the series
// search's "Cadastrar", Esc answering nothing, and each register opened
// from its main-menu entry or command.
#include "tests/support/register_db.h"

#include "invoicing/invoicing_registration.h"
#include "invoicing/models_forms.h"

#include "core/access/form_launcher.h"
#include "core/mainmenu/main_menu.h"
#include "core/ui/form_driver.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace {

class InvoiceRegisters : public RegisterDbTest
{
protected:
    void SetUp() override
    {
        RegisterDbTest::SetUp();
        // The searches and menu entries below open forms by name, so the names have to be
        // registered before a test body runs.
        RegistrarFormulariosFaturamento();
    }
    void TearDown() override
    {
        // Form instances are released while the base fixture is still standing, before its own
        // tear-down, so that none is carried into the next test.
        FormRegistry::liberarInstancias();
        RegisterDbTest::TearDown();
    }
    // Text of the latest dialog, or an empty string when none was shown, because last() may not be
    // called on an empty list.
    QString ultimoAviso() const { return Dialogs::shownTexts().isEmpty() ? QString() : Dialogs::shownTexts().last(); }
};

TEST_F(InvoiceRegisters, MessagesAreNumberedOnFromTheHighestAndAFreedLastCodeIsTakenAgain)
{
    TCADMENSAGENS f;
    FormDriver::run(f, [&](FormDriver &d) {
        EXPECT_EQ(f.Caption(), QStringLiteral("MANUTENÇÃO MENSAGENS FISCAIS"));
        EXPECT_EQ(f.acao(8), nullptr); // no listing
        // Two full rounds of insert, type and save on a table that starts without messages, which
        // gives the codes 1 and 2.
        for (const char *texto : {"Isento conforme art. 5", "Suspensao do IPI"}) {
            d.key(Qt::Key_F2);
            EXPECT_EQ(d.focusedName(), QStringLiteral("dbTexto"));
            d.type(QString::fromLatin1(texto));
            d.key(Qt::Key_Return); // a new line of the text, not the next field
            EXPECT_EQ(d.focusedName(), QStringLiteral("dbTexto"));
            d.key(Qt::Key_Escape); // the text keeps the cursor, the form stays
            ASSERT_TRUE(d.isOpen());
            d.key(Qt::Key_F5);
            // Back in Browse means F5 really saved; if it was refused, the last warning is printed
            // to tell why.
            ASSERT_EQ(f.Dados().State(), DataSetState::Browse) << ultimoAviso().toStdString();
        }
        EXPECT_EQ(d.find<QLineEdit>(QStringLiteral("dbCodigo"))->text(), QStringLiteral("2"));
        // The answer has to be queued before F4, since the deletion asks its question while the
        // key is still being handled.
        Dialogs::script({Dialogs::Yes});
        d.key(Qt::Key_F4);
        EXPECT_EQ(ultimoAviso(), QStringLiteral("Confirma a Exclusão?"));
        // With message 2 deleted the highest code left is 1, so the new record is numbered 1 + 1 =
        // 2 again.
        d.key(Qt::Key_F2);
        EXPECT_EQ(d.find<QLineEdit>(QStringLiteral("dbCodigo"))->text(), QStringLiteral("2"));
        d.type(QStringLiteral("Outra"));
        d.key(Qt::Key_F5);
        ASSERT_EQ(f.Dados().State(), DataSetState::Browse);
    });
    // Read from the table after the form has closed. The trailing line break is the Return pressed
    // in the memo; "Outra" was saved without one.
    EXPECT_EQ(scalar(QStringLiteral("SELECT TEXTO FROM MENSAGEM WHERE MENSAGEM = 1")).toString(),
              QStringLiteral("Isento conforme art. 5\n"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT TEXTO FROM MENSAGEM WHERE MENSAGEM = 2")).toString(), QStringLiteral("Outra"));
}

TEST_F(InvoiceRegisters, F1InTheMessageCodeShowsThePickWithItsTextAndEscPicksNothing)
{
    exec(QStringLiteral("INSERT INTO MENSAGEM (MENSAGEM, TEXTO) VALUES (1, 'PRIMEIRA')"));
    exec(QStringLiteral("INSERT INTO MENSAGEM (MENSAGEM, TEXTO) VALUES (2, 'SEGUNDA MENSAGEM')"));
    TCADMENSAGENS f;
    FormDriver::run(f, [&](FormDriver &d) {
        d.focus(QStringLiteral("dbCodigo"));
        // The steps for the search are queued before F1, because the key returns only when the
        // modal search has closed.
        FormDriver::onNextModal([&](FormDriver &s) {
            EXPECT_EQ(s.form().Caption(), QStringLiteral("PESQUISA MENSAGEM FISCAL"));
            s.focus(QStringLiteral("dbgPesquisa"));
            // The grid opens on the first message, so one step down lands on code 2 and the memo
            // must follow the cursor.
            s.key(Qt::Key_Down);
            EXPECT_EQ(s.find<QPlainTextEdit>(QStringLiteral("memTexto"))->toPlainText(), QStringLiteral("SEGUNDA MENSAGEM"));
            s.key(Qt::Key_Return);
        });
        d.key(Qt::Key_F1);
        EXPECT_EQ(d.find<QLineEdit>(QStringLiteral("dbCodigo"))->text(), QStringLiteral("2"));
        // The code field already holds 2 from the first pick; leaving the search with Esc must
        // neither clear nor change it.
        FormDriver::onNextModal([&](FormDriver &s) { s.key(Qt::Key_Escape); });
        d.focus(QStringLiteral("dbCodigo"));
        d.key(Qt::Key_F1);
        EXPECT_EQ(d.find<QLineEdit>(QStringLiteral("dbCodigo"))->text(), QStringLiteral("2"));
        // The shared search result must not keep the earlier pick, or a caller would take the Esc
        // for a choice.
        EXPECT_TRUE(RetornoPesquisa.isEmpty());
    });
}

TEST_F(InvoiceRegisters, ModelSearchPositionsByDescriptionAndReloadsSeriesSearchOpensTheRegister)
{
    exec(QStringLiteral("INSERT INTO MODELO (CODIGO, MODELO, DESCRICAO) VALUES (36, '55', 'NOTA FISCAL ELETRONICA')"));
    exec(QStringLiteral("INSERT INTO MODELO (CODIGO, MODELO, DESCRICAO) VALUES (1, '01', 'NOTA FISCAL MODELO 1')"));
    exec(QStringLiteral("INSERT INTO MODELO (CODIGO, MODELO, DESCRICAO) VALUES (40, '65', 'CUPOM ELETRONICO')"));
    FormDriver::onNextModal([&](FormDriver &s) {
        // A cast to a reference throws if the form is not a PesquisaBase, so a wrong form cannot
        // slip through as a null pointer.
        auto &p = dynamic_cast<PesquisaBase &>(s.form());
        EXPECT_EQ(p.PESQUISA.RecordCount(), 3);
        EXPECT_EQ(s.find<QLabel>(QStringLiteral("SB_Panel0"))->text(), QStringLiteral("3 Registro(s) "));
        // The last letter decides: "nota fiscal" fits codes 1 and 36, and the final "e" leaves
        // only 36. The text is typed in lower case against upper-case descriptions.
        s.type(QStringLiteral("txtPesquisa"), QStringLiteral("nota fiscal e"));
        EXPECT_EQ(p.PESQUISA.FieldByName(QStringLiteral("CODIGO")).AsInteger(), 36);
        // The row is inserted while the search is open. F5 has to bring it in, 3 becoming 4,
        // without losing the position on code 36.
        exec(QStringLiteral("INSERT INTO MODELO (CODIGO, MODELO, DESCRICAO) VALUES (2, '02', 'NOTA AVULSA')"));
        s.key(Qt::Key_F5); // the whole list again, still on the text typed
        EXPECT_EQ(p.PESQUISA.RecordCount(), 4);
        EXPECT_EQ(p.PESQUISA.FieldByName(QStringLiteral("CODIGO")).AsInteger(), 36);
        s.key(Qt::Key_Return);
    });
    EXPECT_EQ(AbrirPesquisa(QStringLiteral("TPESQUISA_MODELO")), QStringLiteral("36"));

    FormDriver::onNextModal([&](FormDriver &s) {
        // Queued from inside the search's own steps, because the register opens on top of the
        // search while that one is still running.
        FormDriver::onNextModal([&](FormDriver &c) { EXPECT_EQ(c.form().objectName(), QStringLiteral("TCADSERIE")); });
        s.click(QStringLiteral("cmdCadastro"));
        // Zero pending shows the register did open. Otherwise its steps would not have run and the
        // check of its name would have been skipped in silence.
        EXPECT_EQ(FormDriver::pendingModals(), 0);
        s.key(Qt::Key_Escape);
    });
    EXPECT_TRUE(AbrirPesquisa(QStringLiteral("TPESQUISA_SERIE")).isEmpty());
}

TEST_F(InvoiceRegisters, EachRegisterOpensFromItsMenuEntryOrCommand)
{
    const struct {
        const char *entrada, *classe, *titulo;
        bool comando;
    } casos[] = {{"MNUMensagensFiscais", "TCADMENSAGENS", "MANUTENÇÃO MENSAGENS FISCAIS", false},
                 {"MNUCadastroModelo", "TCADMODELO", "MANUTENÇÃO DE MODELOS", false},
                 {"MNUCadastroSeries", "TCADSERIE", "MANUTENÇÃO SÉRIE", false}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.entrada);
        // Stays empty when no form opens, so the caption comparison fails as well as the return
        // value.
        QString visto;
        FormDriver::onNextModal([&](FormDriver &d) { visto = d.form().Caption(); });
        const QString entrada = QString::fromLatin1(c.entrada);
        EXPECT_TRUE(c.comando ? ExecutarComandoMenu(entrada) : ExecutarItemMenu(entrada));
        // The titles carry accents and are read as UTF-8; the entry names are plain ASCII, for
        // which Latin-1 is enough.
        EXPECT_EQ(visto, QString::fromUtf8(c.titulo));
    }
}

} // namespace
