// The main menu bar: what it shows, what its entries and the main form's
// commands do for each kind of user, contador.ini, android.exe, the module
// switches and the rights build over the whole bar.
#include "expected_menu.h"

#include "tests/core/access/access_fixture.h"
#include "tests/core/ui/print_qt.h"

#include "core/access/form_launcher.h"
#include "core/access/menu_access.h"
#include "core/data/dberror.h"
#include "core/encoding/ini_file.h"
#include "core/kernel/query_helpers.h"
#include "core/mainmenu/main_menu.h"
#include "core/ui/application.h"
#include "core/ui/form.h"

#include <QAction>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QThread>

namespace {

// Exercises the main menu bar and the main form's commands from end to end: a call or a click goes
// in by name, and what comes out is the class names of the forms run, the messages shown and the
// hooks called. The fixture registers plain forms under the real class names and swaps the modal
// loop for a recorder, so a test compares a list instead of facing a window. Rights, company
// switches and menu rows come from the test database, contador.ini and android.exe from the test
// folder. Form registry, modal runner, hooks and exception handler are process-wide, so what SetUp
// puts in place, TearDown takes out again.
QString texto(const char *s) { return QString::fromUtf8(s); }

// the forms the tests open: registered under their class names, shown by
// recording the class instead of a modal loop
const char *const kClasses[] = {
    "TCADEMPRESA",       "TCADBANCO",          "TLCT_VENDA",        "TfrmMDFe",          "TfrmCTe",
    "TCADCONTACORRENTE", "TCADTRANSACAO",      "TCADUSUARIO",       "TCADFabrica",       "TETIQUETA_CLIENTE",
    "TAtualiza_Custo",   "TTROCA_EMPRESA",     "TfrmSerproSoft",    "TfrmAsterSoft",     "TfrmDominioSistemas",
    "TfrmMasterMaq",     "TfrmNasajon",        "TRELApuracaoICMSErrado",
};

// Several tests install lambdas that capture their own locals or this fixture. The previous
// runner, hooks and handler are kept here so that TearDown can put them back before those captures
// dangle.
class MainMenuTest : public AccessTest
{
protected:
    // Class names in the order the forms were run. It grows across calls within a test, so a test
    // that checks several steps either clears it in between or compares the whole sequence.
    QStringList abertos;
    Form::ModalRunner runnerAnterior;
    GanchosMenuPrincipal ganchosAnteriores;
    Application::Handler tratadorAnterior;

    void SetUp() override
    {
        AccessTest::SetUp();
        // The program folder is kept with its closing slash; the android.exe test sets it in the
        // same form.
        PastaSistema = pasta.path() + QLatin1Char('/');
        for (const char *c : kClasses)
            FormRegistry::registrar(texto(c), [c] {
                // The class name becomes the object name because that is what the runner below
                // records. Capturing the bare pointer is fine: the names are string literals and
                // outlive the registration.
                auto *f = new Form;
                f->setObjectName(texto(c));
                return f;
            });
        runnerAnterior = Form::modalRunner();
        // Returns mrOk at once, as if the user had confirmed, so code that goes on after a form
        // closes runs too.
        Form::setModalRunner([this](Form &f) {
            abertos << f.objectName();
            return int(mrOk);
        });
        // A copy, not a reference: tests assign to single members of GanchosMenu(), and the copy
        // keeps the earlier values for TearDown.
        ganchosAnteriores = GanchosMenu();
        tratadorAnterior = Application::exceptionHandler();
    }
    void TearDown() override
    {
        Application::setExceptionHandler(tratadorAnterior);
        GanchosMenu() = ganchosAnteriores;
        Form::setModalRunner(runnerAnterior);
        FormRegistry::liberarInstancias();
        // Runs over the full list even when a test has already taken a class out, as the company
        // switch test does with TTROCA_EMPRESA, so removing an absent name must stay harmless.
        for (const char *c : kClasses)
            FormRegistry::remover(texto(c));
        AccessTest::TearDown();
    }

