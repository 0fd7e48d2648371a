// The login on a real database, driven by keys and objectNames: the checks
// of the password field in their order, the code fields, the password
// field's limits, Esc, the master password, the supervisor gate of the
// administrative keys, and the release check with the installation form.
#include "core/access/form_launcher.h"
#include "core/access/signed_in_user.h"
#include "core/access/supervisor_release.h"
#include "core/access/user_data_module.h"
#include "core/config/deployment.h"
#include "core/data/dberror.h"
#include "core/data/query.h"
#include "core/forms/small_dialogs.h"
#include "core/kernel/error_handler.h"
#include "core/kernel/main_data_module.h"
#include "core/kernel/working_context.h"
#include "core/login/config_form.h"
#include "core/login/login_form.h"
#include "core/login/login_registration.h"
#include "core/ui/db_controls.h"
#include "core/ui/dialogs.h"
#include "core/ui/form.h"
#include "core/ui/form_driver.h"

#include "testdb.h"

#include <QDate>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSysInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

const QString Mestra = QStringLiteral("ABC123456");

class Login : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ResetWorkingContext();
        ASSERT_TRUE(pasta.isValid());
        Deployment::ensure(pasta.path());
        Deployment::load(pasta.path());
        Deployment::current().setMasterPassword(Mestra);
        Deployment::current().setDriveCRoot(pasta.filePath(QStringLiteral("c")));
        PastaSistema = pasta.path() + QLatin1Char('/');
        TTrataErro::setCaminhoLog(pasta.filePath(QStringLiteral("ERP.LOG")));
        VIVudorov = &dm;
        ServidorBanco = db.address();
        UsuarioBanco = db.params().user;
        SenhaBanco = db.params().password;
        dm.CONEXAO.Open();
        usuarios = std::make_unique<TDMUsuario>(&dm.CONEXAO);
        DMUsuario = usuarios.get();
        RegistrarFormulariosLogin();
    }
    void TearDown() override
    {
        Dialogs::reset();
        TTrataErro::setCaminhoLog(QString());
        FormRegistry::liberarInstancias();
        DMUsuario = nullptr;
        usuarios.reset();
        VIVudorov = nullptr;
        LimparUsuarioConectado();
        ResetWorkingContext();
    }

    QVariant config(const QString &coluna, int codigo = 1)
    {
        ::Query q(&dm.CONEXAO);
        q.setSQL(QStringLiteral("SELECT %1 FROM CONFIG WHERE CODIGO = :C").arg(coluna));
        q.setParam(QStringLiteral("C"), codigo);
        q.Open();
        return q.IsEmpty() ? QVariant() : q.value(coluna);
    }
    void executar(const QString &sql)
    {
        dm.CONEXAO.ExecuteDirect(sql);
    }

    // fills the three fields without pressing Enter in the code fields
    static void preencher(FormDriver &d, const QString &empresa, const QString &usuario, const QString &senha)
    {
        d.type(QStringLiteral("txtEmpresa"), empresa);
        d.type(QStringLiteral("txtUsuario"), usuario);
        d.type(QStringLiteral("txtSenha"), senha);
    }

    QTemporaryDir pasta;
    TestDatabase db;
    RAVAzorudi dm;
    std::unique_ptr<TDMUsuario> usuarios;
};

