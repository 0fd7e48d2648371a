// The menu rights: the rows a build writes, the checks that read them.
#include "access_fixture.h"

#include "core/access/menu_access.h"
#include "core/access/permission_report.h"
#include "core/report/report_output.h"
#include "core/report/text_report.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>

namespace {

// Cadastros: Clientes, a separator, Cidades, a sub-menu with Produtos and
// Retornar; a top-level Sair
struct MenuTeste {
    QMenuBar barra;
    QMenu *cadastros, *estoque;
    QAction *clientes, *cidades, *produtos, *retornar, *sair;
    MenuTeste()
    {
        cadastros = barra.addMenu(QStringLiteral("&Cadastros"));
        cadastros->menuAction()->setObjectName(QStringLiteral("MNUCadastros"));
        clientes = cadastros->addAction(QStringLiteral("&Clientes"));
        clientes->setObjectName(QStringLiteral("MNUClientes"));
        cadastros->addSeparator();
        cidades = cadastros->addAction(QStringLiteral("Ci&dades"));
        cidades->setObjectName(QStringLiteral("MNUCidades"));
        estoque = cadastros->addMenu(QStringLiteral("&Estoque"));
        produtos = estoque->addAction(QStringLiteral("&Produtos"));
        produtos->setObjectName(QStringLiteral("MNUProdutos"));
        retornar = estoque->addAction(QStringLiteral(" Re&tornar "));
        retornar->setObjectName(QStringLiteral("MNURetornar"));
        sair = barra.addAction(QStringLiteral("&Sair"));
        sair->setObjectName(QStringLiteral("MNUSair"));
        cadastros->menuAction()->setEnabled(false);
    }
};

} // namespace

TEST_F(AccessTest, MenuBuildWritesClosedRowsOnceAndAppliesThem)
{
    MenuTeste m;
    MontarMenuAcesso(1, &m.barra);

    Query q(&dm.CONEXAO);
    q.setSQL(QStringLiteral("SELECT ITEM, MENU, DESCRICAO FROM MENU ORDER BY ITEM"));
    q.Open();
    ASSERT_EQ(q.RecordCount(), 3); // separator, Retornar and Sair get none
    const QStringList nomes = {QStringLiteral("MNUCLIENTES"), QStringLiteral("MNUCIDADES"), QStringLiteral("MNUPRODUTOS")};
    const QStringList descricoes = {QStringLiteral("CLIENTES"), QStringLiteral("CIDADES"), QStringLiteral("PRODUTOS")};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(dbvalue::toInt(q.value(QStringLiteral("ITEM"), i)), i + 1);
        EXPECT_EQ(dbvalue::toString(q.value(QStringLiteral("MENU"), i)), nomes[i]);
        EXPECT_EQ(dbvalue::toString(q.value(QStringLiteral("DESCRICAO"), i)), descricoes[i]);
    }
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM USUARIO_ACESSO WHERE USUARIO = 1 AND HABILITAR = 'N' AND "
                                   "INCLUIR = 'S' AND ALTERAR = 'S' AND DELETAR = 'S' AND SUPER = 'N'")),
              3);
    EXPECT_FALSE(m.clientes->isEnabled());
    EXPECT_FALSE(m.produtos->isEnabled());
    EXPECT_TRUE(m.cadastros->menuAction()->isEnabled()); // groups always open
    EXPECT_FALSE(AcessoMenu(QStringLiteral("MNUCidades")));

    // opened by someone: the next build writes nothing and enables it
    exec(QStringLiteral("UPDATE USUARIO_ACESSO SET HABILITAR = 'S' WHERE USUARIO = 1 AND ITEM = 2"));
    MontarMenuAcesso(1, &m.barra);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM MENU")), 3);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM USUARIO_ACESSO")), 3);
    EXPECT_TRUE(m.cidades->isEnabled());
    EXPECT_FALSE(m.clientes->isEnabled());
    EXPECT_TRUE(AcessoMenu(QStringLiteral("mnucidades")));

    // another user gets rows of his own on the same items
    MontarMenuAcesso(4, &m.barra);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM MENU")), 3);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM USUARIO_ACESSO WHERE USUARIO = 4")), 3);
    EXPECT_FALSE(m.cidades->isEnabled());
}

