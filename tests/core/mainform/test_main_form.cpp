// The main window on a real database: tiles and their checks, the menu
// rights of a normal user, the hot keys (the Ctrl-then-F-key rule, security
// mode, the SQL console behind a release), the company header and the
// module switches, the idle panel.
#include "tests/core/access/access_fixture.h"

#include "core/access/form_launcher.h"
#include "core/access/menu_access.h"
#include "core/access/supervisor_release.h"
#include "core/mainform/form_catalog.h"
#include "core/mainform/main_form.h"
#include "core/mainform/shortcuts.h"
#include "core/mainform/tiles.h"
#include "core/kernel/query_helpers.h"
#include "core/session/idle_watcher.h"
#include "core/mainmenu/main_menu.h"
#include "core/ui/form.h"
#include "core/ui/form_driver.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QLabel>
#include <QMenuBar>
#include <QToolButton>

namespace {

// every form the window opens is recorded instead of shown
struct Abertos {
    QStringList classes;
    Form::ModalRunner anterior;
    Abertos() : anterior(Form::modalRunner())
    {
        Form::setModalRunner([this](Form &f) {
            classes << f.objectName();
            return int(mrCancel);
        });
    }
    ~Abertos() { Form::setModalRunner(anterior); }
};

void registrarFalso(const QString &classe)
{
    FormRegistry::registrar(classe, [classe] {
        auto *f = new Form;
        f->setObjectName(classe);
        return f;
    });
}

class MainFormTest : public AccessTest
{
protected:
    void SetUp() override
    {
        AccessTest::SetUp();
        RegistrarTodosFormularios();
        for (const char *c : {"TLCT_VENDA", "TCalculadora", "TCalendario", "TPESQUISA_PRODUTO", "TfrmSQL", "TCADUSUARIO"})
            registrarFalso(QString::fromLatin1(c));
        exec(QStringLiteral("INSERT INTO CIDADE (CIDADE, DESCRICAO, UF, CODIGO_MUNICIPIO) VALUES (1302603, 'MANAUS', 'AM', 1302603)"));
        exec(QStringLiteral("UPDATE EMPRESA SET CIDADE = 1302603 WHERE EMPRESA = 1"));
        exec(QStringLiteral("UPDATE EMPRESA SET RAZAO = 'DISTRIBUIDORA MODELO LTDA', ENDERECO = 'RUA DAS FLORES', "
                            "NUMERO = 120, CEP = '69000-000', DDD_FONE = 92, FONE = '32334455', "
                            "EMAIL = 'contato@modelo.com.br', HOMEPAGE = 'www.modelo.com.br' WHERE EMPRESA = 1"));
        CodigoEmpresa = 1;
        EmpresaAtual = 1;
    }
    void TearDown() override
    {
        ModoSeguranca = false;
        UltimaTecla = 0;
        AccessTest::TearDown();
    }

    static void tecla(QWidget *w, Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier)
    {
        QKeyEvent press(QEvent::KeyPress, k, m);
        QCoreApplication::sendEvent(w, &press);
        QKeyEvent release(QEvent::KeyRelease, k, m);
        QCoreApplication::sendEvent(w, &release);
    }
    // as a person types it: Ctrl goes down, the key goes down and up, Ctrl
    // goes up; each event made afresh, as the platform makes them, for the
    // widget with the focus, the loop turned after each
    static void comCtrl(QWidget *janela, Qt::Key k)
    {
        const auto enviar = [janela](QEvent::Type tipo, Qt::Key tecla, Qt::KeyboardModifiers m) {
            QWidget *foco = QApplication::focusWidget();
            QKeyEvent e(tipo, tecla, m);
            QApplication::sendEvent(foco ? foco : janela, &e);
            QApplication::processEvents();
        };
        enviar(QEvent::KeyPress, Qt::Key_Control, Qt::ControlModifier);
        enviar(QEvent::KeyPress, k, Qt::ControlModifier);
        enviar(QEvent::KeyRelease, k, Qt::ControlModifier);
        enviar(QEvent::KeyRelease, Qt::Key_Control, Qt::NoModifier);
    }
};

} // namespace

