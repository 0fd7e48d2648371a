// The collector and segment registers and searches beyond the common
// register pattern: one collector sequence over the companies, the search
// action available while typing, no edit started by typing into a record on
// show, the typed-text collector search, the segment search that only
// locates, and the segment code that loads but never renumbers.
#include "tests/registers/register_fixture.h"

#include "customers/collector_forms.h"
#include "customers/segment_forms.h"

#include "core/ui/actions.h"

namespace {

// Shared ground for the register and search tests of collectors and segments. The helpers put rows
// straight into the tables, so a test starts from known codes without going through the forms it
// is checking.
class CustomerRegisters : public RegisterFormsTest
{
protected:
    // The company is fixed at 1. A test that needs a collector of another company has to write its
    // own INSERT, as the sequence test does.
    void cobrador(int codigo, const QString &nome)
    {
        inserir("INSERT INTO COBRADOR (EMPRESA, COBRADOR, NOME) VALUES (1, :C, :N)", codigo, nome);
    }
    void segmento(int codigo, const QString &nome)
    {
        inserir("INSERT INTO CLIENTE_SEGMENTO (SEGMENTO, DESCRICAO) VALUES (:C, :N)", codigo, nome);
    }
    // Reads the field on the search's current row, so it tells where a locate has landed, not
    // merely that a matching row exists.
    QString codigoAtual(PesquisaBase &s, const char *campo)
    {
        return s.PESQUISA.FieldByName(QString::fromLatin1(campo)).AsString();
    }
};

TEST_F(CustomerRegisters, CollectorsOfEveryCompanyTakeOneSequenceAndKeepTheirCreator)
{
    // Code 1 is taken in company 2 before anything is typed. If codes were counted per company,
    // company 1 would start again at 1; with one sequence it gets 2, and company 2 then gets 3.
    exec(QStringLiteral("INSERT INTO COBRADOR (EMPRESA, COBRADOR, NOME) VALUES (2, 1, 'BETO')"));
    for (int empresa : {1, 2}) {
        // The company is set before the form is created, so the form works for it from the start.
        EmpresaAtual = empresa;
        TCADCOBRADOR f;
        FormDriver::run(f, [&](FormDriver &d) {
            // F2 starts a new collector and F5 saves it; the state returning to Browse is what
            // shows that the save went through.
            d.key(Qt::Key_F2);
            // the search stays available while typing; the listing does not
            EXPECT_TRUE(f.acao(7)->isEnabled());
            EXPECT_FALSE(f.acao(8)->isEnabled());
            d.type(QStringLiteral("ana"));
            d.key(Qt::Key_F5);
            ASSERT_EQ(f.Dados().State(), DataSetState::Browse);
            // typing into the record on show starts no edit
            d.type(QStringLiteral("dbNome"), QStringLiteral("X"));
            EXPECT_EQ(f.Dados().State(), DataSetState::Browse);
            EXPECT_EQ(texto(d, QStringLiteral("dbNome")), QStringLiteral("ANA"));
        });
    }
    // The codes 2 and 3 belong to the companies that were current when each was saved, so the
    // shared sequence does not mix up the owners.
    EXPECT_EQ(scalar(QStringLiteral("SELECT EMPRESA FROM COBRADOR WHERE COBRADOR = 2")).toInt(), 1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT EMPRESA FROM COBRADOR WHERE COBRADOR = 3")).toInt(), 2);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM COBRADOR WHERE NOME = 'ANA'")).toInt(), 2);
}

