// The lock window and the whole lock sequence on a real database: who
// unlocks it, giving up, and a password form that cannot open.
#include "session_fixture.h"

#include "core/access/user_switch.h"
#include "core/session/screen_lock.h"

#include <QDate>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>

namespace {

struct Resultado {
    int autenticado = 0;
    int desistiu = 0;
    int conectadoAoAutenticar = 0;
};

Resultado bloquear()
{
    Resultado r;
    ExecutarBloqueio(
        [&] {
            ++r.autenticado;
            r.conectadoAoAutenticar = UsuarioConectado();
        },
        [&] { ++r.desistiu; });
    return r;
}

TEST_F(SessionTest, LockWindowShowsTheSessionJumpsWithinTheAreaAndEscLeadsToThePassword)
{
    UsuarioAtual = QStringLiteral("MARIA");
    NomeTerminal = QStringLiteral("CAIXA01");
    Resultado r;
    executar([&] {
        FormDriver::onNextModal([](FormDriver &d) {
            auto &f = dynamic_cast<TfrmProtecaoTela &>(d.form());
            EXPECT_TRUE(ModoSeguranca);
            EXPECT_EQ(f.Caption(), QStringLiteral("Segurança"));
            EXPECT_EQ(f.size(), QSize(386, 147));
            EXPECT_FALSE(f.windowFlags().testFlag(Qt::WindowCloseButtonHint));
            EXPECT_EQ(f.lblNomeUsuario->text(), QStringLiteral("MARIA"));
            EXPECT_EQ(f.lblNomeTerminal->text(), QStringLiteral("CAIXA01"));
            EXPECT_FALSE(f.lblHoraLogin->text().isEmpty());
            EXPECT_EQ(f.lblDiaLogado->text(), QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));
            EXPECT_TRUE(f.Timer1->isActive());
            EXPECT_EQ(f.Timer1->interval(), 5000);
            for (int i = 0; i < 20; ++i) {
                ContadorOcioso = 50;
                f.Timer1Timer();
                EXPECT_EQ(ContadorOcioso, 0);
                EXPECT_GE(f.x(), 0);
                EXPECT_LE(f.x(), 639);
                EXPECT_GE(f.y(), 0);
                EXPECT_LE(f.y(), 579);
            }
            ContadorOcioso = 7;
            d.key(Qt::Key_Escape);
            EXPECT_FALSE(d.isOpen());
            EXPECT_FALSE(f.Timer1->isActive());
            EXPECT_EQ(ContadorOcioso, 0);
        });
        FormDriver::onNextModal([](FormDriver &d) {
            EXPECT_NE(dynamic_cast<TTROCA_USUARIO *>(&d.form()), nullptr);
            d.type(QStringLiteral("txtSenha"), QStringLiteral("SENHA1"));
            d.key(QStringLiteral("txtSenha"), Qt::Key_Return);
            EXPECT_FALSE(d.isOpen());
        });
        r = bloquear();
    });
    EXPECT_EQ(r.autenticado, 1);
    EXPECT_EQ(r.desistiu, 0);
    EXPECT_FALSE(ModoSeguranca);
}

TEST_F(SessionTest, LockEndsAuthenticatedAsWhoeverTypedTheirPasswordOrGivenUp)
{
    struct Caso {
        const char *nome;
        QString codigo, senha;
        bool autenticado;
        int conectado;
        QString usuarioAtual;
    };
    const Caso casos[] = {
        {"another user", QStringLiteral("2"), QStringLiteral("SENHA2"), true, 2, QStringLiteral("JOAO")},
        {"Esc and Yes", QString(), QString(), false, 1, QStringLiteral("MARIA")},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        DefinirUsuarioConectado(1, QStringLiteral("MARIA"), QStringLiteral("N"));
        Dialogs::script({Dialogs::Yes});
        Resultado r;
        executar([&] {
            FormDriver::onNextModal([](FormDriver &d) { d.key(Qt::Key_Escape); });
            FormDriver::onNextModal([&](FormDriver &d) {
                if (c.autenticado) {
                    auto &f = dynamic_cast<TTROCA_USUARIO &>(d.form());
                    f.txtCodigo->clear();
                    d.type(QStringLiteral("txtCodigo"), c.codigo);
                    d.key(Qt::Key_Return);
                    d.type(QStringLiteral("txtSenha"), c.senha);
                    d.key(QStringLiteral("txtSenha"), Qt::Key_Return);
                } else {
                    d.key(Qt::Key_Escape); // "Deseja Sair do Sistema ?" Yes
                }
                EXPECT_FALSE(d.isOpen());
            });
            r = bloquear();
        });
        EXPECT_EQ(r.autenticado, c.autenticado ? 1 : 0);
        EXPECT_EQ(r.desistiu, c.autenticado ? 0 : 1);
        if (c.autenticado) {
            EXPECT_EQ(r.conectadoAoAutenticar, c.conectado);
        }
        EXPECT_EQ(UsuarioConectado(), c.conectado);
        EXPECT_EQ(UsuarioAtual, c.usuarioAtual);
        EXPECT_EQ(ModoSeguranca, !c.autenticado);
        Dialogs::reset();
    }
}

TEST_F(SessionTest, APasswordFormThatCannotOpenNeverUnlocks)
{
    FormRegistry::remover(QStringLiteral("TTROCA_USUARIO"));
    UsuarioAutenticado = true; // left over from an earlier switch
    Resultado r;
    executar([&] {
        FormDriver::onNextModal([](FormDriver &d) { d.key(Qt::Key_Escape); });
        r = bloquear();
    });
    EXPECT_EQ(r.autenticado, 0);
    EXPECT_EQ(r.desistiu, 1);
    EXPECT_TRUE(ModoSeguranca);
}

} // namespace