TEST_F(MainFormTest, TilesCheckTheMenuItemOrTheSuperUser)
{
    TMenu menu;
    EXPECT_EQ(TilesPrincipais().size(), 24u);
    // the five by five grid, the last cell empty
    EXPECT_EQ(menu.tile(QStringLiteral("cmdReceber"))->geometry(), QRect(272, 114, 187, 108));
    EXPECT_EQ(menu.tile(QStringLiteral("cmdLogin"))->geometry(), QRect(848, 562, 187, 108));

    Abertos abertos;
    Dialogs::Script s;
    // MARIA has no rights row for the orders item and is not a super user
    menu.ClicarTile(QStringLiteral("cmdFaturamento"));
    menu.ClicarTile(QStringLiteral("cmdUsuario"));
    EXPECT_EQ(abertos.classes, QStringList());
    EXPECT_EQ(Dialogs::shownTexts(), (QStringList{"Acesso negado !!!", "Acesso negado !!!"}));

    DefinirUsuarioConectado(3, QStringLiteral("ANA"), QStringLiteral("S"));
    menu.ClicarTile(QStringLiteral("cmdFaturamento"));
    menu.ClicarTile(QStringLiteral("cmdUsuario"));
    EXPECT_EQ(abertos.classes, (QStringList{"TLCT_VENDA", "TCADUSUARIO"}));
}

// Every tile is reached by Tab, row by row, and Enter opens the one in focus.
TEST_F(MainFormTest, TabWalksTheTilesRowByRowAndEnterOpensTheOneInFocus)
{
    registrarFalso(QStringLiteral("TfrmSPEDFiscal"));
    registrarFalso(QStringLiteral("TfrmSPEDContribuicoes"));
    TMenu menu;
    menu.show();
    QApplication::setActiveWindow(&menu);
    Abertos abertos;
    Dialogs::Script s;
    menu.tile(QStringLiteral("cmdSFV"))->setFocus(Qt::TabFocusReason);
    const struct {
        const char *tile;
        const char *abre;
    } passos[] = {{"cmdSpedFiscal", "TfrmSPEDFiscal"}, {"cmdSPEDContribuicoes", "TfrmSPEDContribuicoes"}};
    for (const auto &p : passos) {
        tecla(QApplication::focusWidget(), Qt::Key_Tab);
        ASSERT_NE(QApplication::focusWidget(), nullptr);
        EXPECT_EQ(QApplication::focusWidget()->objectName(), QString::fromLatin1(p.tile));
        tecla(QApplication::focusWidget(), Qt::Key_Return);
        EXPECT_EQ(abertos.classes.value(abertos.classes.size() - 1), QString::fromLatin1(p.abre));
    }
    // the last tile of a row is followed by the first of the next
    menu.tile(QStringLiteral("cmdCaixa"))->setFocus(Qt::TabFocusReason);
    tecla(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget()->objectName(), QStringLiteral("cmdCompras"));
    EXPECT_EQ(abertos.classes.size(), 2);
}

TEST_F(MainFormTest, AfterLoginRightsHeaderAndModuleSwitches)
{
    exec(QStringLiteral("UPDATE EMPRESA SET MODULO_SERVICO = 'N', MODULO_FATURAMENTO = 'S' WHERE EMPRESA = 1"));
    AbrirConsulta(VIVudorov->SQL_EMPRESA, VIVudorov->EMPRESA, {1});
    TMenu menu;
    Dialogs::Script s;
    menu.AposLogin();
    // a normal user: every item closed until its right is given
    QAction *pedidos = AcaoMenuPrincipal(menu.MenuP, QStringLiteral("MNUPedidos"));
    ASSERT_NE(pedidos, nullptr);
    EXPECT_FALSE(pedidos->isEnabled());
    EXPECT_GT(count(QStringLiteral("SELECT COUNT(*) FROM USUARIO_ACESSO WHERE USUARIO = 1")), 200);
    EXPECT_TRUE(menu.windowTitle().startsWith(QStringLiteral("Empresa[0001] -> DISTRIBUIDORA MODELO LTDA     ")));
    EXPECT_EQ(menu.pnlRazao->text(), QStringLiteral("[001] - Distribuidora Modelo Ltda"));
    EXPECT_EQ(menu.pnlNumero->text(), QStringLiteral("Número:120"));
    EXPECT_EQ(menu.pnlFone->text(), QStringLiteral("Fone:(92)32334455"));
    EXPECT_TRUE(menu.pnlEndereco->text().endsWith(QStringLiteral(" CEP:69000-000")));
    EXPECT_TRUE(menu.pnlData->text().startsWith(QStringLiteral("Hoje ")));
    EXPECT_TRUE(menu.SBServidor->text().startsWith(QStringLiteral("Servidor:")));
    EXPECT_TRUE(menu.Timer->Contando());
    EXPECT_FALSE(AcaoMenuPrincipal(menu.MenuP, QStringLiteral("MNULanamentoOrdemServico"))->isVisible());
    EXPECT_TRUE(AcaoMenuPrincipal(menu.MenuP, QStringLiteral("MNUPedidos"))->isVisible());

    // the right given, the next build opens the item; the service items come
    // back with the switch
    exec(QStringLiteral("UPDATE USUARIO_ACESSO SET HABILITAR = 'S' WHERE USUARIO = 1 AND ITEM = "
                        "(SELECT ITEM FROM MENU WHERE MENU = 'MNUPEDIDOS')"));
    exec(QStringLiteral("UPDATE EMPRESA SET MODULO_SERVICO = 'S' WHERE EMPRESA = 1"));
    menu.AplicarPermissoesMenu();
    menu.DadosEmpresa();
    menu.ConfiguraModulo();
    EXPECT_TRUE(pedidos->isEnabled());
    EXPECT_TRUE(AcaoMenuPrincipal(menu.MenuP, QStringLiteral("MNULanamentoOrdemServico"))->isVisible());
}

