// The supervisor release and the user switch, driven by keys: who becomes
// the signed-in user, and who does not.
#include "access_fixture.h"

#include "core/access/form_launcher.h"
#include "core/access/supervisor_release.h"
#include "core/access/user_switch.h"
#include "core/ui/form_driver.h"

#include <QLabel>
#include <QLineEdit>
#include <QTimer>

namespace {

struct Caso {
    const char *nome;
    QString codigo, senha;
    bool liberado;
    QString usuarioAtual, super;
    int conectado;
    QStringList mensagens;
};

} // namespace

TEST_F(AccessTest, SupervisorReleaseTable)
{
    const QString negado = QStringLiteral("Usuário não autenticado !!!");
    const Caso casos[] = {
        {"release right", QStringLiteral("2"), QStringLiteral("senha2"), true, QStringLiteral("JOAO"), QStringLiteral("N"), 2, {}},
        {"blanks around", QStringLiteral("2"), QStringLiteral(" SENHA2 "), true, QStringLiteral("JOAO"), QStringLiteral("N"), 2, {}},
        {"super user", QStringLiteral("3"), QStringLiteral("SENHA3"), true, QStringLiteral("ANA"), QStringLiteral("S"), 3, {}},
        {"no right", QStringLiteral("4"), QStringLiteral("SENHA4"), false, QStringLiteral("MARIA"), QStringLiteral("N"), 1,
         {QStringLiteral("Acesso negado !!!")}},
        {"wrong password", QStringLiteral("3"), QStringLiteral("SENHA2"), false, QStringLiteral("MARIA"), QStringLiteral("N"), 1,
         {negado, negado}},
        {"master, empty code", QString(), MestraTeste, true, QStringLiteral("SUPERVISOR"), QStringLiteral("S"), 1, {}},
        {"master, other code", QStringLiteral("4"), MestraTeste.toLower(), true, QStringLiteral("SUPERVISOR"), QStringLiteral("S"), 1, {}},
        {"unknown code", QStringLiteral("99"), QStringLiteral("SENHA1"), false, QStringLiteral("MARIA"), QStringLiteral("N"), 1,
         {QStringLiteral("Usuário não cadastrado !"), negado, negado}},
        {"own password, empty code", QString(), QStringLiteral("SENHA1"), false, QStringLiteral("MARIA"), QStringLiteral("N"), 1,
         {QStringLiteral("Acesso negado !!!")}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        DefinirUsuarioConectado(1, QStringLiteral("MARIA"), QStringLiteral("N"));
        LiberadoSupervisor = true; // the dialog starts it false
        TfrmLiberacao f;
        Dialogs::script({});
        FormDriver::run(f, [&](FormDriver &d) {
            if (!c.codigo.isEmpty()) {
                d.type(QStringLiteral("txtUsuario"), c.codigo);
                d.key(Qt::Key_Return);
            }
            d.type(QStringLiteral("txtSenha"), c.senha);
            d.key(QStringLiteral("txtSenha"), Qt::Key_Return);
            if (d.isOpen()) { // a refused password keeps the dialog, cleared
                EXPECT_TRUE(f.txtSenha->text().isEmpty());
                d.click(QStringLiteral("cmdSair"));
            }
            EXPECT_FALSE(d.isOpen());
        });
        EXPECT_EQ(LiberadoSupervisor, c.liberado);
        EXPECT_EQ(UsuarioAtual, c.usuarioAtual);
        EXPECT_EQ(UsuarioSuper, c.super);
        EXPECT_EQ(UsuarioConectado(), c.conectado);
        EXPECT_EQ(Dialogs::shownTexts(), c.mensagens);
        Dialogs::reset();
    }
}

TEST_F(AccessTest, UserSwitchTable)
{
    const Caso casos[] = {
        {"other user", QStringLiteral("2"), QStringLiteral("senha2"), true, QStringLiteral("JOAO"), QStringLiteral("N"), 2, {}},
        {"same user, code left", QString(), QStringLiteral(" SENHA1"), true, QStringLiteral("MARIA"), QStringLiteral("N"), 1, {}},
        {"super user", QStringLiteral("3"), QStringLiteral("SENHA3"), true, QStringLiteral("ANA"), QStringLiteral("S"), 3, {}},
        {"master", QStringLiteral("4"), MestraTeste, true, QStringLiteral("SUPERVISOR"), QStringLiteral("S"), 1, {}},
        {"wrong password", QStringLiteral("3"), QStringLiteral("SENHA1"), false, QStringLiteral("MARIA"), QStringLiteral("N"), 1,
         {QStringLiteral("Senha Inválida !"), QStringLiteral("Usuário não autenticado !!!\n\nDeseja Sair do Sistema ?")}},
        {"unknown code", QStringLiteral("99"), QStringLiteral("SENHA1"), false, QStringLiteral("MARIA"), QStringLiteral("N"), 1,
         {QStringLiteral("Usuário não cadastrado !"), QStringLiteral("Senha Inválida !"),
          QStringLiteral("Usuário não autenticado !!!\n\nDeseja Sair do Sistema ?")}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        DefinirUsuarioConectado(1, QStringLiteral("MARIA"), QStringLiteral("N"));
        TTROCA_USUARIO f;
        Dialogs::script({Dialogs::Yes});
        FormDriver::run(f, [&](FormDriver &d) {
            EXPECT_TRUE(ModoSeguranca);
            EXPECT_EQ(f.txtCodigo->text(), QStringLiteral("1"));
            EXPECT_EQ(f.pnlNome->text(), QStringLiteral("MARIA"));
            if (!c.codigo.isEmpty()) {
                d.focus(QStringLiteral("txtCodigo"));
                f.txtCodigo->clear();
                d.type(c.codigo);
                d.key(Qt::Key_Return);
            }
            d.type(QStringLiteral("txtSenha"), c.senha);
            d.key(QStringLiteral("txtSenha"), Qt::Key_Return);
            if (d.isOpen())
                d.key(Qt::Key_Escape); // "Deseja Sair do Sistema ?" answered Yes
            EXPECT_FALSE(d.isOpen());
        });
        EXPECT_EQ(UsuarioAutenticado, c.liberado);
        EXPECT_EQ(ModoSeguranca, !c.liberado);
        EXPECT_EQ(UsuarioAtual, c.usuarioAtual);
        EXPECT_EQ(UsuarioSuper, c.super);
        EXPECT_EQ(UsuarioConectado(), c.conectado);
        EXPECT_EQ(Dialogs::shownTexts(), c.mensagens);
        Dialogs::reset();
    }
}

TEST_F(AccessTest, UserSwitchEscWithoutAuthenticationAsksAndMayStay)
{
    TTROCA_USUARIO f;
    Dialogs::script({Dialogs::No, Dialogs::Yes});
    FormDriver::run(f, [&](FormDriver &d) {
        d.type(QStringLiteral("txtSenha"), QStringLiteral("X"));
        d.key(Qt::Key_Escape);
        EXPECT_TRUE(d.isOpen()); // No: back to the password
        EXPECT_EQ(d.focusedName(), QStringLiteral("txtSenha"));
        d.key(QStringLiteral("txtSenha"), Qt::Key_Escape);
        EXPECT_FALSE(d.isOpen());
    });
    EXPECT_FALSE(UsuarioAutenticado);
    EXPECT_EQ(UsuarioConectado(), 1);
}

TEST_F(AccessTest, PasswordsAreComparedAsHashesOrInTheOlderClearForm)
{
    const QString h = GuardarSenha(QStringLiteral(" abc12 "));
    EXPECT_TRUE(h.startsWith(QStringLiteral("pbkdf2-sha256$")));
    EXPECT_FALSE(h.contains(QStringLiteral("ABC12")));
    EXPECT_TRUE(SenhaConfere(h, QStringLiteral("ABC12")));
    EXPECT_TRUE(SenhaConfere(h, QStringLiteral("  ABC12")));
    EXPECT_FALSE(SenhaConfere(h, QStringLiteral("ABC1")));
    EXPECT_FALSE(SenhaConfere(h, QString()));
    EXPECT_TRUE(SenhaConfere(QStringLiteral("VELHA  "), QStringLiteral(" VELHA")));
    EXPECT_FALSE(SenhaConfere(QStringLiteral("VELHA"), QStringLiteral("VELHO")));
    EXPECT_FALSE(SenhaConfere(QString(), QString()));
    EXPECT_TRUE(SenhaMestraConfere(MestraTeste));
    EXPECT_FALSE(SenhaMestraConfere(MestraTeste + QStringLiteral("0")));
    Deployment::load(pasta.path() + QStringLiteral("/vazia"));
    EXPECT_FALSE(SenhaMestraConfere(QString())); // no master password: nothing passes
}

namespace {

// the release dialog as a super user answers it: it signs that user in and
// grants the release
class LiberacaoPorOutro : public Form
{
public:
    LiberacaoPorOutro() { setObjectName(QStringLiteral("TfrmLiberacao")); }

protected:
    void FormShow() override
    {
        DefinirUsuarioConectado(3, QStringLiteral("ANA"), QStringLiteral("S"));
        LiberadoSupervisor = true;
        Form::FormShow();
        QTimer::singleShot(0, this, [this] { setModalResult(mrOk); });
    }
};

} // namespace

TEST_F(AccessTest, AReleaseCoversOneActionAndTheClerkStaysSignedIn)
{
    FormRegistry::registrar(QStringLiteral("TfrmLiberacao"), [] { return new LiberacaoPorOutro; });
    DefinirUsuarioConectado(1, QStringLiteral("MARIA"), QStringLiteral("N"));
    bool super = false;
    EXPECT_TRUE(PedirLiberacao(&super));
    EXPECT_TRUE(super);
    EXPECT_TRUE(LiberadoSupervisor);
    EXPECT_EQ(UsuarioConectado(), 1);
    EXPECT_EQ(UsuarioAtual, QStringLiteral("MARIA"));
    EXPECT_EQ(UsuarioSuper, QStringLiteral("N"));
    FormRegistry::remover(QStringLiteral("TfrmLiberacao"));
}