// the progress shown between the items runs the event loop: never while a
// write transaction of the build is open
TEST_F(AccessTest, MenuBuildShowsItsProgressOutsideItsTransactions)
{
    MenuTeste m;
    int vezes = 0;
    bool emTransacao = false;
    // a timer of this scope: it fires whenever the event loop runs
    QTimer olhar;
    olhar.setInterval(0);
    QObject::connect(&olhar, &QTimer::timeout, [&] {
        ++vezes;
        emTransacao = emTransacao || dm.CONEXAO.InTransaction();
    });
    olhar.start();
    MontarMenuAcesso(1, &m.barra);
    olhar.stop();
    EXPECT_GT(vezes, 1);
    EXPECT_FALSE(emTransacao);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM USUARIO_ACESSO WHERE USUARIO = 1")), 3);
}

TEST_F(AccessTest, SuperUserBuildEnablesEverythingAndWritesNothing)
{
    MenuTeste m;
    m.clientes->setEnabled(false);
    DefinirUsuarioConectado(3, QStringLiteral("ANA"), QStringLiteral("S"));
    ProgressoMenu = 0;
    ConfigurarMenuAcesso(3, &m.barra);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM MENU")), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM USUARIO_ACESSO")), 0);
    EXPECT_TRUE(m.clientes->isEnabled());
    EXPECT_TRUE(m.produtos->isEnabled());
    EXPECT_TRUE(AcessoMenu(QStringLiteral("MNUNaoExiste")));
    EXPECT_TRUE(PermissaoAlterar());
}

TEST_F(AccessTest, MenuNamesAndCaptionsAreCutToTheColumns)
{
    QMenuBar barra;
    QMenu *g = barra.addMenu(QStringLiteral("Grupo"));
    QAction *a = g->addAction(QStringLiteral("&") + QString(80, QLatin1Char('d')));
    a->setObjectName(QStringLiteral("MNU") + QString(60, QLatin1Char('x')));
    MontarMenuAcesso(1, &barra);
    EXPECT_EQ(dbvalue::toString(scalar(QStringLiteral("SELECT MENU FROM MENU"))).size(), 50);
    EXPECT_EQ(dbvalue::toString(scalar(QStringLiteral("SELECT DESCRICAO FROM MENU"))), QString(70, QLatin1Char('D')));
    EXPECT_FALSE(AcessoMenu(a->objectName())); // found by the same cut name, still closed
    EXPECT_EQ(DMUsuario->ACESSO.RecordCount(), 1);
    EXPECT_EQ(DMUsuario->ACESSO.FieldByName(QStringLiteral("DESCRICAO")).AsString(), QString(70, QLatin1Char('D')));
}

TEST_F(AccessTest, MenuCheckAndAlterPermissionTable)
{
    exec(QStringLiteral("INSERT INTO MENU (ITEM, MENU, DESCRICAO) VALUES (7, 'MNUCLIENTES', 'CLIENTES')"));
    struct Caso {
        const char *habilitar, *alterar, *super;
        bool acesso, altera;
    };
    const Caso casos[] = {
        {"N", "S", "N", false, true}, {"S", "S", "N", true, true}, {"S", "N", "N", true, false},
        {"S", "N", "S", true, true},  {"S", "", "N", true, true},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::string(c.habilitar) + c.alterar + c.super);
        exec(QStringLiteral("DELETE FROM USUARIO_ACESSO"));
        exec(QStringLiteral("INSERT INTO USUARIO_ACESSO (USUARIO, ITEM, HABILITAR, INCLUIR, ALTERAR, DELETAR, SUPER) "
                            "VALUES (1, 7, '%1', 'S', NULLIF('%2', ''), 'S', '%3')")
                 .arg(QLatin1String(c.habilitar), QLatin1String(c.alterar), QLatin1String(c.super)));
        Dialogs::Script s;
        EXPECT_EQ(AcessoMenuAvisando(QStringLiteral("MNUClientes")), c.acesso);
        EXPECT_EQ(PermissaoAlterar(), c.altera);
        QStringList esperado;
        if (!c.acesso)
            esperado << QStringLiteral("Acesso negado !!!");
        if (!c.altera)
            esperado << QStringLiteral("Atenção:MARIA, Você não tem permissão para alteração de dados nesse módulo !");
        EXPECT_EQ(Dialogs::shownTexts(), esperado);
    }
    // no rights row, and no MENU row: closed
    exec(QStringLiteral("DELETE FROM USUARIO_ACESSO"));
    EXPECT_FALSE(AcessoMenu(QStringLiteral("MNUClientes")));
    EXPECT_FALSE(AcessoMenu(QStringLiteral("MNUOutro")));
    // the rights are those of the signed-in user, not of the row on show
    exec(QStringLiteral("INSERT INTO USUARIO_ACESSO (USUARIO, ITEM, HABILITAR) VALUES (2, 7, 'S')"));
    ASSERT_TRUE(ConsultarUsuario(2));
    EXPECT_FALSE(AcessoMenu(QStringLiteral("MNUClientes")));
}