TEST_F(CustomerRegisters, CollectorSearchCollectsTheTypedTextBetweenBracketsAndFiltersOnF5)
{
    cobrador(1, QStringLiteral("ANA"));
    cobrador(2, QStringLiteral("ANTONIO"));
    cobrador(3, QStringLiteral("BETO"));
    TPESQUISA_COBRADOR s;
    FormDriver::run(s, [&](FormDriver &d) {
        EXPECT_EQ(s.Caption(), QStringLiteral("COBRADOR"));
        // "DIGITE O NOME [<text>] [F5]", left to right
        int x = -1;
        // Each label has to stand further right than the one before it. Starting from -1 lets the
        // first one stand at 0.
        for (const char *nome : {"lblDigite", "lblAbre", "lblPesquisa", "lblFecha", "lblF5"}) {
            QLabel *l = d.find<QLabel>(QString::fromLatin1(nome));
            EXPECT_GT(l->x(), x) << nome;
            x = l->x();
        }
        EXPECT_EQ(d.find<QLabel>(QStringLiteral("lblDigite"))->text(), QStringLiteral("DIGITE O NOME"));
        EXPECT_EQ(s.PESQUISA.RecordCount(), 3);
        // The text is typed without naming a control and still lands in the label between the
        // brackets, in capitals.
        d.type(QStringLiteral("an"));
        EXPECT_EQ(s.lblPesquisa->text(), QStringLiteral("AN"));
        d.key(Qt::Key_F5);
        // The filter leaves ANA and ANTONIO, which begin with AN, and drops BETO. Until F5 the
        // letters change no row count.
        EXPECT_EQ(s.PESQUISA.RecordCount(), 2);
        EXPECT_EQ(contagem(d), QStringLiteral("2 REGISTRO(S) "));
        // One more letter, with no second F5, has the search on ANTONIO, so Enter answers code 2.
        d.type(QStringLiteral("t"));
        EXPECT_EQ(codigoAtual(s, "COBRADOR"), QStringLiteral("2"));
        d.key(Qt::Key_Return);
    });
    EXPECT_EQ(RetornoPesquisa, QStringLiteral("2"));

    // Shows that Escape clears the answer: RetornoPesquisa still holds "2" from the search before
    // and has to end up empty, or a caller would take a cancelled search for a choice.
    TPESQUISA_COBRADOR esc;
    FormDriver::run(esc, [&](FormDriver &d) {
        EXPECT_TRUE(esc.lblPesquisa->text().isEmpty()); // emptied on every show
        d.key(Qt::Key_Escape);
    });
    EXPECT_EQ(RetornoPesquisa, QString());
}

TEST_F(CustomerRegisters, SegmentSearchReloadsEverySegmentAndOnlyLocatesTheTypedText)
{
    segmento(1, QStringLiteral("INDUSTRIA"));
    segmento(2, QStringLiteral("COMERCIO"));
    segmento(3, QStringLiteral("CONSTRUCAO"));
    segmento(4, QStringLiteral("SERVICOS"));
    // A left-over answer is planted to show that opening the search clears it, before any key is
    // pressed.
    RetornoPesquisa = QStringLiteral("9");
    TPESQUISA_SEGMENTO s;
    FormDriver::run(s, [&](FormDriver &d) {
        EXPECT_TRUE(RetornoPesquisa.isEmpty());
        EXPECT_EQ(contagem(d), QStringLiteral("4 Registro(s) "));
        d.type(QStringLiteral("txtPesquisa"), QStringLiteral("cons"));
        d.key(Qt::Key_F5);
        // All four rows stay after F5 and only the position changes, to CONSTRUCAO. The collector
        // search, in contrast, drops the rows that do not match.
        EXPECT_EQ(s.PESQUISA.RecordCount(), 4);
        EXPECT_EQ(codigoAtual(s, "SEGMENTO"), QStringLiteral("3"));
        EXPECT_EQ(contagem(d), QStringLiteral("4 REGISTRO(S) "));
        // Enter in the text reloads and moves to the grid; Enter there picks
        d.key(Qt::Key_Return);
        ASSERT_TRUE(d.isOpen());
        EXPECT_EQ(d.focusedName(), QStringLiteral("dbgPesquisa"));
        EXPECT_EQ(s.PESQUISA.RecordCount(), 4);
        // In order of description the rows run COMERCIO, CONSTRUCAO, INDUSTRIA, SERVICOS, so one
        // step down from the first row picks code 3.
        d.key(Qt::Key_Down);
        d.key(Qt::Key_Return);
    });
    EXPECT_EQ(RetornoPesquisa, QStringLiteral("3"));
}