TEST_F(Login, PasswordFieldChecksInOrderWithTheirMessagesAndFocus)
{
    struct Caso {
        const char *empresa, *usuario, *senha, *mensagem, *foco;
    };
    const Caso casos[] = {
        {"1", "1", "", "Informe a senha !", "txtSenha"},
        {"", "", "", "Informe a senha !", "txtSenha"},
        {"", "1", "X", "Informe o Empresa !", "txtEmpresa"},
        {"99", "", "X", "Empresa não encontrada !", "txtEmpresa"},
        {"1", "", "X", "Informe o usuário !", "txtUsuario"},
        {"1", "99", "X", "Usuário não encontrado !", "txtUsuario"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(QStringLiteral("%1/%2/%3").arg(c.empresa, c.usuario, c.senha).toStdString());
        TLOGIN login;
        Dialogs::script({});
        FormDriver::run(login, [&](FormDriver &d) {
            preencher(d, QString::fromUtf8(c.empresa), QString::fromUtf8(c.usuario), QString::fromUtf8(c.senha));
            d.focus(QStringLiteral("txtSenha"));
            d.key(Qt::Key_Return);
            EXPECT_EQ(Dialogs::shownTexts(), QStringList{QString::fromUtf8(c.mensagem)});
            EXPECT_EQ(d.focusedName(), QString::fromLatin1(c.foco));
            EXPECT_TRUE(d.isOpen());
        });
        EXPECT_FALSE(LoginAceito());
        EXPECT_TRUE(UsuarioAtual.isEmpty());
    }
}

// As the launcher shows it, in the white screen colour of the main window,
// every caption of the login still stands out from what is behind it.
TEST_F(Login, LabelsAreReadableOnTheirBackgroundAsTheLauncherShowsThem)
{
    CorTela = QStringLiteral("clWhite");
    CorTexto = QStringLiteral("clBlack");
    int vistos = 0;
    FormDriver::onNextModal([&](FormDriver &d) {
        d.processEvents();
        const QImage img = d.form().grab().toImage();
        for (QLabel *l : d.form().findChildren<QLabel *>()) {
            if (l->text().isEmpty() || !l->isVisible())
                continue;
            const QRect r(l->mapTo(&d.form(), QPoint(0, 0)), l->size());
            int claro = 0, escuro = 255;
            for (int y = r.top(); y <= r.bottom(); ++y)
                for (int x = r.left(); x <= r.right(); ++x) {
                    const int g = qGray(img.pixel(x, y));
                    claro = std::max(claro, g);
                    escuro = std::min(escuro, g);
                }
            EXPECT_GT(claro - escuro, 100) << l->text().toStdString();
            ++vistos;
        }
    });
    Dialogs::script({Dialogs::Yes, Dialogs::Yes});
    AbrirFormulario(QStringLiteral("TLOGIN"));
    EXPECT_GE(vistos, 4); // the title and the three captions
}

TEST_F(Login, WrongPasswordShowsTheNoticeAndAllowsAnotherTry)
{
    TLOGIN login;
    int avisos = 0;
    const int r = FormDriver::run(login, [&](FormDriver &d) {
        preencher(d, QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("ERRADA"));
        for (int tentativa = 0; tentativa < 2; ++tentativa) {
            FormDriver::onNextModal([&](FormDriver &aviso) {
                ++avisos;
                EXPECT_EQ(aviso.form().objectName(), QStringLiteral("TfrmDialago"));
                EXPECT_EQ(aviso.find<QPlainTextEdit>(QStringLiteral("Mensagem"))->toPlainText(),
                          QStringLiteral("Senha/Usuário Inválido !\nDigite a senha corretamente."));
                aviso.key(Qt::Key_Return);
            });
            d.key(QStringLiteral("txtSenha"), Qt::Key_Return);
            EXPECT_TRUE(d.isOpen());
            EXPECT_EQ(d.focusedName(), QStringLiteral("txtSenha"));
        }
        EXPECT_TRUE(UsuarioAtual.isEmpty());
        d.find<QLineEdit>(QStringLiteral("txtSenha"))->clear();
        d.type(QStringLiteral("txtSenha"), QStringLiteral("TESTE"));
        d.key(Qt::Key_Return);
    });
    EXPECT_EQ(avisos, 2);
    EXPECT_EQ(r, mrOk);
    EXPECT_TRUE(LoginAceito());
}

// the notice of a wrong password is the one the start-up made for the run
TEST_F(Login, WrongPasswordUsesTheStartUpsNotice)
{
    TfrmDialago doInicio;
    frmDialago = &doInicio;
    TLOGIN login;
    const Form *mostrado = nullptr;
    FormDriver::run(login, [&](FormDriver &d) {
        preencher(d, QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("ERRADA"));
        FormDriver::onNextModal([&](FormDriver &aviso) {
            mostrado = &aviso.form();
            EXPECT_EQ(doInicio.Mensagem->toPlainText(),
                      QStringLiteral("Senha/Usuário Inválido !\nDigite a senha corretamente."));
            aviso.key(Qt::Key_Return);
        });
        d.key(QStringLiteral("txtSenha"), Qt::Key_Return);
        EXPECT_TRUE(d.isOpen());
    });
    frmDialago = nullptr;
    EXPECT_EQ(mostrado, &doInicio);
    EXPECT_TRUE(doInicio.Mensagem->toPlainText().isEmpty()); // cleared for the next caller
}

TEST_F(Login, EnterOnEmptyCodesLooksUpOneAndSmallLettersLogIn)
{
    TLOGIN login;
    const int r = FormDriver::run(login, [&](FormDriver &d) {
        EXPECT_EQ(d.focusedName(), QStringLiteral("txtEmpresa"));
        d.key(Qt::Key_Return);
        EXPECT_EQ(d.find<QLineEdit>(QStringLiteral("txtEmpresa"))->text(), QStringLiteral("1"));
        EXPECT_EQ(d.find<QLabel>(QStringLiteral("pnl_empresa"))->text(), QStringLiteral("MINHA EMPRESA"));
        EXPECT_EQ(d.focusedName(), QStringLiteral("txtUsuario"));
        d.key(Qt::Key_Return);
        EXPECT_EQ(d.find<QLineEdit>(QStringLiteral("txtUsuario"))->text(), QStringLiteral("1"));
        EXPECT_EQ(d.find<QLabel>(QStringLiteral("pnl_usuario"))->text(), QStringLiteral("ADMINISTRADOR"));
        EXPECT_EQ(d.focusedName(), QStringLiteral("txtSenha"));
        d.type(QStringLiteral("teste"));
        EXPECT_EQ(d.find<QLineEdit>(QStringLiteral("txtSenha"))->text(), QStringLiteral("TESTE"));
        d.key(Qt::Key_Return);
    });
    EXPECT_EQ(r, mrOk);
    EXPECT_TRUE(LoginAceito());
    EXPECT_FALSE(login.Terminar);
    EXPECT_EQ(UsuarioAtual, QStringLiteral("ADMINISTRADOR"));
    EXPECT_EQ(CodigoUsuario, QStringLiteral("1"));
    EXPECT_EQ(UsuarioSuper, QStringLiteral("S"));
    EXPECT_EQ(UsuarioConectado(), 1);
    EXPECT_EQ(EmpresaAtual, 1);
    EXPECT_EQ(CodigoEmpresa, 1);
    EXPECT_EQ(EmpresaRazao, QStringLiteral("MINHA EMPRESA"));
    EXPECT_EQ(NomeSistema, QStringLiteral("ERP"));
    const QString hoje = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
    EXPECT_EQ(DataInicial, hoje);
    EXPECT_EQ(DataFinal, hoje);
    EXPECT_EQ(MesCompetencia, QDate::currentDate().toString(QStringLiteral("MM")));
    EXPECT_EQ(AnoCompetencia, QDate::currentDate().toString(QStringLiteral("yyyy")));
    // the fixed folder of the installation, under its drive-C root
    EXPECT_TRUE(QDir(pasta.filePath(QStringLiteral("c/html"))).exists());
    EXPECT_TRUE(DMUsuario->USUARIO.Active());
    EXPECT_EQ(DMUsuario->USUARIO.FieldByName(QStringLiteral("USUARIO")).AsInteger(), 1);
}

TEST_F(Login, UnknownCompanyOnEnterKeepsTheFocus)
{
    TLOGIN login;
    Dialogs::script({});
    FormDriver::run(login, [&](FormDriver &d) {
        d.type(QStringLiteral("txtEmpresa"), QStringLiteral("42"));
        d.key(Qt::Key_Return);
        EXPECT_EQ(Dialogs::shownTexts(), QStringList{QStringLiteral("Empresa não encontrada !")});
        EXPECT_EQ(d.focusedName(), QStringLiteral("txtEmpresa"));
        // an unknown user moves nothing and says nothing
        d.focus(QStringLiteral("txtUsuario"));
        d.type(QStringLiteral("77"));
        d.key(Qt::Key_Return);
        EXPECT_EQ(d.focusedName(), QStringLiteral("txtUsuario"));
        EXPECT_EQ(Dialogs::shown().size(), 1);
    });
}

TEST_F(Login, PasswordTakesTwelveCapitalsShownAsStars)
{
    TLOGIN login;
    FormDriver::run(login, [&](FormDriver &d) {
        d.type(QStringLiteral("txtSenha"), QStringLiteral("abcdefghijklmn"));
        auto *senha = d.find<QLineEdit>(QStringLiteral("txtSenha"));
        EXPECT_EQ(senha->text(), QStringLiteral("ABCDEFGHIJKL"));
        EXPECT_EQ(senha->echoMode(), QLineEdit::Password);
    });
}

TEST_F(Login, EscThenNoKeepsTheFormAndYesEndsTheProgram)
{
    TLOGIN login;
    Dialogs::script({Dialogs::No, Dialogs::Yes});
    const int r = FormDriver::run(login, [&](FormDriver &d) {
        d.type(QStringLiteral("txtEmpresa"), QStringLiteral("1"));
        d.key(Qt::Key_Escape);
        EXPECT_TRUE(d.isOpen());
        EXPECT_FALSE(login.Terminar);
        EXPECT_TRUE(dm.CONEXAO.Connected());
        EXPECT_EQ(d.find<QLineEdit>(QStringLiteral("txtEmpresa"))->text(), QStringLiteral("1"));
        EXPECT_EQ(d.focusedName(), QStringLiteral("txtEmpresa"));
        d.key(Qt::Key_Escape);
    });
    ASSERT_EQ(Dialogs::shown().size(), 2);
    EXPECT_EQ(Dialogs::shown()[0].text, QStringLiteral("Sair do Sistema ? "));
    EXPECT_EQ(Dialogs::shown()[0].kind, Dialogs::Kind::Confirmation);
    EXPECT_EQ(r, mrAbort);
    EXPECT_TRUE(login.Terminar);
    EXPECT_FALSE(LoginAceito());
    EXPECT_FALSE(dm.CONEXAO.Connected());
}

TEST_F(Login, MasterPasswordLogsInAsSupervisorOnlyWithAnExistingUser)
{
    {
        TLOGIN login;
        Dialogs::script({});
        FormDriver::run(login, [&](FormDriver &d) {
            preencher(d, QStringLiteral("1"), QStringLiteral("99"), QStringLiteral("abc123456"));
            d.key(Qt::Key_Return);
            EXPECT_EQ(Dialogs::shownTexts(), QStringList{QStringLiteral("Usuário não encontrado !")});
        });
        EXPECT_TRUE(UsuarioAtual.isEmpty());
    }
    TLOGIN login;
    const int r = FormDriver::run(login, [&](FormDriver &d) {
        preencher(d, QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("abc123456"));
        d.key(Qt::Key_Return);
    });
    EXPECT_EQ(r, mrOk);
    EXPECT_EQ(UsuarioAtual, QStringLiteral("SUPERVISOR"));
    EXPECT_EQ(UsuarioSuper, QStringLiteral("S"));
    EXPECT_EQ(CodigoUsuario, QStringLiteral("000"));
}

// stand-ins for the release dialog and the company register, so that the
// test sees what the keys open
class Registro : public Form
{
public:
    Registro(const QString &nome, bool libera, QStringList &abertos) : libera_(libera), abertos_(abertos)
    {
        setObjectName(nome);
    }

protected:
    void FormShow() override
    {
        abertos_ << objectName();
        if (objectName() == QLatin1String("TfrmLiberacao")) {
            // a super user's release
            LiberadoSupervisor = libera_;
            if (libera_)
                UsuarioSuper = QStringLiteral("S");
        }
    }

private:
    bool libera_;
    QStringList &abertos_;
};

TEST_F(Login, AdministrativeKeysOpenTheirFormOnlyAfterARelease)
{
    struct Caso {
        Qt::Key tecla;
        Qt::KeyboardModifiers mods;
        const char *classe;
    };
    const Caso casos[] = {{Qt::Key_S, Qt::ControlModifier, "TfrmSQL"},
                          {Qt::Key_F10, Qt::NoModifier, "TCADEMPRESA"},
                          {Qt::Key_F11, Qt::NoModifier, "TfrmDatabase"}};
    for (const Caso &c : casos) {
        for (const bool libera : {false, true}) {
            SCOPED_TRACE(std::string(c.classe) + (libera ? " liberado" : " recusado"));
            QStringList abertos;
            FormRegistry::registrar(QStringLiteral("TfrmLiberacao"),
                                    [&] { return new Registro(QStringLiteral("TfrmLiberacao"), libera, abertos); });
            FormRegistry::registrar(QString::fromLatin1(c.classe),
                                    [&] { return new Registro(QString::fromLatin1(c.classe), false, abertos); });
            // a release left from before counts for nothing
            LiberadoSupervisor = true;
            TLOGIN login;
            FormDriver::run(login, [&](FormDriver &d) {
                FormDriver::onNextModal([](FormDriver &) {});
                if (libera)
                    FormDriver::onNextModal([](FormDriver &) {});
                d.key(c.tecla, c.mods);
                EXPECT_TRUE(d.isOpen());
            });
            QStringList esperado{QStringLiteral("TfrmLiberacao")};
            if (libera)
                esperado << QString::fromLatin1(c.classe);
            EXPECT_EQ(abertos, esperado);
            FormRegistry::liberarInstancias();
            FormRegistry::remover(QStringLiteral("TfrmLiberacao"));
            FormRegistry::remover(QString::fromLatin1(c.classe));
        }
    }
}

TEST_F(Login, RealReleaseDialogRefusedOpensNothingAndGrantedOpensTheRegister)
{
    QStringList abertos;
    FormRegistry::registrar(QStringLiteral("TCADEMPRESA"),
                            [&] { return new Registro(QStringLiteral("TCADEMPRESA"), false, abertos); });
    for (const bool certa : {false, true}) {
        SCOPED_TRACE(certa ? "senha certa" : "senha errada");
        abertos.clear();
        TLOGIN login;
        Dialogs::script({});
        FormDriver::run(login, [&](FormDriver &d) {
            FormDriver::onNextModal([&](FormDriver &r) {
                EXPECT_NE(dynamic_cast<TfrmLiberacao *>(&r.form()), nullptr);
                r.type(QStringLiteral("txtUsuario"), QStringLiteral("1"));
                r.type(QStringLiteral("txtSenha"), certa ? QStringLiteral("TESTE") : QStringLiteral("ERRADA"));
                r.click(QStringLiteral("cmdOK"));
                if (!certa)
                    r.click(QStringLiteral("cmdSair"));
            });
            if (certa)
                FormDriver::onNextModal([](FormDriver &) {});
            d.key(Qt::Key_F10);
            EXPECT_TRUE(d.isOpen());
        });
        EXPECT_EQ(abertos, certa ? QStringList{QStringLiteral("TCADEMPRESA")} : QStringList{});
        FormRegistry::liberarInstancias();
    }
    FormRegistry::remover(QStringLiteral("TCADEMPRESA"));
}

TEST_F(Login, AdministrativeFormNotBuiltSaysSo)
{
    FormRegistry::registrar(QStringLiteral("TfrmLiberacao"), [] {
        auto *f = new Form;
        f->setObjectName(QStringLiteral("TfrmLiberacao"));
        f->OnShow = [](Form &) {
            LiberadoSupervisor = true;
            UsuarioSuper = QStringLiteral("S");
        };
        return f;
    });
    FormRegistry::remover(QStringLiteral("TfrmSQL"));
    TLOGIN login;
    Dialogs::script({});
    FormDriver::run(login, [&](FormDriver &d) {
        FormDriver::onNextModal([](FormDriver &) {});
        d.key(Qt::Key_S, Qt::ControlModifier);
    });
    EXPECT_EQ(Dialogs::shownTexts(), QStringList{QString::fromUtf8(AvisoFormularioIndisponivel)});
    FormRegistry::liberarInstancias();
    FormRegistry::remover(QStringLiteral("TfrmLiberacao"));
}

TEST_F(Login, ReleaseCheckComparesAndWritesOnlyTheInstallationRow)
{
    executar(QStringLiteral("INSERT INTO CONFIG (CODIGO, VERSAO, RELEASE_DB, RELEASE_SYS, SISTEMA) "
                            "VALUES (2, '7', '20170101', '20170101', 'Lumetra')"));
    struct Caso {
        const char *release;
        bool segue;
        const char *banco; // how the message shows RELEASE_DB
    };
    const Caso casos[] = {{"20180429", true, ""}, {"20190101", true, ""}, {"20180428", false, "20180428"},
                          {"0", false, ""}};
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.release);
        executar(QStringLiteral("UPDATE CONFIG SET VERSAO = '14', RELEASE_SYS = '20170101', RELEASE_DB = '%1' "
                                "WHERE CODIGO = 1").arg(QLatin1String(c.release)));
        TLOGIN login;
        Dialogs::Script script;
        EXPECT_EQ(login.VerificarVersao(), c.segue);
        EXPECT_EQ(NomeSistema, QStringLiteral("ERP"));
        if (c.segue) {
            EXPECT_TRUE(script.shown().isEmpty());
            EXPECT_EQ(config(QStringLiteral("VERSAO")).toString(), QStringLiteral("14"));
            EXPECT_EQ(config(QStringLiteral("RELEASE_SYS")).toString(), QStringLiteral("20170101"));
        } else {
            ASSERT_EQ(script.shown().size(), 1);
            EXPECT_EQ(script.shown()[0].kind, Dialogs::Kind::Information);
            EXPECT_EQ(script.shown()[0].text,
                      QStringLiteral("Atualização Necessária !!!\n\nVersão [15]\n\nCompilação software [20180429]\n\n"
                                     "Banco dados SQL[%1]\n\nUtilize o aplicativo que esta na pasta do sistema:\n%2")
                          .arg(QLatin1String(c.banco), PastaSistema + QStringLiteral("Dravenor.exe")));
            EXPECT_EQ(config(QStringLiteral("VERSAO")).toString(), QStringLiteral("15"));
            EXPECT_EQ(config(QStringLiteral("RELEASE_SYS")).toString(), QStringLiteral("20180429"));
        }
        EXPECT_EQ(config(QStringLiteral("RELEASE_DB")).toString(), QLatin1String(c.release));
        // the version register's own row is never touched
        EXPECT_EQ(config(QStringLiteral("VERSAO"), 2).toString(), QStringLiteral("7"));
        EXPECT_EQ(config(QStringLiteral("RELEASE_SYS"), 2).toString(), QStringLiteral("20170101"));
    }
}

