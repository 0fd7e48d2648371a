// The rights list and the rights editor on the real database.
#include "access_fixture.h"

#include "core/access/form_launcher.h"
#include "core/access/permission_forms.h"
#include "core/access/user_forms.h"
#include "core/report/report_output.h"
#include "core/ui/db_controls.h"
#include "core/ui/db_grid.h"
#include "core/ui/form_driver.h"

#include <QLabel>
#include <QLineEdit>

namespace {

// Drives the rights list and the rights editor with keys and checks the result on three sides: the
// form's dataset, the texts shown to the user and the table itself. SetUp seeds three menu items
// and four rights rows, and the counts in the tests rest on exactly those. A form runs inside the
// callback given to FormDriver::run. What happens in a form opened from it goes into an
// onNextModal callback, which has to be queued before the key that opens the form. The editor
// works on the shared DMUsuario->ACESSO, the list on its own ACESSO.
class PermissionForms : public AccessTest
{
protected:
    void SetUp() override
    {
        AccessTest::SetUp();
        RegistrarFormulariosPermissao();
        RegistrarFormulariosUsuario();
        // Clears the table first, so that items 1 to 3 are the only menu entries the lists and the
        // report can show.
        exec(QStringLiteral("DELETE FROM MENU"));
        exec(QStringLiteral("INSERT INTO MENU (ITEM, MENU, DESCRICAO) VALUES (1, 'MNUCLIENTES', 'CLIENTES')"));
        exec(QStringLiteral("INSERT INTO MENU (ITEM, MENU, DESCRICAO) VALUES (2, 'MNUCIDADES', 'CIDADES')"));
        exec(QStringLiteral("INSERT INTO MENU (ITEM, MENU, DESCRICAO) VALUES (3, 'MNUBANCOS', 'BANCOS')"));
        //       user, item, habilitar, incluir, alterar, deletar
        acesso(1, 1, "S", "S", "N", "S");
        acesso(1, 2, "S", "N", "S", "N");
        // The only row of user 1 with HABILITAR at N: the list still shows it, the printed report
        // leaves it out.
        acesso(1, 3, "N", "S", "S", "S");
        // A row of another user, which shows that the list keeps to one user and that a delete
        // leaves the others alone.
        acesso(2, 1, "S", "S", "S", "S");
    }
    void TearDown() override
    {
        // The form instances go while the fixture is still up, before the base class tears it
        // down.
        FormRegistry::liberarInstancias();
        AccessTest::TearDown();
    }
    void acesso(int usuario, int item, const char *h, const char *i, const char *a, const char *d)
    {
        Query q(&dm.CONEXAO);
        // SUPER is fixed at N, so an S found there later can only have come from the editor.
        q.setSQL(QStringLiteral("INSERT INTO USUARIO_ACESSO (USUARIO, ITEM, HABILITAR, INCLUIR, ALTERAR, DELETAR, SUPER) "
                                "VALUES (:U, :I, :H, :INC, :A, :D, 'N')"));
        q.setParam(QStringLiteral("U"), usuario);
        q.setParam(QStringLiteral("I"), item);
        q.setParam(QStringLiteral("H"), QString::fromLatin1(h));
        q.setParam(QStringLiteral("INC"), QString::fromLatin1(i));
        q.setParam(QStringLiteral("A"), QString::fromLatin1(a));
        q.setParam(QStringLiteral("D"), QString::fromLatin1(d));
        q.ExecSQL();
    }
    QString coluna(const char *col, int item)
    {
        // A column name cannot be a bound parameter, so it is put into the text; callers pass
        // literals only. The user is fixed at 1.
        return dbvalue::toString(scalar(QStringLiteral("SELECT %1 FROM USUARIO_ACESSO WHERE USUARIO = 1 AND ITEM = %2")
                                            .arg(QString::fromLatin1(col))
                                            .arg(item)));
    }
    // the grid as the user reads it, one "Acessar|Menu|Incluir|Alterar|Excluir" per row
    static QStringList linhas(DBGrid *g)
    {
        // Reads through the model, so the cells hold the displayed words and not the stored
        // letters: item 1 with S, S, N, S comes out as "SIM|CLIENTES|SIM|NÃO|SIM".
        QStringList r;
        const QAbstractItemModel *m = g->model();
        for (int row = 0; row < m->rowCount(); ++row) {
            QStringList cells;
            for (int c = 0; c < m->columnCount(); ++c)
                cells << m->data(m->index(row, c)).toString();
            r << cells.join(QLatin1Char('|'));
        }
        return r;
    }
    // TPERMISSAO showing user 1, the cursor on item `item`
    static void mostrarMaria(FormDriver &d, TPERMISSAO &f, int item)
    {
        d.type(QStringLiteral("txtUsuario"), QStringLiteral("1"));
        // Return looks the user up and fills the list. It has to come before Locate, because the
        // list is empty until then.
        d.key(Qt::Key_Return);
        // ASSERT_TRUE returns from the function it stands in, so this helper must stay void, and a
        // failure here ends the helper, not the calling test.
        ASSERT_TRUE(f.ACESSO.Locate(QStringLiteral("ITEM"), {item}));
        // With the focus on the grid, the caller's next Return opens the editor on the located
        // row.
        d.focus(QStringLiteral("dbgAcesso"));
    }
};

} // namespace