TEST_F(MainFormTest, HotKeysCtrlThenFunctionKeyAndSecurityMode)
{
    TMenu menu;
    Abertos abertos;
    Dialogs::Script s;
    QWidget outra; // another window of the program
    outra.setObjectName(QStringLiteral("outra"));

    // Ctrl pressed and released on its own, then F3: the calculator
    tecla(&outra, Qt::Key_Control);
    tecla(&outra, Qt::Key_F3);
    EXPECT_EQ(abertos.classes, QStringList{"TCalculadora"});
    EXPECT_EQ(UltimaTecla, 114);
    // F3 alone elsewhere is not a short cut
    tecla(&outra, Qt::Key_F3);
    EXPECT_EQ(abertos.classes.size(), 1);

    // security mode: the product search is refused, the calendar opens
    ModoSeguranca = true;
    tecla(&outra, Qt::Key_F5, Qt::ControlModifier);
    tecla(&outra, Qt::Key_F4, Qt::ControlModifier);
    tecla(&menu, Qt::Key_P, Qt::ControlModifier);
    EXPECT_EQ(abertos.classes, (QStringList{"TCalculadora", "TCalendario"}));
    EXPECT_EQ(Dialogs::shownTexts(),
              (QStringList{"Atenção: Modo de Segurança ativado !", "Atenção: Modo de Segurança ativado !"}));
    ModoSeguranca = false;

    // Ctrl+F3 on the main window opens the calculator once
    tecla(&menu, Qt::Key_F3, Qt::ControlModifier);
    EXPECT_EQ(abertos.classes.count(QStringLiteral("TCalculadora")), 2);

    // a form whose own keys take F3 still leaves Ctrl, F3 to the short cut
    Form cadastro;
    cadastro.setKeyPreview(true);
    cadastro.show();
    int f3DoCadastro = 0;
    cadastro.OnKeyDown = [&](Form &, QKeyEvent *e) { return e->key() == Qt::Key_F3 && ++f3DoCadastro; };
    tecla(&cadastro, Qt::Key_Control);
    tecla(&cadastro, Qt::Key_F3);
    EXPECT_EQ(abertos.classes.count(QStringLiteral("TCalculadora")), 3);
    EXPECT_EQ(f3DoCadastro, 0);
    tecla(&cadastro, Qt::Key_F3);
    EXPECT_EQ(f3DoCadastro, 1);
    EXPECT_EQ(abertos.classes.count(QStringLiteral("TCalculadora")), 3);
}

TEST_F(MainFormTest, CtrlShortCutsTypedOnTheMainWindow)
{
    for (const char *c : {"TAjuda", "TfrmBlocoNotas"})
        registrarFalso(QString::fromLatin1(c));
    TMenu menu;
    menu.IniciarAoMostrar = false;
    menu.show();
    QApplication::setActiveWindow(&menu);
    Abertos abertos;
    Dialogs::Script s;
    const struct {
        Qt::Key tecla;
        const char *abre;
    } casos[] = {{Qt::Key_S, "frmLiberacao"}, // the SQL console asks for the release first
                 {Qt::Key_F1, "TAjuda"},
                 {Qt::Key_F3, "TCalculadora"},
                 {Qt::Key_F9, "TfrmBlocoNotas"},
                 {Qt::Key_P, "TPESQUISA_PRODUTO"}};
    for (const auto &c : casos) {
        abertos.classes.clear();
        comCtrl(&menu, c.tecla);
        EXPECT_EQ(abertos.classes, QStringList{QString::fromLatin1(c.abre)}) << c.abre;
    }
}

