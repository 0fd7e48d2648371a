// A password hashed with an older cost is hashed anew at the user's next
// successful sign-in, and only then.
#include "core/access/user_data_module.h"
#include "core/config/deployment.h"
#include "core/config/password_hash.h"
#include "core/data/query.h"
#include "core/kernel/main_data_module.h"
#include "core/kernel/working_context.h"
#include "core/login/login_form.h"
#include "core/ui/dialogs.h"
#include "core/ui/form.h"
#include "core/ui/form_driver.h"

#include "testdb.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class LoginRehash : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ResetWorkingContext();
        ASSERT_TRUE(pasta.isValid());
        Deployment::ensure(pasta.path());
        Deployment::load(pasta.path());
        Deployment::current().setMasterPassword(QStringLiteral("ABC123456"));
        PastaSistema = pasta.path() + QLatin1Char('/');
        VIVudorov = &dm;
        ServidorBanco = db.address();
        UsuarioBanco = db.params().user;
        SenhaBanco = db.params().password;
        dm.CONEXAO.Open();
        usuarios = std::make_unique<TDMUsuario>(&dm.CONEXAO);
        DMUsuario = usuarios.get();
    }
    void TearDown() override
    {
        Dialogs::reset();
        DMUsuario = nullptr;
        usuarios.reset();
        VIVudorov = nullptr;
        ResetWorkingContext();
    }
    QString senhaGuardada()
    {
        ::Query q(&dm.CONEXAO);
        q.setSQL(QStringLiteral("SELECT SENHA FROM USUARIO WHERE EMPRESA = 1 AND USUARIO = 1"));
        q.Open();
        return q.value(QStringLiteral("SENHA")).toString();
    }
    void guardar(const QString &hash)
    {
        ::Query q(&dm.CONEXAO);
        q.setSQL(QStringLiteral("UPDATE USUARIO SET SENHA = :S WHERE EMPRESA = 1 AND USUARIO = 1"));
        q.setParam(QStringLiteral("S"), hash);
        ASSERT_EQ(q.ExecSQL(), 1);
    }
    // the sign-in of company 1, user 1 with this password; answers whether
    // it went in. A refused one shows the notice, closed here.
    bool entrar(const QString &senha, bool recusada = false)
    {
        TLOGIN login;
        if (recusada)
            FormDriver::onNextModal([](FormDriver &aviso) { aviso.key(Qt::Key_Return); });
        const int r = FormDriver::run(login, [&](FormDriver &d) {
            d.type(QStringLiteral("txtEmpresa"), QStringLiteral("1"));
            d.type(QStringLiteral("txtUsuario"), QStringLiteral("1"));
            d.type(QStringLiteral("txtSenha"), senha);
            d.key(Qt::Key_Return);
        });
        return r == mrOk;
    }

    QTemporaryDir pasta;
    TestDatabase db;
    RAVAzorudi dm;
    std::unique_ptr<TDMUsuario> usuarios;
};

TEST_F(LoginRehash, AnOlderHashIsMadeAnewAtTheNextSuccessfulSignInOnly)
{
    const int custo = passwords::currentIterations();
    const QString antigo = passwords::hash(QStringLiteral("TESTE"), custo / 10);
    const QString atual = passwords::hash(QStringLiteral("TESTE"));
    struct Caso {
        const char *nome;
        QString guardada;
        QString digitada;
        bool entra, refeito;
    };
    const Caso casos[] = {
        {"senha certa, custo antigo", antigo, QStringLiteral("teste"), true, true},
        {"senha errada, custo antigo", antigo, QStringLiteral("ERRADA"), false, false},
        {"senha mestra, custo antigo", antigo, QStringLiteral("ABC123456"), true, false},
        {"senha certa, custo atual", atual, QStringLiteral("TESTE"), true, false},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        guardar(c.guardada);
        EXPECT_EQ(entrar(c.digitada, !c.entra), c.entra);
        EXPECT_EQ(FormDriver::pendingModals(), 0);
        const QString depois = senhaGuardada();
        if (!c.refeito) {
            EXPECT_EQ(depois.toStdString(), c.guardada.toStdString());
            continue;
        }
        EXPECT_NE(depois.toStdString(), c.guardada.toStdString());
        EXPECT_EQ(depois.split(QLatin1Char('$')).value(1).toInt(), custo);
        EXPECT_FALSE(passwords::needsRehash(depois));
        EXPECT_TRUE(passwords::verify(QStringLiteral("TESTE"), depois));
        EXPECT_TRUE(entrar(QStringLiteral("TESTE"))); // and it signs in with it
        EXPECT_EQ(senhaGuardada(), depois);
    }
}

} // namespace