TEST_F(PermissionForms, ListShowsTheUserTypedOrPickedAndFilters)
{
    TPERMISSAO f;
    FormDriver::run(f, [&](FormDriver &d) {
        EXPECT_EQ(f.Caption(), QStringLiteral("MANUTENÇÃO DE PERMISSÕES DE USUÁRIOS"));
        // The dataset is open but empty before a user is chosen.
        EXPECT_TRUE(f.ACESSO.Active());
        EXPECT_TRUE(f.ACESSO.IsEmpty());
        const QAbstractItemModel *m = f.dbgAcesso->model();
        QStringList titulos;
        for (int c = 0; c < m->columnCount(); ++c)
            titulos << m->headerData(c, Qt::Horizontal).toString();
        // The same column order in which linhas joins its cells.
        EXPECT_EQ(titulos, (QStringList{"Acessar", "Menu", "Incluir", "Alterar", "Excluir"}));

        d.type(QStringLiteral("txtUsuario"), QStringLiteral("1"));
        d.key(Qt::Key_Return);
        EXPECT_EQ(f.pnlNome->text(), QStringLiteral("MARIA"));
        // The rows come in the order of the description, not of the item number: BANCOS is item 3
        // and stands first, CLIENTES is item 1 and stands last.
        EXPECT_EQ(linhas(f.dbgAcesso), (QStringList{QStringLiteral("NÃO|BANCOS|SIM|SIM|SIM"),
                                                    QStringLiteral("SIM|CIDADES|NÃO|SIM|NÃO"),
                                                    QStringLiteral("SIM|CLIENTES|SIM|NÃO|SIM")}));
        EXPECT_EQ(d.focusedName(), QStringLiteral("txtOpcao"));
        d.focus(QStringLiteral("dbgAcesso"));
        d.key(Qt::Key_Escape); // back to the user, the form stays
        EXPECT_EQ(d.focusedName(), QStringLiteral("txtUsuario"));
        ASSERT_TRUE(d.isOpen());

        // typing locates, F5 filters by the prefix
        d.type(QStringLiteral("txtOpcao"), QStringLiteral("cli"));
        // The field turns the typed letters into capitals, and the cursor of the list follows them
        // to CLIENTES without F5.
        EXPECT_EQ(f.txtOpcao->text(), QStringLiteral("CLI"));
        EXPECT_EQ(f.ACESSO.FieldByName(QStringLiteral("MENU")).AsString(), QStringLiteral("CLIENTES"));
        f.txtOpcao->setText(QStringLiteral("C"));
        d.key(Qt::Key_F5);
        // The prefix C keeps CIDADES and CLIENTES and drops BANCOS.
        EXPECT_EQ(linhas(f.dbgAcesso), (QStringList{QStringLiteral("SIM|CIDADES|NÃO|SIM|NÃO"),
                                                    QStringLiteral("SIM|CLIENTES|SIM|NÃO|SIM")}));

        // an unknown code: the warning, nothing of MARIA left, the focus kept
        f.txtUsuario->setText(QStringLiteral("99"));
        d.focus(QStringLiteral("txtUsuario"));
        d.key(Qt::Key_Return);
        EXPECT_EQ(Dialogs::shownTexts(), QStringList{QStringLiteral("Atenção: Usuário não localizado !!!")});
        EXPECT_TRUE(f.pnlNome->text().isEmpty());
        EXPECT_TRUE(f.ACESSO.IsEmpty());
        EXPECT_EQ(d.focusedName(), QStringLiteral("txtUsuario"));

        // F1: the user search; its pick is looked up
        FormDriver::onNextModal([](FormDriver &s) {
            // JO leaves JOAO, and Return in the grid takes him as the pick.
            s.type(QStringLiteral("txtPesquisa"), QStringLiteral("JO"));
            s.key(Qt::Key_F5);
            s.key(QStringLiteral("dbgPesquisa"), Qt::Key_Return);
        });
        d.key(Qt::Key_F1);
        // Lets pending events run before the result of the pick is checked.
        d.processEvents();
        EXPECT_EQ(f.txtUsuario->text(), QStringLiteral("2"));
        EXPECT_EQ(f.pnlNome->text(), QStringLiteral("JOAO"));
        // The one text is still the warning for code 99. Had leaving the field looked 99 up again,
        // there would be two.
        EXPECT_EQ(Dialogs::shownTexts().size(), 1); // looked up once, with the pick
        EXPECT_EQ(d.focusedName(), QStringLiteral("txtOpcao"));
        EXPECT_EQ(linhas(f.dbgAcesso), QStringList{QStringLiteral("SIM|CLIENTES|SIM|SIM|SIM")});
    });
}

