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

// Checks which globals change when a user answers the release dialog or the user switch, and which
// stay as they were after a refusal. The two table tests share this row type: they sign MARIA in,
// type a code and a password, and compare the flags, the signed-in user and the texts shown. The
// later tests go through PedirLiberacao, PedirLiberacaoSupervisor and AbrirFormularioLiberado,
// which take the dialog from FormRegistry and leave the clerk signed in. Flags and registry are
// global, so each row sets its own starting state and registered forms are removed at the end.
struct Caso {
    const char *nome;
    // An empty codigo means that the code field is not touched at all, not that an empty code is
    // entered.
    QString codigo, senha;
    // Compared with LiberadoSupervisor in the release table and with UsuarioAutenticado in the
    // switch table.
    bool liberado;
    // The expected globals after the dialog; a refused row expects MARIA and N, the values set
    // before it.
    QString usuarioAtual, super;
    int conectado;
    // The exact texts in the order shown; an empty list means that nothing may be shown.
    QStringList mensagens;
};

} // namespace

TEST_F(AccessTest, SupervisorReleaseTable)
{
    const QString negado = QStringLiteral("Usuário não autenticado !!!");
    // Passwords match without regard to case or outer blanks: "senha2" and " SENHA2 " both pass
    // for user 2. The master password passes with any code and changes the name and the super
    // flag, but the user number stays 1. An own password with the code left empty is refused here,
    // because MARIA has no right to release.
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
        // An accepted row leaves another user signed in, so the start is set again for each row.
        DefinirUsuarioConectado(1, QStringLiteral("MARIA"), QStringLiteral("N"));
        LiberadoSupervisor = true; // the dialog starts it false
        TfrmLiberacao f;
        // No answers are queued, as no row expects a question, only messages.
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
        // Since the flag was true before the dialog, false on a refused row shows that the dialog
        // cleared it.
        EXPECT_EQ(LiberadoSupervisor, c.liberado);
        EXPECT_EQ(UsuarioAtual, c.usuarioAtual);
        EXPECT_EQ(UsuarioSuper, c.super);
        EXPECT_EQ(UsuarioConectado(), c.conectado);
        EXPECT_EQ(Dialogs::shownTexts(), c.mensagens);
        // Drops the texts of this row, so they are not counted in the next one.
        Dialogs::reset();
    }
}

