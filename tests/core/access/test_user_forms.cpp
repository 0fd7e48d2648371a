// The user register and the user search on the real database.
#include "access_fixture.h"

#include "core/access/form_launcher.h"
#include "core/access/user_forms.h"
#include "core/ui/form_driver.h"

#include <QLineEdit>
#include <QTabWidget>

// Exercises the user register and the user search through their forms, then reads the USUARIO and
// USUARIO_ACESSO tables to see what was really stored. A new user is typed in after F2 and saved
// with F5; the first free number is 5, which the SQL checks rely on. Answers for the dialogs are
// scripted before each run and the texts compared after it. Later steps build on the record saved
// earlier in the same test, so their order matters.
TEST_F(AccessTest, RegisterStoresOnlyAHashAndDeleteTakesTheRightsRows)
{
    EmpresaAtual = 1;
    // The register writes this name into the record it saves, where it is found again as "Maria".
    UsuarioAtual = QStringLiteral("MARIA");
    TCADUSUARIO f;
    Dialogs::script({});
    FormDriver::run(f, [&](FormDriver &d) {
        d.key(Qt::Key_F2);
        // Stored as CARLA: the blanks are cut and the letters made capital.
        d.type(QStringLiteral("dbNome"), QStringLiteral("  carla "));
        d.type(QStringLiteral("txtSenha"), QStringLiteral("nova7"));
        EXPECT_EQ(f.Dados().State(), DataSetState::Insert);
        d.key(Qt::Key_F5);
        EXPECT_EQ(f.Dados().State(), DataSetState::Browse);
    });
    EXPECT_EQ(Dialogs::shownTexts(), QStringList());
    Dialogs::reset();
    const QString senha = dbvalue::toString(scalar(QStringLiteral("SELECT SENHA FROM USUARIO WHERE USUARIO = 5")));
    EXPECT_EQ(dbvalue::toString(scalar(QStringLiteral("SELECT NOME FROM USUARIO WHERE USUARIO = 5"))), QStringLiteral("CARLA"));
    EXPECT_FALSE(senha.contains(QStringLiteral("NOVA7")));
    // The password was typed as "nova7" and is confirmed as "NOVA7", since capitals are made
    // before it is hashed.
    EXPECT_TRUE(SenhaConfere(senha, QStringLiteral("NOVA7")));
    // Nobody typed the rights letters; a new user gets all three.
    EXPECT_EQ(dbvalue::toString(scalar(QStringLiteral("SELECT PERMISSAO FROM USUARIO WHERE USUARIO = 5"))), QStringLiteral("AID"));
    EXPECT_EQ(dbvalue::toString(scalar(QStringLiteral("SELECT USUARIO_NOME FROM USUARIO WHERE USUARIO = 5"))), QStringLiteral("Maria"));
    EXPECT_EQ(UsuarioConectado(), 1); // the register does not sign anybody in

    exec(QStringLiteral("INSERT INTO USUARIO_ACESSO (USUARIO, ITEM, HABILITAR) VALUES (5, 1, 'S')"));
    // The counterpart: this row of user 2 must survive the delete of user 5.
    exec(QStringLiteral("INSERT INTO USUARIO_ACESSO (USUARIO, ITEM, HABILITAR) VALUES (2, 1, 'S')"));
    TCADUSUARIO g;
    Dialogs::script({Dialogs::Yes});
    FormDriver::run(g, [&](FormDriver &) {
        // The record has to be loaded first, as the delete below works on the current one. If
        // loading fails, the callback ends here.
        ASSERT_TRUE(g.Carregar(5));
        // Operation 4 is the delete; the scripted Yes confirms it.
        g.Manutencao(g.Dados(), 4);
    });
    Dialogs::reset();
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM USUARIO WHERE USUARIO = 5")), 0);
    // The rights rows went with the user, although only the user was deleted in the form.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM USUARIO_ACESSO WHERE USUARIO = 5")), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM USUARIO_ACESSO WHERE USUARIO = 2")), 1);
}

TEST_F(AccessTest, SearchPicksTheUserForTheReleaseDialog)
{
    TPESQUISA_USUARIO f;
    FormDriver::run(f, [&](FormDriver &d) {
        // Small letters find JOAO too, and he is the only match.
        d.type(QStringLiteral("txtPesquisa"), QStringLiteral("jo"));
        d.key(Qt::Key_F5);
        EXPECT_EQ(f.PESQUISA.RecordCount(), 1);
        d.key(QStringLiteral("dbgPesquisa"), Qt::Key_Return);
    });
    // The pick is handed on through two globals, and both receive the code as text.
    EXPECT_EQ(RetornoPesquisa, QStringLiteral("2"));
    EXPECT_EQ(CodigoUsuario, QStringLiteral("2"));
}