    // the user's right on a menu entry, as the rights build leaves it
    void direito(int item, const char *menu, const char *habilitar)
    {
        // The MENU row is added once per item number; a later call with the same number and
        // another name keeps the first name. Use a separate number for each entry within a test.
        if (count(QStringLiteral("SELECT COUNT(*) FROM MENU WHERE ITEM = %1").arg(item)) == 0)
            exec(QStringLiteral("INSERT INTO MENU (ITEM, MENU, DESCRICAO) VALUES (%1, '%2', '%2')").arg(item).arg(texto(menu)));
        // Deleting first makes a repeated call replace the right: item 1 set to "N" and then to
        // "S" ends with one row that says "S". User 1 is MARIA.
        exec(QStringLiteral("DELETE FROM USUARIO_ACESSO WHERE USUARIO = 1 AND ITEM = %1").arg(item));
        exec(QStringLiteral("INSERT INTO USUARIO_ACESSO (USUARIO, ITEM, HABILITAR, INCLUIR, ALTERAR, DELETAR, SUPER) "
                            "VALUES (1, %1, '%2', 'S', 'S', 'S', 'N')")
                 .arg(item)
                 .arg(texto(habilitar)));
    }

    void escreverContador(const QString &sistema)
    {
        IniFile ini(pasta.filePath(QStringLiteral("contador.ini")));
        // A fatal assertion leaves only this helper, not the test that called it; the test is
        // marked failed but carries on.
        ASSERT_TRUE(ini.WriteString(QStringLiteral("contador"), QStringLiteral("sistema"), sistema));
    }
};

// Skipping empty parts lets the expected block begin or end with a line break without adding a row
// to the counts taken from it.
QStringList linhas(const char *bloco) { return texto(bloco).split(QLatin1Char('\n'), Qt::SkipEmptyParts); }

// every action of the bar, at any level
QList<QAction *> todas(const QList<QAction *> &acoes)
{
    // Depth first: a group's action comes right before the entries of its menu, and groups are in
    // the list as well as leaves.
    QList<QAction *> r;
    for (QAction *a : acoes) {
        r << a;
        if (QMenu *m = a->menu())
            r << todas(m->actions());
    }
    return r;
}

} // namespace

TEST_F(MainMenuTest, BarShowsTheTreeByName)
{
    QMenuBar barra;
    MontarMenuPrincipal(&barra);
    MontarMenuPrincipal(&barra); // a second build replaces the first

    QStringList topo;
    for (QAction *a : barra.actions())
        topo << a->text();
    EXPECT_EQ(topo, (QStringList{"&Arquivos", "&Lançamentos", "&Consultas", "&Gráficos", "&Relatórios", "&Ferramentas",
                                 "Gere&ncial", "C&ontador", "Rá&pido", "F&echar"}));

    const QList<QAction *> acoes = todas(barra.actions());
    int folhas = 0;
    for (QAction *a : acoes) {
        SCOPED_TRACE(a->objectName().toStdString());
        const ItemMenu *item = ItemMenuPrincipal(a->objectName());
        // Fatal, because the lines below dereference the item.
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(a->objectName(), texto(item->nome));
        EXPECT_EQ(a->text(), texto(item->legenda));
        EXPECT_TRUE(a->shortcut().isEmpty());
        EXPECT_EQ(a->isVisible(), !item->oculto);
        // A group's menu carries the same object name as its action, so this also pins that the
        // lookup gives back the action.
        EXPECT_EQ(AcaoMenuPrincipal(&barra, texto(item->nome)), a);
        if (FolhaMenu(*item)) {
            ++folhas;
            EXPECT_EQ(a->menu(), nullptr);
        } else {
            ASSERT_NE(a->menu(), nullptr);
            EXPECT_EQ(a->menu()->objectName(), texto(item->nome));
        }
        // it sits in its own group
        if (*item->pai) {
            // An empty parent name marks an entry that sits directly on the bar; the others must
            // be found inside the menu of the group they name.
            QAction *grupo = AcaoMenuPrincipal(&barra, texto(item->pai));
            ASSERT_NE(grupo, nullptr);
            EXPECT_TRUE(grupo->menu()->actions().contains(a));
        } else {
            EXPECT_TRUE(barra.actions().contains(a));
        }
    }
    EXPECT_EQ(folhas, int(linhas(kFolhasEsperadas).size()));
    EXPECT_EQ(acoes.size(), qsizetype(ItensMenuPrincipal().size()));
    EXPECT_FALSE(AcaoMenuPrincipal(&barra, QStringLiteral("MNUDemonstrativoICMSErrado"))->isVisible());
    // Of the ten entries on the bar, F&echar is a leaf and has no menu, which leaves nine. Menus
    // surviving from the first build would raise the figure.
    EXPECT_EQ(barra.findChildren<QMenu *>(Qt::FindDirectChildrenOnly).size(), 9); // nothing left of the first build
}