TEST_F(PermissionForms, EditorStoresTheFirstLetterAndDeletesOnConfirmation)
{
    TPERMISSAO f;
    FormDriver::run(f, [&](FormDriver &d) {
        mostrarMaria(d, f, 2);
        // This callback runs inside the d.key(Return) below, so its checks come before the ones
        // that follow that key.
        FormDriver::onNextModal([](FormDriver &e) {
            auto &ed = dynamic_cast<TEditarPermissao &>(e.form());
            EXPECT_EQ(ed.Caption(), QStringLiteral("PERMISSÕES"));
            EXPECT_EQ(ed.dbDescricao->text(), QStringLiteral("CIDADES"));
            EXPECT_EQ(ed.dbIncluir->currentText(), QStringLiteral("NÃO"));
            // Saving (5) is off until F3 starts an edit; during the edit it is on and leaving (9)
            // is off.
            EXPECT_FALSE(ed.acao(5)->isEnabled());
            e.key(Qt::Key_F3);
            EXPECT_TRUE(ed.acao(5)->isEnabled());
            EXPECT_FALSE(ed.acao(9)->isEnabled());
            // Item 2 starts as S, N, S, N. Three fields are typed over and ALTERAR is left alone,
            // so it must still be S afterwards.
            e.type(QStringLiteral("dbHabilitar"), QStringLiteral("N"));
            e.type(QStringLiteral("dbIncluir"), QStringLiteral("S"));
            e.type(QStringLiteral("dbSuper"), QStringLiteral("S"));
            e.key(Qt::Key_F5);
            // Saving brings the dataset back to Browse, and only then does Escape close the
            // editor; while editing it would be refused.
            EXPECT_EQ(DMUsuario->ACESSO.State(), DataSetState::Browse);
            e.key(Qt::Key_Escape);
            EXPECT_FALSE(e.isOpen());
        });
        d.key(Qt::Key_Return);
        EXPECT_FALSE(DMUsuario->ACESSO.Active()); // closed with the editor
        // Read from the table and not from the form: HABILITAR went from S to N, INCLUIR and SUPER
        // from N to S.
        EXPECT_EQ(coluna("HABILITAR", 2), QStringLiteral("N"));
        EXPECT_EQ(coluna("INCLUIR", 2), QStringLiteral("S"));
        EXPECT_EQ(coluna("ALTERAR", 2), QStringLiteral("S"));
        EXPECT_EQ(coluna("SUPER", 2), QStringLiteral("S"));
        // the list read again, on the same row
        EXPECT_EQ(f.ACESSO.FieldByName(QStringLiteral("ITEM")).AsInteger(), 2);
        // The list has its own columns with the words, so the stored N reads NÃO and the stored S
        // reads SIM.
        EXPECT_EQ(f.ACESSO.FieldByName(QStringLiteral("HABILITAR_MENU")).AsString(), QStringLiteral("NÃO"));
        EXPECT_EQ(f.ACESSO.FieldByName(QStringLiteral("BOTAO_INCLUIR")).AsString(), QStringLiteral("SIM"));

        // delete: "No" keeps the row, "Yes" removes it
        Dialogs::addAnswers({Dialogs::No, Dialogs::Yes});
        FormDriver::onNextModal([](FormDriver &e) {
            e.key(Qt::Key_F4);
            // The editor's dataset holds just the row being edited: one record after the first F4
            // is answered No, none after the second is answered Yes.
            EXPECT_EQ(DMUsuario->ACESSO.RecordCount(), 1);
            e.key(Qt::Key_F4);
            EXPECT_TRUE(DMUsuario->ACESSO.IsEmpty());
            // With no row left there is nothing to alter, so that action goes off.
            EXPECT_FALSE(dynamic_cast<TEditarPermissao &>(e.form()).acao(3)->isEnabled());
        });
        d.key(Qt::Key_Return);
        EXPECT_EQ(Dialogs::shownTexts(), (QStringList{QStringLiteral("Confirma a Exclusão?"), QStringLiteral("Confirma a Exclusão?")}));
        // The list was read again after the editor: of three rows, BANCOS and CLIENTES remain.
        EXPECT_EQ(f.ACESSO.RecordCount(), 2);
    });
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM USUARIO_ACESSO WHERE USUARIO = 1 AND ITEM = 2")), 0);
    // Four rows were seeded and one deleted; the row of user 2 is among the three left.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM USUARIO_ACESSO")), 3);
}