TEST_F(AccessTest, UserSwitchTable)
{
    // The form opens on the signed-in user, so an untouched code with " SENHA1" signs MARIA in
    // again. The master password with code 4 gives SUPERVISOR under number 1, not user 4. An
    // unknown code gives three texts: one for the code, one for the password and the question on
    // leaving.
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
        // Has to come before the form, which opens with this user's code and name already filled
        // in.
        DefinirUsuarioConectado(1, QStringLiteral("MARIA"), QStringLiteral("N"));
        TTROCA_USUARIO f;
        // Used only by the refused rows, where Escape asks whether to leave the system.
        Dialogs::script({Dialogs::Yes});
        FormDriver::run(f, [&](FormDriver &d) {
            EXPECT_TRUE(ModoSeguranca);
            EXPECT_EQ(f.txtCodigo->text(), QStringLiteral("1"));
            EXPECT_EQ(f.pnlNome->text(), QStringLiteral("MARIA"));
            if (!c.codigo.isEmpty()) {
                // The field already holds "1"; it is emptied so that the typed code replaces it.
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
        // The form turns ModoSeguranca on while it is open, and only an authenticated user turns
        // it off. After a refusal it stays on.
        EXPECT_EQ(ModoSeguranca, !c.liberado);
        // A refusal signs nobody out: name, super flag and number are still those of MARIA.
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
    // Taken in order: the first Escape gets No and stays, the second gets Yes and leaves.
    Dialogs::script({Dialogs::No, Dialogs::Yes});
    FormDriver::run(f, [&](FormDriver &d) {
        // The password is typed but never confirmed with Return, so nothing has been checked when
        // Escape comes.
        d.type(QStringLiteral("txtSenha"), QStringLiteral("X"));
        d.key(Qt::Key_Escape);
        EXPECT_TRUE(d.isOpen()); // No: back to the password
        EXPECT_EQ(d.focusedName(), QStringLiteral("txtSenha"));
        d.key(QStringLiteral("txtSenha"), Qt::Key_Escape);
        EXPECT_FALSE(d.isOpen());
    });
    EXPECT_FALSE(UsuarioAutenticado);
    // Leaving without authentication does not alter the user number.
    EXPECT_EQ(UsuarioConectado(), 1);
}

TEST_F(AccessTest, PasswordsAreComparedAsHashesOrInTheOlderClearForm)
{
    // Blanks are cut and letters made capital before hashing, so " abc12 " and "ABC12" are the
    // same password.
    const QString h = GuardarSenha(QStringLiteral(" abc12 "));
    EXPECT_TRUE(h.startsWith(QStringLiteral("pbkdf2-sha256$")));
    EXPECT_FALSE(h.contains(QStringLiteral("ABC12")));
    EXPECT_TRUE(SenhaConfere(h, QStringLiteral("ABC12")));
    // The entered text gets the same treatment as the stored one, so leading blanks do not matter
    // here either.
    EXPECT_TRUE(SenhaConfere(h, QStringLiteral("  ABC12")));
    EXPECT_FALSE(SenhaConfere(h, QStringLiteral("ABC1")));
    EXPECT_FALSE(SenhaConfere(h, QString()));
    // A stored value in clear text is compared directly, with the outer blanks ignored on both
    // sides.
    EXPECT_TRUE(SenhaConfere(QStringLiteral("VELHA  "), QStringLiteral(" VELHA")));
    EXPECT_FALSE(SenhaConfere(QStringLiteral("VELHA"), QStringLiteral("VELHO")));
    // An empty stored password matches nothing, not even an empty entry; otherwise a user without
    // a password could sign in by pressing Return.
    EXPECT_FALSE(SenhaConfere(QString(), QString()));
    EXPECT_TRUE(SenhaMestraConfere(MestraTeste));
    EXPECT_FALSE(SenhaMestraConfere(MestraTeste + QStringLiteral("0")));
    // Replaces the loaded deployment settings, and the master password with them, so it has to
    // come after the checks that use MestraTeste.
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
        // Leaves ANA signed in on purpose: the test then sees whether the caller puts the clerk
        // back.
        DefinirUsuarioConectado(3, QStringLiteral("ANA"), QStringLiteral("S"));
        LiberadoSupervisor = true;
        Form::FormShow();
        // The zero timer fires once the event loop runs again, so the form is closed after its
        // show has finished and not in the middle of it. With this as context, the call is dropped
        // if the form goes first.
        QTimer::singleShot(0, this, [this] { setModalResult(mrOk); });
    }
};

} // namespace

TEST_F(AccessTest, AReleaseCoversOneActionAndTheClerkStaysSignedIn)
{
    FormRegistry::registrar(QStringLiteral("TfrmLiberacao"), [] { return new LiberacaoPorOutro; });
    DefinirUsuarioConectado(1, QStringLiteral("MARIA"), QStringLiteral("N"));
    // Starts false, so true can only have been set by PedirLiberacao, which reports that a super
    // user gave the release.
    bool super = false;
    EXPECT_TRUE(PedirLiberacao(&super));
    EXPECT_TRUE(super);
    EXPECT_TRUE(LiberadoSupervisor);
    // The dialog left 3, ANA and S in the globals; PedirLiberacao has put back 1, MARIA and N,
    // while the release itself stays granted.
    EXPECT_EQ(UsuarioConectado(), 1);
    EXPECT_EQ(UsuarioAtual, QStringLiteral("MARIA"));
    EXPECT_EQ(UsuarioSuper, QStringLiteral("N"));
    // The registry outlives the test, so the entry is taken out again.
    FormRegistry::remover(QStringLiteral("TfrmLiberacao"));
}

namespace {

// the form a supervisor's release opens, counting how often it was shown
class FormularioDoSupervisor : public Form
{
public:
    // Keeps a reference to the caller's counter, which must therefore outlive the form.
    explicit FormularioDoSupervisor(int &vezes) : vezes_(vezes) { setObjectName(QStringLiteral("TfrmSQL")); }

protected:
    void FormShow() override
    {
        // Counts showings, not constructions: a form that is created but never shown leaves the
        // counter at 0.
        ++vezes_;
        Form::FormShow();
    }

private:
    int &vezes_;
};

} // namespace

// The administrator's tools (the console above all) open only after a
// release by a super user or the master password; the order-release right
// and a clerk's own password release the orders, never these.
TEST_F(AccessTest, SupervisorsReleaseIsNeverTheOrderRightNorTheClerksOwnPassword)
{
    // Declared before the factory that captures it by reference, and set back to 0 for each row.
    int consoles = 0;
    FormRegistry::registrar(QStringLiteral("TfrmLiberacao"), [] { return new TfrmLiberacao; });
    FormRegistry::registrar(QStringLiteral("TfrmSQL"), [&] { return new FormularioDoSupervisor(consoles); });
    const QString negado = QStringLiteral("Acesso negado !!!");
    const struct {
        const char *nome;
        bool supervisor; // the console; otherwise an order's release
        QString codigo, senha;
        bool liberado;
        QStringList mensagens;
    } casos[] = {
        {"clerk with the order right, own password", true, QString(), QStringLiteral("SENHA2"), false, {negado}},
        {"clerk with the order right, code and password", true, QStringLiteral("2"), QStringLiteral("SENHA2"), false, {negado}},
        {"user without rights", true, QStringLiteral("4"), QStringLiteral("SENHA4"), false, {negado}},
        {"super user", true, QStringLiteral("3"), QStringLiteral("SENHA3"), true, {}},
        {"master password", true, QString(), MestraTeste, true, {}},
        // the same clerk still releases an order with his right
        {"order release, own password", false, QString(), QStringLiteral("SENHA2"), true, {}},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        // JOAO holds the order right but is not a super user. The same password SENHA2 therefore
        // fails for the console and passes for the order.
        DefinirUsuarioConectado(2, QStringLiteral("JOAO"), QStringLiteral("N"));
        consoles = 0;
        Dialogs::script({});
        bool modoSupervisor = false;
        FormDriver::onNextModal([&](FormDriver &r) {
            // Makes sure the form that came up is the release dialog before it is used. A failed
            // ASSERT_NE leaves only this callback.
            auto *l = dynamic_cast<TfrmLiberacao *>(&r.form());
            ASSERT_NE(l, nullptr);
            // Kept for after the run, to show that the dialog was really opened in the mode that
            // accepts only a supervisor.
            modoSupervisor = l->somenteSupervisor();
            if (!c.codigo.isEmpty()) {
                r.type(QStringLiteral("txtUsuario"), c.codigo);
                r.key(Qt::Key_Return);
            }
            r.type(QStringLiteral("txtSenha"), c.senha);
            r.click(QStringLiteral("cmdOK"));
        });
        // A granted release opens the console as a second modal form, which needs a callback of
        // its own. On a refusal none may be queued, as no second form comes.
        if (c.supervisor && c.liberado)
            FormDriver::onNextModal([](FormDriver &) {});
        const bool r = c.supervisor ? AbrirFormularioLiberado(QStringLiteral("TfrmSQL")) : PedirLiberacao();
        EXPECT_EQ(r, c.liberado);
        EXPECT_EQ(modoSupervisor, c.supervisor);
        EXPECT_EQ(LiberadoSupervisor, c.liberado);
        // The console is shown once, and only when it was asked for and the release was granted.
        EXPECT_EQ(consoles, c.supervisor && c.liberado ? 1 : 0);
        EXPECT_EQ(Dialogs::shownTexts(), c.mensagens);
        // the clerk is still the one signed in
        EXPECT_EQ(UsuarioConectado(), 2);
        EXPECT_EQ(UsuarioSuper, QStringLiteral("N"));
        // Drops the form instances of this row, so that the next one starts with a new dialog;
        // after the last row it does so before the factories go.
        FormRegistry::liberarInstancias();
    }
    FormRegistry::remover(QStringLiteral("TfrmSQL"));
    FormRegistry::remover(QStringLiteral("TfrmLiberacao"));
}

// a dialog that says "released" without a super user behind it opens no
// tool of the administrator
TEST_F(AccessTest, SupervisorsReleaseWithoutASuperUserBehindItOpensNothing)
{
    FormRegistry::registrar(QStringLiteral("TfrmLiberacao"), [] {
        auto *f = new Form;
        f->setObjectName(QStringLiteral("TfrmLiberacao"));
        f->OnShow = [](Form &) {
            // Signs in a user whose super flag is N and still sets the release flag, so the two
            // disagree.
            DefinirUsuarioConectado(2, QStringLiteral("JOAO"), QStringLiteral("N"));
            LiberadoSupervisor = true;
        };
        return f;
    });
    FormDriver::onNextModal([](FormDriver &) {});
    EXPECT_FALSE(PedirLiberacaoSupervisor());
    // The flag the dialog had set is taken back as well, so later code cannot read a release out
    // of it.
    EXPECT_FALSE(LiberadoSupervisor);
    FormDriver::onNextModal([](FormDriver &) {});
    // The same answer is enough for an order, where no super user is required.
    EXPECT_TRUE(PedirLiberacao());
    FormRegistry::liberarInstancias();
    FormRegistry::remover(QStringLiteral("TfrmLiberacao"));
}