TEST_F(Login, ReleaseThatIsNotANumberStopsWithoutWriting)
{
    executar(QStringLiteral("UPDATE CONFIG SET VERSAO = '14', RELEASE_DB = '2018A' WHERE CODIGO = 1"));
    TLOGIN login;
    Dialogs::Script script;
    EXPECT_THROW(login.VerificarVersao(), ConvertError);
    EXPECT_EQ(config(QStringLiteral("VERSAO")).toString(), QStringLiteral("14"));
}

TEST_F(Login, EmptyConfigOpensTheInstallationFormAndStops)
{
    executar(QStringLiteral("DELETE FROM CONFIG"));
    TLOGIN login;
    Form casca;
    bool segue = true;
    Dialogs::script({Dialogs::Yes});
    FormDriver::run(casca, [&](FormDriver &) {
        FormDriver::onNextModal([&](FormDriver &d) {
            EXPECT_EQ(d.form().objectName(), QStringLiteral("TfrmCadConfig"));
            EXPECT_EQ(d.form().Caption(), QStringLiteral("Configuração "));
            d.key(Qt::Key_F2);
            EXPECT_EQ(d.focusedName(), QStringLiteral("dbNome"));
            EXPECT_EQ(d.find<DBEdit>(QStringLiteral("dbCodigo"))->text(), QStringLiteral("1"));
            d.type(QStringLiteral("nova instalação"));
            // leaving while editing is refused with the form's warning
            d.closeWindow();
            EXPECT_TRUE(d.isOpen());
            d.key(Qt::Key_F5);
            d.key(Qt::Key_F9);
            EXPECT_FALSE(d.isOpen());
        });
        segue = login.VerificarVersao();
    });
    EXPECT_FALSE(segue);
    EXPECT_EQ(Dialogs::shownTexts(), (QStringList{QStringLiteral("Falta os parâmetros de atualização do sistema !"),
                                                  QStringLiteral("Grave as informações antes de sair !")}));
    EXPECT_EQ(config(QStringLiteral("NOME")).toString(), QStringLiteral("NOVA INSTALAÇÃO"));
    EXPECT_EQ(config(QStringLiteral("PESSOA")).toString(), QStringLiteral("J"));
    EXPECT_EQ(config(QStringLiteral("SEGMENTO")).toInt(), 1);
    // a row made here is older than the program: the next login asks for the updater
    EXPECT_EQ(config(QStringLiteral("RELEASE_DB")).toString(), QStringLiteral("20161010"));
    Dialogs::script({});
    EXPECT_FALSE(login.VerificarVersao());
}