// a form opened by a plain menu entry asks the rights of its own item, not
// those of the module a check left before it
TEST_F(AccessTest, APlainMenuEntryLeavesTheRightsRowOfItsOwnItem)
{
    exec(QStringLiteral("INSERT INTO MENU (ITEM, MENU, DESCRICAO) VALUES (7, 'MNUCLIENTES', 'CLIENTES')"));
    exec(QStringLiteral("INSERT INTO MENU (ITEM, MENU, DESCRICAO) VALUES (8, 'MNUCIDADES', 'CIDADES')"));
    exec(QStringLiteral("INSERT INTO USUARIO_ACESSO (USUARIO, ITEM, HABILITAR, ALTERAR) VALUES (1, 7, 'S', 'N')"));
    exec(QStringLiteral("INSERT INTO USUARIO_ACESSO (USUARIO, ITEM, HABILITAR, ALTERAR) VALUES (1, 8, 'S', 'S')"));
    Dialogs::Script s;
    ASSERT_TRUE(AcessoMenu(QStringLiteral("MNUClientes")));
    PosicionarAcessoMenu(QStringLiteral("MNUCidades"));
    EXPECT_TRUE(PermissaoAlterar());
    ASSERT_TRUE(AcessoMenu(QStringLiteral("MNUCidades")));
    PosicionarAcessoMenu(QStringLiteral("MNUClientes"));
    EXPECT_FALSE(PermissaoAlterar());
    // an entry with no rights row governs nothing: the last module's row is gone
    PosicionarAcessoMenu(QStringLiteral("MNUSemLinha"));
    EXPECT_TRUE(PermissaoAlterar());
    EXPECT_EQ(Dialogs::shownTexts().size(), 1);
}

TEST_F(AccessTest, PermissionListPrintsOnlyTheOpenItems)
{
    exec(QStringLiteral("INSERT INTO MENU (ITEM, MENU, DESCRICAO) VALUES (1, 'MNUCLIENTES', 'CLIENTES')"));
    exec(QStringLiteral("INSERT INTO MENU (ITEM, MENU, DESCRICAO) VALUES (2, 'MNUCIDADES', 'CIDADES')"));
    exec(QStringLiteral("INSERT INTO MENU (ITEM, MENU, DESCRICAO) VALUES (3, 'MNUBANCOS', 'BANCOS')"));
    exec(QStringLiteral("INSERT INTO USUARIO_ACESSO (USUARIO, ITEM, HABILITAR, INCLUIR, ALTERAR, DELETAR) VALUES (1, 1, 'S', 'S', 'N', 'S')"));
    exec(QStringLiteral("INSERT INTO USUARIO_ACESSO (USUARIO, ITEM, HABILITAR, INCLUIR, ALTERAR, DELETAR) VALUES (1, 2, 'S', 'N', 'S', 'N')"));
    exec(QStringLiteral("INSERT INTO USUARIO_ACESSO (USUARIO, ITEM, HABILITAR) VALUES (1, 3, 'N')"));
    ReportOutput::setModo(ReportOutput::Modo::Suprimido);
    TextReport r;
    EXPECT_EQ(ImprimirPermissoes(1, r), 2);
    ReportOutput::setModo(ReportOutput::Modo::Interativo);
    const ReportPage &p = r.Documento().pages.at(0);
    EXPECT_TRUE(p.text(4).startsWith(QStringLiteral("Usuario: MARIA")));
    EXPECT_EQ(p.text(6).mid(49, 7), QStringLiteral("INCLUIR"));
    EXPECT_TRUE(p.text(8).startsWith(QStringLiteral("CIDADES")));
    EXPECT_EQ(p.text(8).mid(49, 1), QStringLiteral("N"));
    EXPECT_EQ(p.text(8).mid(59, 1), QStringLiteral("S"));
    EXPECT_TRUE(p.text(9).startsWith(QStringLiteral("CLIENTES")));
    EXPECT_EQ(p.text(11), QStringLiteral("TOTAL DE REGISTROS : 2"));
}
