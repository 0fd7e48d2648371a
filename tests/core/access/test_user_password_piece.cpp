// The user + password piece of the supervisor release and the user switch:
// the user picked in the search (F1) is looked up by the Return the search
// hands back, and the password typed next is taken, although the form's
// window is not the active one when the search has just closed.
#include "access_fixture.h"

#include "core/access/form_launcher.h"
#include "core/access/supervisor_release.h"
#include "core/access/user_forms.h"
#include "core/access/user_switch.h"
#include "core/ui/form_driver.h"

#include <QLabel>
#include <QLineEdit>

#include <functional>
#include <memory>

namespace {

class UserPasswordPiece : public AccessTest
{
protected:
    void SetUp() override
    {
        AccessTest::SetUp();
        RegistrarFormulariosUsuario();
    }
    void TearDown() override
    {
        FormRegistry::liberarInstancias();
        AccessTest::TearDown();
    }
};

} // namespace

TEST_F(UserPasswordPiece, TheUserPickedInTheSearchSignsInWithHisPassword)
{
    const struct {
        const char *caso, *codigo;
        std::function<Form *()> criar;
        bool *aceito;
    } casos[] = {
        {"release", "txtUsuario", [] { return new TfrmLiberacao; }, &LiberadoSupervisor},
        {"switch", "txtCodigo", [] { return new TTROCA_USUARIO; }, &UsuarioAutenticado},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        DefinirUsuarioConectado(1, QStringLiteral("MARIA"), QStringLiteral("N"));
        Dialogs::script({});
        std::unique_ptr<Form> f(c.criar());
        FormDriver::run(*f, [&](FormDriver &d) {
            d.focus(QString::fromLatin1(c.codigo));
            FormDriver::onNextModal([](FormDriver &s) {
                s.type(QStringLiteral("txtPesquisa"), QStringLiteral("JO"));
                s.key(Qt::Key_F5);
                s.key(QStringLiteral("dbgPesquisa"), Qt::Key_Return);
            });
            d.key(Qt::Key_F1);
            d.processEvents();
            EXPECT_EQ(d.find<QLineEdit>(QString::fromLatin1(c.codigo))->text(), QStringLiteral("2"));
            EXPECT_EQ(d.find<QLabel>(QStringLiteral("pnlNome"))->text(), QStringLiteral("JOAO"));
            EXPECT_EQ(d.focusedName(), QStringLiteral("txtSenha"));
            d.type(QStringLiteral("senha2"));
            d.key(Qt::Key_Return);
            EXPECT_FALSE(d.isOpen());
        });
        EXPECT_TRUE(*c.aceito);
        EXPECT_EQ(UsuarioConectado(), 2);
        EXPECT_EQ(UsuarioAtual, QStringLiteral("JOAO"));
        EXPECT_EQ(Dialogs::shownTexts(), QStringList());
        Dialogs::reset();
    }
}