TEST_F(Login, InstallationFormAlwaysShowsRowOneAndAlterStampsTheRelease)
{
    executar(QStringLiteral("INSERT INTO CONFIG (CODIGO, NOME) VALUES (2, 'OUTRA')"));
    TfrmCadConfig f;
    Dialogs::script({});
    FormDriver::run(f, [&](FormDriver &d) {
        EXPECT_EQ(d.find<DBEdit>(QStringLiteral("dbNome"))->text(), QStringLiteral("MINHA EMPRESA"));
        d.focus(QStringLiteral("dbCodigo"));
        d.key(Qt::Key_Return);
        EXPECT_EQ(d.find<DBEdit>(QStringLiteral("dbCodigo"))->text(), QStringLiteral("1"));
        d.key(Qt::Key_F3);
        d.find<DBEdit>(QStringLiteral("dbFantasia"))->clear();
        d.type(QStringLiteral("dbFantasia"), QStringLiteral("loja"));
        d.key(Qt::Key_F5);
        d.key(Qt::Key_F9);
    });
    EXPECT_EQ(config(QStringLiteral("FANTASIA")).toString(), QStringLiteral("LOJA"));
    EXPECT_EQ(config(QStringLiteral("RELEASE_DB")).toString(), QStringLiteral("20161010"));
    EXPECT_EQ(config(QStringLiteral("NOME"), 2).toString(), QStringLiteral("OUTRA"));
}

TEST_F(Login, TerminalNameIsTheHostNameCutTo15)
{
    NomeTerminal = QStringLiteral("ANTERIOR");
    ObterEstacaoUsuario();
    const QString host = QSysInfo::machineHostName().trimmed();
    EXPECT_EQ(NomeTerminal, host.isEmpty() ? QStringLiteral("ANTERIOR") : host.left(15));
    EXPECT_LE(NomeTerminal.size(), 15);
}

TEST_F(Login, Screenshot)
{
    TLOGIN login;
    EXPECT_EQ(login.size(), QSize(700, 296));
    FormDriver::run(login, [&](FormDriver &d) {
        d.key(Qt::Key_Return);
        d.key(Qt::Key_Return);
        d.type(QStringLiteral("teste"));
        const QString destino = qEnvironmentVariable("ERP_LOGIN_SCREENSHOT", QStringLiteral("/work/login-form.png"));
        EXPECT_TRUE(d.form().grab().save(destino));
    });
}

} // namespace