TEST_F(PermissionForms, BothFormsRefuseToCloseWhileEditing)
{
    const QString aviso = QStringLiteral("Atenção: Grave as Informações !");
    TPERMISSAO f;
    FormDriver::run(f, [&](FormDriver &d) {
        mostrarMaria(d, f, 1);
        // The callback captures aviso by reference, which holds because it runs within the Return
        // key below, while the test's locals are alive.
        FormDriver::onNextModal([&](FormDriver &e) {
            e.key(Qt::Key_F3);
            e.key(Qt::Key_Escape);
            EXPECT_TRUE(e.isOpen());
            EXPECT_EQ(Dialogs::shownTexts(), QStringList{aviso});
            // Yes answers the question F6 asks before it drops the edit. Back in Browse, F9 may
            // close the editor.
            Dialogs::addAnswers({Dialogs::Yes});
            e.key(Qt::Key_F6);
            EXPECT_EQ(DMUsuario->ACESSO.State(), DataSetState::Browse);
            e.key(Qt::Key_F9);
            EXPECT_FALSE(e.isOpen());
        });
        d.key(Qt::Key_Return);

        // Starts the answers and the record of shown texts afresh: the warning and the question
        // already shown in the editor are not in the list compared below.
        Dialogs::script({Dialogs::No});
        d.key(Qt::Key_F3);
        EXPECT_EQ(f.ACESSO.State(), DataSetState::Edit);
        d.key(Qt::Key_F9); // exit is off while editing
        // Closing the window is what brings the warning. F9 before it adds no text, so the warning
        // appears just once.
        d.closeWindow();
        EXPECT_TRUE(d.isOpen());
        // Answered No, so the edit goes on and F5 still has something to save.
        d.key(Qt::Key_F6);
        EXPECT_EQ(f.ACESSO.State(), DataSetState::Edit);
        EXPECT_EQ(Dialogs::shownTexts(), (QStringList{aviso, QStringLiteral("Deseja Cancelar?")}));
        d.key(Qt::Key_F5); // saves the joined row back to its own table
        EXPECT_EQ(f.ACESSO.State(), DataSetState::Browse);
        // No change is left waiting in the dataset after the save.
        EXPECT_EQ(f.ACESSO.ChangeCount(), 0);
    });
    // Still the seeded letter: neither the cancelled edit in the editor nor the save from the list
    // altered it, and the displayed word NÃO did not get into the column.
    EXPECT_EQ(coluna("ALTERAR", 1), QStringLiteral("N"));
}

TEST_F(PermissionForms, F8PrintsTheItemsTheUserMayOpen)
{
    // The report prints this global at the start of its heading, so it is set before F8.
    EmpresaFantasia = QStringLiteral("ALFA");
    // The mode is global to all reports, so it is put back to Interativo once the form has run.
    ReportOutput::setModo(ReportOutput::Modo::Suprimido);
    TPERMISSAO f;
    FormDriver::run(f, [&](FormDriver &d) {
        d.type(QStringLiteral("txtUsuario"), QStringLiteral("1"));
        d.key(Qt::Key_Return);
        d.key(Qt::Key_F8);
    });
    ReportOutput::setModo(ReportOutput::Modo::Interativo);
    // The document belongs to f.RELATORIO, and the reference stays good because f outlives the
    // run.
    const ReportDocument &doc = f.RELATORIO.Documento();
    EXPECT_EQ(doc.settings.OpcoesPreview.PreviewZoom, 159);
    ASSERT_EQ(doc.pageCount(), 1);
    const ReportPage &p = doc.pages[0];
    EXPECT_TRUE(p.text(2).startsWith(QStringLiteral("ALFA")));
    EXPECT_TRUE(p.text(4).startsWith(QStringLiteral("Usuario: MARIA")));
    EXPECT_TRUE(p.text(8).startsWith(QStringLiteral("CIDADES")));
    EXPECT_TRUE(p.text(9).startsWith(QStringLiteral("CLIENTES")));
    // User 1 has three rows, but BANCOS has HABILITAR at N and is not counted, which leaves 2.
    EXPECT_EQ(p.text(11), QStringLiteral("TOTAL DE REGISTROS : 2"));
}