TEST_F(MainMenuTest, ClickRunsTheEntryAndErrorsGoToTheHandler)
{
    QMenuBar barra;
    MontarMenuPrincipal(&barra);
    AcaoMenuPrincipal(&barra, QStringLiteral("N1CadastroEmpresa"))->trigger();
    EXPECT_EQ(abertos, QStringList{"TCADEMPRESA"});

    QObject *origem = nullptr;
    QString erro;
    // The handler gets the exception as a pointer, so it has to be thrown again here to read its
    // message.
    Application::setExceptionHandler([&](QObject *o, std::exception_ptr e) {
        origem = o;
        try {
            std::rethrow_exception(e);
        } catch (const std::exception &x) {
            erro = QString::fromUtf8(x.what());
        }
    });
    // Takes the place of the recording runner, so the failure starts inside the form and has to
    // travel out through the entry to the handler.
    Form::setModalRunner([](Form &) -> int { throw std::runtime_error("falha no formulário"); });
    QAction *banco = AcaoMenuPrincipal(&barra, QStringLiteral("MNUCadastroBancos"));
    banco->trigger();
    // The sender is the clicked action itself, not the bar.
    EXPECT_EQ(origem, banco);
    EXPECT_EQ(erro, QStringLiteral("falha no formulário"));
}

TEST_F(MainMenuTest, ItemCheckRefusesAUserWithoutTheRight)
{
    // MARIA, a normal user with no rights rows at all
    {
        // Each block opens its own Script, and the expectations in it count just the messages of
        // that block.
        Dialogs::Script s;
        EXPECT_FALSE(ExecutarItemMenu(QStringLiteral("MNUPedidos")));
        ASSERT_EQ(Dialogs::shown().size(), 1);
        EXPECT_EQ(Dialogs::shown()[0].kind, Dialogs::Kind::Warning);
        EXPECT_EQ(Dialogs::shown()[0].text, QStringLiteral("Acesso negado !!!"));
        EXPECT_TRUE(abertos.isEmpty());
        // entries without the check open for her all the same
        EXPECT_TRUE(ExecutarItemMenu(QStringLiteral("MNUCadastroBancos")));
        EXPECT_EQ(abertos, QStringList{"TCADBANCO"});
    }
    abertos.clear();
    // A row that says "N" must refuse just as the missing row did above.
    direito(1, "MNUPEDIDOS", "N");
    {
        Dialogs::Script s;
        EXPECT_FALSE(ExecutarItemMenu(QStringLiteral("MNUPedidos")));
        EXPECT_EQ(Dialogs::shownTexts(), QStringList{"Acesso negado !!!"});
    }
    direito(1, "MNUPEDIDOS", "S");
    {
        Dialogs::Script s;
        EXPECT_TRUE(ExecutarItemMenu(QStringLiteral("MNUPedidos")));
        EXPECT_TRUE(Dialogs::shown().isEmpty());
        EXPECT_EQ(abertos, QStringList{"TLCT_VENDA"});
    }
    // a super user passes without any row
    abertos.clear();
    // The third argument is the super flag. User 3 gets no rights rows in this test, so the flag
    // alone lets her through.
    DefinirUsuarioConectado(3, QStringLiteral("ANA"), QStringLiteral("S"));
    {
        Dialogs::Script s;
        EXPECT_TRUE(ExecutarItemMenu(QStringLiteral("MNUMDFe")));
        EXPECT_TRUE(Dialogs::shown().isEmpty());
        EXPECT_EQ(abertos, QStringList{"TfrmMDFe"});
    }
}

TEST_F(MainMenuTest, MdfeChecksItsOwnRight)
{
    // The two rights are set against each other, then swapped below. If either entry looked at the
    // other's right, one half of the test would open the wrong form.
    direito(1, "MNUCTE", "S");
    direito(2, "MNUMDFE", "N");
    {
        Dialogs::Script s;
        EXPECT_FALSE(ExecutarItemMenu(QStringLiteral("MNUMDFe")));
        EXPECT_EQ(Dialogs::shownTexts(), QStringList{"Acesso negado !!!"});
        EXPECT_TRUE(ExecutarItemMenu(QStringLiteral("MNUCTe")));
    }
    EXPECT_EQ(abertos, QStringList{"TfrmCTe"});
    direito(1, "MNUCTE", "N");
    direito(2, "MNUMDFE", "S");
    abertos.clear();
    {
        Dialogs::Script s;
        EXPECT_TRUE(ExecutarItemMenu(QStringLiteral("MNUMDFe")));
        EXPECT_FALSE(ExecutarItemMenu(QStringLiteral("MNUCTe")));
    }
    EXPECT_EQ(abertos, QStringList{"TfrmMDFe"});
}

