// "Corrigir Senha" and "Permissão FULL".
#include "access_fixture.h"

#include "core/access/user_maintenance.h"
#include "core/config/password_hash.h"

TEST_F(AccessTest, CorrigirSenhaConvertsTheOlderFormOnceThenRefuses)
{
    usuario(5, QStringLiteral("LUCAS"), QStringLiteral(" VELHA5 "), "N", "N");
    usuario(6, QStringLiteral("RITA"), QStringLiteral("velha6"), "N", "N");
    const QString hashAna = dbvalue::toString(scalar(QStringLiteral("SELECT SENHA FROM USUARIO WHERE USUARIO = 3")));

    {   // only the SUPERVISOR
        Dialogs::Script s;
        EXPECT_FALSE(CorrigirSenha());
        EXPECT_EQ(Dialogs::shownTexts(), QStringList{QStringLiteral("Acesso negado !")});
    }
    DefinirSupervisor();
    {   // No: nothing changes
        Dialogs::Script s({Dialogs::No});
        EXPECT_FALSE(CorrigirSenha());
        EXPECT_EQ(dbvalue::toString(scalar(QStringLiteral("SELECT SENHA FROM USUARIO WHERE USUARIO = 6"))), QStringLiteral("velha6"));
    }
    {
        Dialogs::Script s({Dialogs::Yes});
        EXPECT_TRUE(CorrigirSenha());
        EXPECT_EQ(Dialogs::shownTexts(), (QStringList{QStringLiteral("Atenção Esse procedimento só poderá ser feito uma vez !"),
                                                      QStringLiteral("Concluído !")}));
    }
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM USUARIO WHERE SENHA NOT STARTING WITH 'pbkdf2-sha256$'")), 0);
    const QString s5 = dbvalue::toString(scalar(QStringLiteral("SELECT SENHA FROM USUARIO WHERE USUARIO = 5")));
    const QString s6 = dbvalue::toString(scalar(QStringLiteral("SELECT SENHA FROM USUARIO WHERE USUARIO = 6")));
    EXPECT_TRUE(SenhaConfere(s5, QStringLiteral("VELHA5")));
    EXPECT_TRUE(SenhaConfere(s6, QStringLiteral("VELHA6"))); // typed in the upper-case field
    EXPECT_FALSE(SenhaConfere(s6, QStringLiteral("VELHA5")));
    // a hash already stored is not hashed again
    EXPECT_EQ(dbvalue::toString(scalar(QStringLiteral("SELECT SENHA FROM USUARIO WHERE USUARIO = 3"))), hashAna);
    {   // a second run is refused before it asks
        Dialogs::Script s;
        EXPECT_FALSE(CorrigirSenha());
        ASSERT_EQ(Dialogs::shown().size(), 1);
        EXPECT_NE(Dialogs::shown()[0].text.indexOf(QStringLiteral("uma vez")), -1);
    }
    EXPECT_EQ(dbvalue::toString(scalar(QStringLiteral("SELECT SENHA FROM USUARIO WHERE USUARIO = 5"))), s5);
}

TEST_F(AccessTest, PermissaoFullOpensEveryRowOfThatUserOnly)
{
    exec(QStringLiteral("INSERT INTO USUARIO_ACESSO (USUARIO, ITEM, HABILITAR, INCLUIR, ALTERAR, DELETAR, SUPER) VALUES (2, 1, 'N', 'N', 'N', 'N', 'N')"));
    exec(QStringLiteral("INSERT INTO USUARIO_ACESSO (USUARIO, ITEM, HABILITAR, INCLUIR, ALTERAR, DELETAR, SUPER) VALUES (2, 2, 'N', 'S', 'N', 'N', 'S')"));
    exec(QStringLiteral("INSERT INTO USUARIO_ACESSO (USUARIO, ITEM, HABILITAR, INCLUIR, ALTERAR, DELETAR, SUPER) VALUES (4, 1, 'N', 'N', 'N', 'N', 'N')"));
    {
        Dialogs::Script s({Dialogs::No});
        EXPECT_FALSE(PermissaoFull(2));
    }
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM USUARIO_ACESSO WHERE HABILITAR = 'S'")), 0);
    {
        Dialogs::Script s({Dialogs::Yes});
        EXPECT_TRUE(PermissaoFull(2));
        EXPECT_EQ(Dialogs::shownTexts(),
                  (QStringList{QStringLiteral("Atenção: O Usuário terá acesso total ao sistema !\nConfirma a operação ?"),
                               QStringLiteral("Concluído !")}));
    }
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM USUARIO_ACESSO WHERE USUARIO = 2 AND HABILITAR = 'S' AND "
                                   "INCLUIR = 'S' AND ALTERAR = 'S' AND DELETAR = 'S'")),
              2);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM USUARIO_ACESSO WHERE USUARIO = 2 AND SUPER = 'S'")), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM USUARIO_ACESSO WHERE USUARIO = 4 AND HABILITAR = 'N'")), 1);
}
