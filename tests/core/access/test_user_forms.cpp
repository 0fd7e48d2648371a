// The user register and the user search on the real database.
#include "access_fixture.h"

#include "core/access/form_launcher.h"
#include "core/access/user_forms.h"
#include "core/ui/form_driver.h"

#include <QLineEdit>

TEST_F(AccessTest, RegisterStoresOnlyAHashAndDeleteTakesTheRightsRows)
{
    EmpresaAtual = 1;
    UsuarioAtual = QStringLiteral("MARIA");
    TCADUSUARIO f;
    Dialogs::script({});
    FormDriver::run(f, [&](FormDriver &d) {
        d.key(Qt::Key_F2);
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
    EXPECT_TRUE(SenhaConfere(senha, QStringLiteral("NOVA7")));
    EXPECT_EQ(dbvalue::toString(scalar(QStringLiteral("SELECT PERMISSAO FROM USUARIO WHERE USUARIO = 5"))), QStringLiteral("AID"));
    EXPECT_EQ(dbvalue::toString(scalar(QStringLiteral("SELECT USUARIO_NOME FROM USUARIO WHERE USUARIO = 5"))), QStringLiteral("Maria"));
    EXPECT_EQ(UsuarioConectado(), 1); // the register does not sign anybody in

    exec(QStringLiteral("INSERT INTO USUARIO_ACESSO (USUARIO, ITEM, HABILITAR) VALUES (5, 1, 'S')"));
    exec(QStringLiteral("INSERT INTO USUARIO_ACESSO (USUARIO, ITEM, HABILITAR) VALUES (2, 1, 'S')"));
    TCADUSUARIO g;
    Dialogs::script({Dialogs::Yes});
    FormDriver::run(g, [&](FormDriver &) {
        ASSERT_TRUE(g.Carregar(5));
        g.Manutencao(g.Dados(), 4);
    });
    Dialogs::reset();
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM USUARIO WHERE USUARIO = 5")), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM USUARIO_ACESSO WHERE USUARIO = 5")), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM USUARIO_ACESSO WHERE USUARIO = 2")), 1);
}

TEST_F(AccessTest, SearchPicksTheUserForTheReleaseDialog)
{
    TPESQUISA_USUARIO f;
    FormDriver::run(f, [&](FormDriver &d) {
        d.type(QStringLiteral("txtPesquisa"), QStringLiteral("jo"));
        d.key(Qt::Key_F5);
        EXPECT_EQ(f.PESQUISA.RecordCount(), 1);
        d.key(QStringLiteral("dbgPesquisa"), Qt::Key_Return);
    });
    EXPECT_EQ(RetornoPesquisa, QStringLiteral("2"));
    EXPECT_EQ(CodigoUsuario, QStringLiteral("2"));
}