TEST_F(MainMenuTest, AdministratorGates)
{
    enum Quem { Normal, Super, Mestre };
    struct Caso {
        Quem quem;
        const char *nome;
        // True runs the name through ExecutarComandoMenu, false through ExecutarItemMenu; the two
        // take different sets of names.
        bool comando;
        const char *formulario; // "" when refused
        const char *recusa;
    };
    const char *const administrador = "Somente o administrador do sistema possui acesso !";
    // The row {Normal, "MNUUsuariosClick", true, "", "Acesso negado !!!"} reads: as MARIA, run the
    // command; it returns false, no form is recorded and one information message with that text
    // appears.
    const Caso casos[] = {
        {Normal, "MNUContasCorrente", false, "", administrador},
        {Super, "MNUContasCorrente", false, "TCADCONTACORRENTE", ""}, // the user's flag, not the name
        {Mestre, "MNUContasCorrente", false, "TCADCONTACORRENTE", ""},
        {Normal, "MNUTransacao", false, "", administrador},
        {Super, "MNUTransacao", false, "TCADTRANSACAO", ""},
        {Mestre, "MNUTransacao", false, "TCADTRANSACAO", ""},
        {Normal, "MNUUsuariosClick", true, "", "Acesso negado !!!"},
        {Super, "MNUUsuariosClick", true, "TCADUSUARIO", ""},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::string(c.nome) + " " + std::to_string(int(c.quem)));
        if (c.quem == Normal)
            DefinirUsuarioConectado(1, QStringLiteral("MARIA"), QStringLiteral("N"));
        else if (c.quem == Super)
            DefinirUsuarioConectado(3, QStringLiteral("ANA"), QStringLiteral("S"));
        else
            DefinirSupervisor();
        // The fixture lives through the whole loop, so the forms of the previous case have to go
        // first.
        abertos.clear();
        Dialogs::Script s;
        const bool aberto = c.comando ? ExecutarComandoMenu(texto(c.nome)) : ExecutarItemMenu(texto(c.nome));
        EXPECT_EQ(aberto, *c.formulario != '\0');
        EXPECT_EQ(abertos, *c.formulario ? QStringList{texto(c.formulario)} : QStringList{});
        if (*c.recusa) {
            ASSERT_EQ(Dialogs::shown().size(), 1);
            // The item check shows the same "Acesso negado !!!" as a warning, so the kind tells
            // the two refusals apart.
            EXPECT_EQ(Dialogs::shown()[0].kind, Dialogs::Kind::Information); // a plain message
            EXPECT_EQ(Dialogs::shown()[0].text, texto(c.recusa));
        } else {
            EXPECT_TRUE(Dialogs::shown().isEmpty());
        }
    }
}

TEST_F(MainMenuTest, EntriesThatOpenNothingOfTheirOwn)
{
    Dialogs::Script s;
    EXPECT_FALSE(ExecutarItemMenu(QStringLiteral("MNURelatorioContasReceberZona")));
    EXPECT_FALSE(ExecutarItemMenu(QStringLiteral("MNUSistemaContasaReceber"))); // a group
    EXPECT_FALSE(ExecutarItemMenu(QStringLiteral("MNUCadastroZona")));           // its form is not built
    // Three calls but two messages: the group returns false without a word.
    EXPECT_EQ(Dialogs::shownTexts(),
              (QStringList{"Em desenvolvimento !!!", QString::fromUtf8(AvisoFormularioIndisponivel)}));
    EXPECT_TRUE(abertos.isEmpty());
    // An unknown name throws instead of returning false, which is kept for refusals. An entry's
    // name is unknown to the command call, as the next line shows.
    EXPECT_THROW(ExecutarItemMenu(QStringLiteral("MNUNaoExiste")), std::invalid_argument);
    EXPECT_THROW(ExecutarComandoMenu(QStringLiteral("MNUPedidos")), std::invalid_argument);
}