TEST_F(AccessTest, RegisterTabsDuplicateLoginAndSealedMailPassword)
{
    EmpresaAtual = 1;
    UsuarioAtual = QStringLiteral("MARIA");
    TCADUSUARIO f;
    // The tabs are read through this pointer right below, so the test stops here if it is null.
    ASSERT_NE(f.PageControl, nullptr);
    QStringList abas;
    for (int i = 0; i < f.PageControl->count(); ++i)
        abas << f.PageControl->tabText(i);
    EXPECT_EQ(abas, (QStringList{"Cadastro", "Alertas", "Módulos", "Provedor SMTP"}));

    // One answer for the one warning expected, the one about the login that is already taken.
    Dialogs::script({Dialogs::Ok});
    FormDriver::run(f, [&](FormDriver &d) {
        d.key(Qt::Key_F2);
        EXPECT_EQ(f.PageControl->currentIndex(), 0);
        EXPECT_EQ(d.focusedName(), QStringLiteral("dbNome"));
        // a name already signing in is refused at Enter, the focus stays
        d.type(QStringLiteral("dbNome"), QStringLiteral("joao"));
        d.key(QStringLiteral("dbNome"), Qt::Key_Return);
        EXPECT_EQ(d.focusedName(), QStringLiteral("dbNome"));
        d.type(QStringLiteral("dbNome"), QStringLiteral("bia"));
        d.type(QStringLiteral("txtSenha"), QStringLiteral("b1"));
        // Unlike the login password, this one keeps its capitals and small letters, as the check
        // with unseal shows.
        d.type(QStringLiteral("txtSmtpSenha"), QStringLiteral("Segredo#9"));
        d.key(Qt::Key_F5);
        EXPECT_EQ(f.Dados().State(), DataSetState::Browse);
        // never shown back
        EXPECT_TRUE(f.findChild<QLineEdit *>(QStringLiteral("txtSmtpSenha"))->text().isEmpty());
    });
    // A single text: "joao" is refused, while "bia" passes both Return and the save without a
    // message.
    EXPECT_EQ(Dialogs::shownTexts(), QStringList{"ATENÇAO: JA EXISTE UM LOGIN PARA ESTE USUARIO! "});
    Dialogs::reset();

    // the master user's name is not for a user of the table
    Dialogs::script({Dialogs::Ok});
    // Runs the same form object a second time; F2 starts another new record.
    FormDriver::run(f, [&](FormDriver &d) {
        d.key(Qt::Key_F2);
        d.type(QStringLiteral("dbNome"), QStringLiteral("supervisor"));
        d.type(QStringLiteral("txtSenha"), QStringLiteral("x1"));
        d.key(Qt::Key_F5);
        // The save is refused, so the record is still being inserted and nothing reaches the
        // table.
        EXPECT_EQ(f.Dados().State(), DataSetState::Insert);
    });
    EXPECT_EQ(Dialogs::shownTexts(), QStringList{"O nome SUPERVISOR é reservado ao administrador do sistema !"});
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM USUARIO WHERE NOME = 'SUPERVISOR'")), 0);
    Dialogs::reset();
    const QString guardada = dbvalue::toString(scalar(QStringLiteral("SELECT SMTP_SENHA FROM USUARIO WHERE USUARIO = 5")));
    EXPECT_FALSE(guardada.contains(QStringLiteral("Segredo")));
    // The mail password is sealed and not hashed, so it can be read back as typed; the login
    // password can only be compared.
    EXPECT_EQ(Deployment::current().unseal(guardada), QStringLiteral("Segredo#9"));
    // The 3 days were never typed; they are the value a new user starts with.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM USUARIO WHERE ALERTA_PAGAR_DIAS = 3 AND USUARIO = 5")), 1);

    // altering without typing the secret keeps it; Enter in "Super" sets the rights letters
    exec(QStringLiteral("UPDATE USUARIO SET PERMISSAO = 'A' WHERE USUARIO = 5"));
    TCADUSUARIO g;
    FormDriver::run(g, [&](FormDriver &d) {
        ASSERT_TRUE(g.Carregar(5));
        d.key(Qt::Key_F3);
        d.focus(QStringLiteral("dbSuper"));
        // PERMISSAO was cut down to A just before, so the AID found at the end comes from this
        // Return.
        d.key(QStringLiteral("dbSuper"), Qt::Key_Return);
        d.key(Qt::Key_F5);
    });
    // Compares the sealed text itself: saving with the secret left blank must neither empty the
    // column nor change it.
    EXPECT_EQ(dbvalue::toString(scalar(QStringLiteral("SELECT SMTP_SENHA FROM USUARIO WHERE USUARIO = 5"))), guardada);
    EXPECT_EQ(dbvalue::toString(scalar(QStringLiteral("SELECT PERMISSAO FROM USUARIO WHERE USUARIO = 5"))), QStringLiteral("AID"));
}