TEST_F(MainFormTest, AskedToEndTheWindowsCloseThroughTheirOwnGuards)
{
    TMenu menu;
    menu.IniciarAoMostrar = false;
    int fins = 0;
    menu.Encerrar = [&] { ++fins; };
    menu.show();
    // a register form with an edit open refuses to close, and says why
    bool editando = true;
    Form cadastro;
    cadastro.OnCloseQuery = [&](Form &) {
        if (editando)
            Dialogs::Warning(QStringLiteral("Grave ou cancele a alteração antes de sair."));
        return !editando;
    };
    cadastro.show();
    Form ferramenta;
    ferramenta.show();
    Dialogs::Script s;

    menu.PedirEncerramento();
    EXPECT_TRUE(cadastro.isVisible());
    EXPECT_TRUE(menu.isVisible());
    EXPECT_EQ(fins, 0);
    EXPECT_FALSE(menu.EncerradoAPedido());
    EXPECT_EQ(Dialogs::shownTexts(), QStringList{"Grave ou cancele a alteração antes de sair."});

    editando = false;
    menu.PedirEncerramento();
    EXPECT_FALSE(cadastro.isVisible());
    EXPECT_FALSE(ferramenta.isVisible());
    EXPECT_FALSE(menu.isVisible());
    EXPECT_EQ(fins, 1);
    EXPECT_TRUE(menu.EncerradoAPedido());
}