TEST_F(MainMenuTest, QuitAsksFirst)
{
    int encerrou = 0;
    // Counts the request to quit, so the test can go on after a Yes.
    GanchosMenu().encerrar = [&] { ++encerrou; };
    // The answers are used in order: No for the first call, which must leave the hook alone, and
    // Yes for the second.
    Dialogs::Script s({Dialogs::No, Dialogs::Yes});
    EXPECT_FALSE(ExecutarItemMenu(QStringLiteral("MNUFechar")));
    EXPECT_EQ(encerrou, 0);
    EXPECT_TRUE(ExecutarItemMenu(QStringLiteral("MNUFechar")));
    EXPECT_EQ(encerrou, 1);
    ASSERT_EQ(Dialogs::shown().size(), 2);
    EXPECT_EQ(Dialogs::shown()[0].kind, Dialogs::Kind::Confirmation);
    EXPECT_EQ(Dialogs::shown()[0].text, QStringLiteral("Deseja Sair do Sistema ?"));
}

TEST_F(MainMenuTest, CommandsOfTheMainForm)
{
    int dadosEmpresa = 0;
    GanchosMenu().dadosEmpresa = [&] {
        // The runner records the form while it runs, so finding it last in the list shows that the
        // hook came after it.
        EXPECT_EQ(abertos.last(), QStringLiteral("TTROCA_EMPRESA")); // after the switch closed
        ++dadosEmpresa;
    };
    Dialogs::Script s;
    EXPECT_TRUE(ExecutarComandoMenu(QStringLiteral("MNUFabricasClick")));
    EXPECT_TRUE(ExecutarComandoMenu(QStringLiteral("MNUMalaDiretaClick")));
    EXPECT_TRUE(ExecutarComandoMenu(QStringLiteral("cmdEmpresaClick")));
    // Three commands but four forms: the labels command runs TETIQUETA_CLIENTE and then
    // TAtualiza_Custo.
    EXPECT_EQ(abertos, (QStringList{"TCADFabrica", "TETIQUETA_CLIENTE", "TAtualiza_Custo", "TTROCA_EMPRESA"}));
    EXPECT_EQ(dadosEmpresa, 1);

    // the switch not available: no header refresh
    FormRegistry::remover(QStringLiteral("TTROCA_EMPRESA"));
    EXPECT_FALSE(ExecutarComandoMenu(QStringLiteral("cmdEmpresaClick")));
    EXPECT_EQ(dadosEmpresa, 1);
}

TEST_F(MainMenuTest, AccountantSystemOfContadorIni)
{
    const QString comando = QStringLiteral("MNUExportacaoSistemaCerprosoftClick");
    Dialogs::Script s;
    EXPECT_TRUE(ExecutarComandoMenu(comando)); // no file: system 1
    escreverContador(QStringLiteral("4"));
    EXPECT_TRUE(ExecutarComandoMenu(comando));
    escreverContador(QStringLiteral("7"));
    // A number outside the known systems opens nothing and says nothing, hence the empty message
    // list below; text that is no number throws instead.
    EXPECT_FALSE(ExecutarComandoMenu(comando));
    EXPECT_EQ(abertos, (QStringList{"TfrmSerproSoft", "TfrmMasterMaq"}));
    EXPECT_TRUE(Dialogs::shown().isEmpty());

    escreverContador(QStringLiteral("Domínio"));
    EXPECT_THROW(ExecutarComandoMenu(comando), ConvertError);
    // Still the two forms from systems 1 and 4: the failed conversion opened none.
    EXPECT_EQ(abertos.size(), 2);
}