TEST_F(CustomerRegisters, EmptySegmentSearchAnswersNothingSelectedAndRegistersFromCadastrar)
{
    TPESQUISA_SEGMENTO s;
    FormDriver::run(s, [&](FormDriver &d) {
        // The focus goes to the grid first, because Enter in the text box reloads instead of
        // choosing.
        d.focus(QStringLiteral("dbgPesquisa"));
        d.key(Qt::Key_Return);
        EXPECT_TRUE(d.isOpen());
        // A fatal check, since last() on an empty list of dialogs would be undefined behaviour.
        ASSERT_FALSE(Dialogs::shown().isEmpty());
        EXPECT_EQ(Dialogs::shown().last().kind, Dialogs::Kind::Information);
        EXPECT_EQ(Dialogs::shown().last().text, QStringLiteral("Nenhum registro selecionado !"));
        bool abriu = false;
        // The handler has to be registered before the click: the click opens the register as a
        // modal form and does not return until that form is closed.
        FormDriver::onNextModal([&](FormDriver &r) { abriu = r.form().objectName() == QLatin1String("TCADCliente_SEGMENTO"); });
        d.click(QStringLiteral("cmdCadastro"));
        EXPECT_TRUE(abriu);
        d.key(Qt::Key_Escape);
    });
    EXPECT_EQ(RetornoPesquisa, QString());
}

TEST_F(CustomerRegisters, SegmentCodeTypedWhileAlteringLoadsThatSegmentAndNeverRenumbers)
{
    segmento(1, QStringLiteral("INDUSTRIA"));
    segmento(2, QStringLiteral("COMERCIO"));
    TCADCliente_SEGMENTO f;
    FormDriver::run(f, [&](FormDriver &d) {
        f.Carregar(1);
        // Replaces the code by removing its last character and typing the new one. This is enough
        // for one-digit codes; a code such as 12 would keep its 1.
        auto trocarCodigo = [&](const char *codigo) {
            d.focus(QStringLiteral("dbCodigo"));
            d.key(Qt::Key_End);
            d.key(Qt::Key_Backspace);
            d.type(QString::fromLatin1(codigo));
        };
        // Typing an existing code while altering segment 1 and pressing Enter loads segment 2 and
        // leaves the edit, so nothing is written to either.
        d.key(Qt::Key_F3);
        trocarCodigo("2");
        d.key(Qt::Key_Return);
        EXPECT_EQ(f.Dados().State(), DataSetState::Browse);
        EXPECT_EQ(texto(d, QStringLiteral("dbDescricao")), QStringLiteral("COMERCIO"));

        // Code 5 belongs to no segment, so there is nothing to load and F5 would mean a
        // renumbering. It is refused, and the form stays in the edit.
        d.key(Qt::Key_F3);
        trocarCodigo("5");
        d.key(Qt::Key_F5);
        EXPECT_EQ(f.Dados().State(), DataSetState::Edit);
        EXPECT_EQ(Dialogs::shownTexts().last(), QStringLiteral("O código do segmento não pode ser alterado !"));
        // leaving while altering is refused with the register's warning
        d.key(Qt::Key_Escape);
        EXPECT_TRUE(d.isOpen());
        EXPECT_EQ(Dialogs::shownTexts().last(), QStringLiteral("Grave as informações antes de sair !"));
        // The answer is queued before the key that leads to the question, since the dialog takes
        // its answer from the script.
        Dialogs::script({Dialogs::Yes});
        d.key(Qt::Key_F6);
    });
    // The table is checked as well as the messages: no row under the new code, and segment 2 with
    // its own description after both attempts.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM CLIENTE_SEGMENTO WHERE SEGMENTO = 5")).toInt(), 0);
    EXPECT_EQ(scalar(QStringLiteral("SELECT DESCRICAO FROM CLIENTE_SEGMENTO WHERE SEGMENTO = 2")).toString(),
              QStringLiteral("COMERCIO"));
}

} // namespace