TEST_F(MainFormTest, SqlConsoleOnlyAfterARelease)
{
    TMenu menu;
    Abertos abertos;
    Dialogs::Script s;
    // the release dialog closed without a password: nothing opens
    tecla(&menu, Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(abertos.classes, QStringList{"frmLiberacao"});
    EXPECT_EQ(UsuarioAtual, QStringLiteral("MARIA"));

    // the master password typed in the release opens the console
    Form::setModalRunner([&](Form &f) {
        abertos.classes << f.objectName();
        if (auto *l = qobject_cast<TfrmLiberacao *>(&f)) {
            l->txtSenha->setText(MestraTeste);
            l->Liberar();
        }
        return int(mrOk);
    });
    tecla(&menu, Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(abertos.classes, (QStringList{"frmLiberacao", "frmLiberacao", "TfrmSQL"}));
}

TEST_F(MainFormTest, IdlePanelAndEscAsksBeforeEnding)
{
    TMenu menu;
    bool terminou = false;
    menu.Encerrar = [&] { terminou = true; };
    ContadorOcioso = 0;
    menu.Timer->Contar();
    EXPECT_EQ(menu.SBOcioso->text(), QStringLiteral("Tempo ocioso :00:00:01"));
    ContadorOcioso = 3 * 86400;
    menu.Timer->Contar(); // days of idleness never raise
    EXPECT_TRUE(menu.SBOcioso->text().startsWith(QStringLiteral("Tempo ocioso :3d")));
    tecla(&menu, Qt::Key_Shift); // any key puts the count back to zero
    EXPECT_EQ(menu.SBOcioso->text(), QStringLiteral("Tempo ocioso :00:00:00"));

    Dialogs::script({Dialogs::No, Dialogs::Yes});
    tecla(&menu, Qt::Key_Escape);
    EXPECT_FALSE(terminou);
    tecla(&menu, Qt::Key_Escape);
    EXPECT_TRUE(terminou);
    Dialogs::reset();
}

TEST_F(MainFormTest, FirstShowRunsTheLoginThenOpensTheWork)
{
    Form palco; // the driver needs a form of its own to run the login from
    TMenu menu;
    bool terminou = false;
    menu.Encerrar = [&] { terminou = true; };
    LimparUsuarioConectado();
    UsuarioAtual.clear();
    FormDriver::run(palco, [&](FormDriver &) {
        FormDriver::onNextModal([](FormDriver &d) {
            d.type(QStringLiteral("txtEmpresa"), QStringLiteral("1"));
            d.type(QStringLiteral("txtUsuario"), QStringLiteral("1"));
            d.type(QStringLiteral("txtSenha"), QStringLiteral("senha1"));
            d.key(Qt::Key_Return);
        });
        EXPECT_TRUE(menu.Iniciar());
    });
    EXPECT_FALSE(terminou);
    EXPECT_EQ(UsuarioAtual, QStringLiteral("MARIA"));
    EXPECT_EQ(LimiteOcioso, 6000);
    EXPECT_TRUE(menu.windowTitle().startsWith(QStringLiteral("Empresa[0001] -> DISTRIBUIDORA MODELO LTDA")));
    EXPECT_FALSE(AcaoMenuPrincipal(menu.MenuP, QStringLiteral("MNUPedidos"))->isEnabled());

    // a login given up ends the program
    TMenu outra;
    outra.Encerrar = [&] { terminou = true; };
    Dialogs::script({Dialogs::Yes});
    FormDriver::run(palco, [&](FormDriver &) {
        FormDriver::onNextModal([](FormDriver &d) { d.key(Qt::Key_Escape); });
        EXPECT_FALSE(outra.Iniciar());
    });
    Dialogs::reset();
    EXPECT_TRUE(terminou);
}

TEST_F(MainFormTest, CompanySwitchRefreshesTheHeaderAndTheModules)
{
    exec(QStringLiteral("INSERT INTO EMPRESA (EMPRESA, CONTADOR, RESPONSAVEL, CNAE, CIDADE, FANTASIA, RAZAO, CNPJ, ENDERECO, "
                        "BAIRRO, CEP, NATUREZA_JURIDICA, NUMERO, MODULO_SERVICO) VALUES (2, 0, 0, 0, 1302603, "
                        "'FILIAL', 'MODELO FILIAL LTDA', '', 'RUA B', 'CENTRO', '69000-100', 0, 7, 'S')"));
    exec(QStringLiteral("UPDATE EMPRESA SET MODULO_SERVICO = 'N' WHERE EMPRESA = 1"));
    AbrirConsulta(VIVudorov->SQL_EMPRESA, VIVudorov->EMPRESA, {1});
    DefinirUsuarioConectado(3, QStringLiteral("ANA"), QStringLiteral("S"));
    TMenu menu;
    menu.DadosEmpresa();
    menu.ConfiguraModulo();
    const QString titulo = menu.windowTitle();
    EXPECT_FALSE(AcaoMenuPrincipal(menu.MenuP, QStringLiteral("MNULanamentoOrdemServico"))->isVisible());

    Form palco;
    FormDriver::run(palco, [&](FormDriver &) {
        FormDriver::onNextModal([](FormDriver &d) {
            d.type(QStringLiteral("txtEmpresa"), QStringLiteral("2"));
            d.key(Qt::Key_Return);
        });
        QKeyEvent f2(QEvent::KeyPress, Qt::Key_F2, Qt::NoModifier);
        EXPECT_TRUE(menu.TeclaPrincipal(&f2));
    });
    EXPECT_EQ(CodigoEmpresa, 2);
    EXPECT_EQ(EmpresaNumero, QStringLiteral("7"));
    EXPECT_EQ(menu.pnlRazao->text(), QStringLiteral("[002] - Modelo Filial Ltda"));
    EXPECT_EQ(menu.pnlNumero->text(), QStringLiteral("Número:7"));
    EXPECT_TRUE(AcaoMenuPrincipal(menu.MenuP, QStringLiteral("MNULanamentoOrdemServico"))->isVisible());
    EXPECT_EQ(menu.windowTitle(), titulo); // the caption keeps the company of the login

    // in security mode F2 is refused
    ModoSeguranca = true;
    Dialogs::Script s;
    QKeyEvent f2(QEvent::KeyPress, Qt::Key_F2, Qt::NoModifier);
    EXPECT_TRUE(menu.TeclaPrincipal(&f2));
    EXPECT_EQ(Dialogs::shownTexts(), QStringList{"Atenção: Modo de Segurança ativado !"});
    EXPECT_EQ(CodigoEmpresa, 2);
}

TEST_F(MainFormTest, LogoPrefersErpJpgAndAnUnreadableOneIsAnError)
{
    QTemporaryDir pasta;
    const QString anterior = PastaSistema;
    PastaSistema = pasta.path() + QLatin1Char('/');
    TMenu menu;
    menu.MostraLogoMarca();
    EXPECT_TRUE(menu.LogoMarca->pixmap().isNull());
    QImage(40, 20, QImage::Format_RGB32).save(PastaSistema + QStringLiteral("logomarca.jpg"), "JPG");
    menu.MostraLogoMarca();
    EXPECT_EQ(menu.LogoMarca->pixmap().size(), QSize(40, 20));
    QImage(80, 30, QImage::Format_RGB32).save(PastaSistema + QStringLiteral("erp.jpg"), "JPG");
    menu.MostraLogoMarca();
    EXPECT_EQ(menu.LogoMarca->pixmap().size(), QSize(80, 30));
    QFile ruim(PastaSistema + QStringLiteral("erp.jpg"));
    ASSERT_TRUE(ruim.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ruim.write("isto não é uma imagem");
    ruim.close();
    EXPECT_THROW(menu.MostraLogoMarca(), std::runtime_error);
    PastaSistema = anterior;
}