TEST_F(MainMenuTest, AndroidProgramOfTheProgramFolder)
{
    // a folder name a shell would split
    ASSERT_TRUE(QDir(pasta.path()).mkpath(QStringLiteral("pasta do sistema")));
    const QString programa = pasta.filePath(QStringLiteral("pasta do sistema/android.exe"));
    PastaSistema = pasta.filePath(QStringLiteral("pasta do sistema")) + QLatin1Char('/');
    const QString comando = QStringLiteral("MNUReceberPedidosForaVendaClick");
    {
        Dialogs::Script s;
        // The file does not exist yet, so the command must refuse and name the full path it looked
        // for.
        EXPECT_FALSE(ExecutarComandoMenu(comando));
        ASSERT_EQ(Dialogs::shown().size(), 1);
        EXPECT_EQ(Dialogs::shown()[0].text, QStringLiteral("O programa \"%1\" não foi encontrado na pasta do sistema !!!")
                                                .arg(QDir::toNativeSeparators(programa)));
    }

    const QString marca = pasta.filePath(QStringLiteral("pasta do sistema/iniciado"));
    QFile f(programa);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // A shell script under the .exe name, so this test needs a Unix-like system. It writes to a
    // relative path: the mark turns up in the program folder only if the program was started with
    // that folder as its working directory.
    f.write("#!/bin/sh\necho \"$PWD\" > iniciado\n");
    f.close();
    // Without the execute permission the system would refuse to start the script.
    f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    {
        Dialogs::Script s;
        EXPECT_TRUE(ExecutarComandoMenu(comando));
        EXPECT_TRUE(Dialogs::shown().isEmpty());
    }
    // the program runs on its own: wait for the whole line it writes
    QByteArray linha;
    // The shell creates the file before it writes to it, so an existing file may still be empty;
    // the line break marks the line as complete. It looks every 20 ms for up to 10 seconds, and on
    // a timeout the comparison below fails.
    for (QDeadlineTimer prazo(10000); !linha.endsWith('\n') && !prazo.hasExpired(); QThread::msleep(20)) {
        QFile m(marca);
        if (m.open(QIODevice::ReadOnly))
            linha = m.readAll();
    }
    EXPECT_EQ(QDir(QString::fromLocal8Bit(linha).trimmed()), QDir(pasta.filePath(QStringLiteral("pasta do sistema"))));
    EXPECT_TRUE(abertos.isEmpty());
}

// each switch "N" hides the entries it names (a group by its menuAction),
// MODULO_SPED "N" the two fiscal adjustment entries; all "S" shows them
// again; entries no switch names keep what they had
TEST_F(MainMenuTest, ModuleSwitchesOnTheBar)
{
    QMenuBar barra;
    MontarMenuPrincipal(&barra);
    QAction *clientes = AcaoMenuPrincipal(&barra, QStringLiteral("MNUClientes"));
    // Hidden by hand. No switch names this entry, so neither an "N" nor the all "S" pass may bring
    // it back.
    clientes->setVisible(false);

    QList<std::pair<QString, QStringList>> casos;
    // A line "COLUNA|A B" becomes the column COLUNA with the entries A and B.
    for (const QString &l : linhas(kChavesEsperadas))
        casos.append({l.section(QLatin1Char('|'), 0, 0), l.section(QLatin1Char('|'), 1).split(QLatin1Char(' '))});
    casos.append({QStringLiteral("MODULO_SPED"), {"MNULancamentoAjustesFiscal", "MNUCadastroAjustesFiscal"}});

    const QList<QAction *> acoes = todas(barra.actions());
    // Reads each action's own flag, so entries inside a hidden group are not listed unless they
    // are hidden themselves. Sorted, because the bar's order differs from that of the expected
    // lists.
    const auto ocultas = [&] {
        QStringList r;
        for (QAction *a : acoes)
            if (!a->isVisible())
                r << a->objectName();
        r.sort();
        return r;
    };
    const auto tudoS = [](const QString &) { return QStringLiteral("S"); };
    // Taken by value, since the expected list is extended and sorted in the loop.
    for (auto [coluna, itens] : casos) {
        SCOPED_TRACE(coluna.toStdString());
        ConfiguraModulo(&barra, [&](const QString &c) { return c == coluna ? QStringLiteral("N") : QStringLiteral("S"); });
        // These two are hidden whatever the switches say: one by the test above, the other by the
        // menu table.
        itens << "MNUClientes" << "MNUDemonstrativoICMSErrado";
        itens.sort();
        EXPECT_EQ(ocultas(), itens);
        // Also puts the bar back for the next case, which expects just its own column's entries to
        // be gone.
        ConfiguraModulo(&barra, tudoS);
        EXPECT_EQ(ocultas(), (QStringList{"MNUClientes", "MNUDemonstrativoICMSErrado"}));
    }
    ConfiguraModulo(&barra, [](const QString &c) { return c == QLatin1String("MODULO_FATURAMENTO") ? "N" : "S"; });
    EXPECT_FALSE(AcaoMenuPrincipal(&barra, QStringLiteral("Grafico"))->isVisible());
    EXPECT_TRUE(AcaoMenuPrincipal(&barra, QStringLiteral("MNUGraficoVendas"))->isVisible()); // hidden with its group
}

TEST_F(MainMenuTest, ModuleSwitchesOfTheWorkingCompany)
{
    QMenuBar barra;
    MontarMenuPrincipal(&barra);
    const QStringList servicos = {"MNULanamentoOrdemServico", "MNUOrdemServioPendente", "MNUOrdermServicoCliente",
                                  "MNURelatoriosSistemaServicos"};
    // Adds one for each visible entry. The lookup result is used unchecked, so the names passed
    // must exist on the bar.
    const auto visiveis = [&](const QStringList &nomes) {
        int n = 0;
        for (const QString &nome : nomes)
            n += AcaoMenuPrincipal(&barra, nome)->isVisible();
        return n;
    };
    QString colunas;
    // Each column adds "X = 'S', " with its trailing comma; the MODULO_SPED assignment in the
    // statement below closes the list.
    for (const ChaveModulo &c : ChavesModulo())
        colunas += QStringLiteral("%1 = 'S', ").arg(texto(c.coluna));
    exec(QStringLiteral("UPDATE EMPRESA SET %1 MODULO_SPED = 'S' WHERE EMPRESA = 1").arg(colunas));
    // Must follow the update that sets the switches to "S", or it would be overwritten.
    exec(QStringLiteral("UPDATE EMPRESA SET MODULO_SERVICO = 'N' WHERE EMPRESA = 1"));
    // The company's row is read again after each UPDATE, so that ConfiguraModulo, called here
    // without a value function, works from the new switches.
    ASSERT_TRUE(AbrirConsulta(dm.SQL_EMPRESA, dm.EMPRESA, {1}));
    ConfiguraModulo(&barra);
    EXPECT_EQ(visiveis(servicos), 0);
    EXPECT_EQ(visiveis({"MNUCadastroAjustesFiscal", "MNUPedidos", "MNUCTe"}), 3);

    // another company, with the services and without SPED
    exec(QStringLiteral("UPDATE EMPRESA SET MODULO_SERVICO = 'S', MODULO_SPED = NULL WHERE EMPRESA = 1"));
    ASSERT_TRUE(AbrirConsulta(dm.SQL_EMPRESA, dm.EMPRESA, {1}));
    ConfiguraModulo(&barra);
    EXPECT_EQ(visiveis(servicos), 4);
    // MODULO_SPED is NULL now, and these entries need it to read "S"; a missing value hides them
    // just as "N" does.
    EXPECT_EQ(visiveis({"MNULancamentoAjustesFiscal", "MNUCadastroAjustesFiscal"}), 0);
}

TEST_F(MainMenuTest, RightsBuildOverTheWholeBar)
{
    QMenuBar barra;
    MontarMenuPrincipal(&barra);
    // Builds the rights for user 1, who has been given none in this test.
    MontarMenuAcesso(1, &barra);
    // one row per leaf, none for the groups
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM MENU")), linhas(kFolhasEsperadas).size());
    // Names are stored in upper case, and the entry hidden on the bar gets its row like the
    // others.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM MENU WHERE MENU IN ('MNUPEDIDOS', 'MNUMDFE', 'MNUDEMONSTRATIVOICMSERRADO')")), 3);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM MENU WHERE MENU IN ('MNUARQUIVOS', 'GRAFICO', 'MNURAPIDO')")), 0);
    EXPECT_EQ(dbvalue::toString(scalar(QStringLiteral("SELECT DESCRICAO FROM MENU WHERE MENU = 'MNUCTE'"))),
              QStringLiteral("R - CTE CONHECIMENTO FRETE"));
    EXPECT_FALSE(AcaoMenuPrincipal(&barra, QStringLiteral("MNUPedidos"))->isEnabled());
    // Groups have no row of their own, so they stay enabled even though leaves below them are not.
    EXPECT_TRUE(AcaoMenuPrincipal(&barra, QStringLiteral("MNULancamentos"))->isEnabled());
    Dialogs::Script s;
    // Called by name, past the disabled action, so the entry's own check has to refuse.
    EXPECT_FALSE(ExecutarItemMenu(QStringLiteral("MNUPedidos")));
    EXPECT_TRUE(abertos.isEmpty());
}
