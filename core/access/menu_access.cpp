/*
 * Decides what a user may open and change, from one MENU row per menu item and one rights row per
 * user and item. Building the menu walks its actions, creates missing rows and enables items by
 * their HABILITAR flag. AcessoMenu and PosicionarAcessoMenu leave the shared ACESSO dataset on an
 * item's row, and PermissaoAlterar and SuperNoModulo then read that row, so positioning must come
 * first. LinhaAcessoItem and DireitoSuperItem run a query of their own and leave the shared
 * datasets where they are.
 */
#include "menu_access.h"

#include "signed_in_user.h"
#include "user_data_module.h"

#include "core/kernel/main_data_module.h"
#include "core/kernel/query_helpers.h"
#include "core/kernel/startup.h"
#include "core/kernel/working_context.h"
#include "core/ui/dialogs.h"
#include "form_launcher.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QVBoxLayout>

#include <memory>
#include <stdexcept>

TConfigMenu *ConfigMenu = nullptr;

namespace {

// Throws instead of dereferencing null; PosicionarAcessoMenu and SuperNoModulo, which can do
// without DMUsuario, test it themselves.
TDMUsuario &dm()
{
    if (!DMUsuario)
        throw std::logic_error("DMUsuario não foi criado");
    return *DMUsuario;
}

bool sim(ClientDataSet &ds, const char *campo)
{
    return ds.FieldByName(QString::fromLatin1(campo)).AsString().trimmed().toUpper() == QLatin1String("S");
}

bool super() { return UsuarioSuper.trimmed().toUpper() == QLatin1String("S"); }

void progresso(int i, const QString &legenda)
{
    ProgressoMenu += i;
    if (ConfigMenu) {
        // The positions added up over nested submenus can pass the top-level count set as maximum,
        // hence the cap.
        ConfigMenu->Gauge->setValue(qMin(ProgressoMenu, ConfigMenu->Gauge->maximum()));
        ConfigMenu->lblAcessoMenu->setText(legenda);
    }
    // Lets the window repaint while the menu is built on the same thread; other pending events run
    // here too.
    if (qApp)
        QCoreApplication::processEvents();
}

// the MENU row of the item, created when missing; a collision with another
// workstation taking the same ITEM is retried with the next free one
void localizarOuCriarMenu(TDMUsuario &d, const QString &nome, const QString &descricao)
{
    for (int tentativa = 0; tentativa < 5; ++tentativa) {
        // Looked up again on each try, since the other workstation may have added this very item.
        // On return MENU stands on the row, from which the caller reads ITEM.
        if (AbrirConsulta(d.SQL_MENU, d.MENU, {nome}))
            return;
        d.MENU.Append();
        d.MENU.FieldByName(QStringLiteral("ITEM")).setAsInteger(ProximoItemMenu(VIVudorov->Query));
        d.MENU.FieldByName(QStringLiteral("MENU")).setAsString(nome);
        d.MENU.FieldByName(QStringLiteral("DESCRICAO")).setAsString(descricao);
        if (d.MENU.ApplyUpdates(0) == 0)
            return;
        // Drops the rejected row, so that the next try does not carry it along.
        d.MENU.CancelUpdates();
    }
    throw std::runtime_error(QStringLiteral("Não foi possível gravar o item de menu %1 !!!").arg(nome).toStdString());
}

// Works depth first. A submenu with entries is enabled whatever the rights; an empty one is
// treated as a plain item. The data module is fetched before the super user test, so DMUsuario
// must exist for a super user too.
void montarNivel(int usuario, const QList<QAction *> &itens)
{
    TDMUsuario &d = dm();
    for (int i = 0; i < itens.size(); ++i) {
        QAction *item = itens[i];
        const QString legenda = item->text();
        QMenu *sub = item->menu();
        if (sub && !sub->actions().isEmpty()) {
            montarNivel(usuario, sub->actions());
            item->setEnabled(true);
        } else if (!super()) {
            const QString cabeca = legenda.trimmed().toUpper();
            // Separators, the return and exit entries and actions without an object name get no
            // rows and keep the enabled state they have.
            const bool pular = item->isSeparator() || legenda.startsWith(QLatin1Char('-')) ||
                               cabeca == QLatin1String("RE&TORNAR") || cabeca == QLatin1String("&SAIR") ||
                               item->objectName().trimmed().isEmpty();
            if (!pular) {
                // This name is the key of the MENU row. AcessoMenu and the other lookups trim,
                // upper-case and cut to 50 in the same way; a change on one side alone would make
                // them miss the row.
                const QString nome = item->objectName().trimmed().toUpper().left(50);
                QString descricao = legenda;
                descricao.remove(QLatin1Char('&'));
                descricao = descricao.toUpper().left(70);
                // each item's rows in a transaction of their own, so the
                // progress below never runs with a write transaction open
                TransactionScope tx(VIVudorov->CONEXAO);
                localizarOuCriarMenu(d, nome, descricao);
                const long long codigoItem = d.MENU.FieldByName(QStringLiteral("ITEM")).AsInteger();
                if (!AbrirConsulta(d.SQL_ACESSO, d.ACESSO, {usuario, codigoItem})) {
                    d.ACESSO.Append();
                    d.ACESSO.FieldByName(QStringLiteral("USUARIO")).setAsInteger(usuario);
                    d.ACESSO.FieldByName(QStringLiteral("ITEM")).setAsInteger(codigoItem);
                    // A new item starts disabled but with the other three rights on, so setting
                    // HABILITAR to S is enough to give normal use. SUPER has to be granted
                    // separately.
                    d.ACESSO.FieldByName(QStringLiteral("HABILITAR")).setAsString(QStringLiteral("N"));
                    d.ACESSO.FieldByName(QStringLiteral("INCLUIR")).setAsString(QStringLiteral("S"));
                    d.ACESSO.FieldByName(QStringLiteral("ALTERAR")).setAsString(QStringLiteral("S"));
                    d.ACESSO.FieldByName(QStringLiteral("DELETAR")).setAsString(QStringLiteral("S"));
                    d.ACESSO.FieldByName(QStringLiteral("SUPER")).setAsString(QStringLiteral("N"));
                    if (d.ACESSO.ApplyUpdates(0) != 0)
                        throw std::runtime_error(
                            QStringLiteral("Não foi possível gravar as permissões do item %1 !!!").arg(nome).toStdString());
                }
                tx.commit();
                item->setEnabled(sim(d.ACESSO, "HABILITAR"));
            }
        } else {
            item->setEnabled(true);
        }
        progresso(i, legenda);
    }
}

} // namespace

// Besides answering, this moves MENU and ACESSO to the item for later checks. A super user returns
// before that, leaving both where they were; an item without a row answers false.
bool AcessoMenu(const QString &item)
{
    if (super())
        return true;
    TDMUsuario &d = dm();
    if (!AbrirConsulta(d.SQL_MENU, d.MENU, {item.trimmed().toUpper().left(50)}))
        return false;
    if (!AbrirConsulta(d.SQL_ACESSO, d.ACESSO, {UsuarioConectado(), d.MENU.FieldByName(QStringLiteral("ITEM")).AsInteger()}))
        return false;
    return sim(d.ACESSO, "HABILITAR");
}

void PosicionarAcessoMenu(const QString &item)
{
    if (super() || !DMUsuario)
        return;
    TDMUsuario &d = dm();
    if (!AbrirConsulta(d.SQL_MENU, d.MENU, {item.trimmed().toUpper().left(50)})) {
        // Without this, ACESSO would stay on the previous item's row and the next check would
        // answer for the wrong item.
        d.ACESSO.Close();
        return;
    }
    AbrirConsulta(d.SQL_ACESSO, d.ACESSO, {UsuarioConectado(), d.MENU.FieldByName(QStringLiteral("ITEM")).AsInteger()});
}

// Reads the stored row even for a super user; a caller that wants to let one through has to test
// that itself.
std::optional<LinhaAcesso> LinhaAcessoItem(const QString &item)
{
    if (!VIVudorov)
        return std::nullopt;
    ::Query q(&VIVudorov->CONEXAO);
    q.setSQL(QStringLiteral("SELECT A.HABILITAR, A.INCLUIR, A.ALTERAR, A.DELETAR FROM MENU M "
                            "JOIN USUARIO_ACESSO A ON A.ITEM = M.ITEM WHERE M.MENU = :MENU AND A.USUARIO = :USUARIO"));
    q.setParam(QStringLiteral("MENU"), item.trimmed().toUpper().left(50));
    q.setParam(QStringLiteral("USUARIO"), UsuarioConectado());
    q.Open();
    if (q.IsEmpty())
        return std::nullopt;
    auto flag = [&](const char *c) { return dbvalue::toString(q.value(QString::fromLatin1(c))).trimmed().toUpper(); };
    LinhaAcesso l;
    l.habilitar = flag("HABILITAR") == QLatin1String("S");
    // HABILITAR must be S, while the other three must merely not be N. A row with all four blank
    // gives habilitar false, and incluir, alterar and deletar true.
    l.incluir = flag("INCLUIR") != QLatin1String("N");
    l.alterar = flag("ALTERAR") != QLatin1String("N");
    l.deletar = flag("DELETAR") != QLatin1String("N");
    return l;
}

bool DireitoSuperItem(const QString &item)
{
    if (super())
        return true;
    if (!VIVudorov)
        return false;
    ::Query q(&VIVudorov->CONEXAO);
    q.setSQL(QStringLiteral("SELECT A.SUPER FROM MENU M JOIN USUARIO_ACESSO A ON A.ITEM = M.ITEM "
                            "WHERE M.MENU = :MENU AND A.USUARIO = :USUARIO"));
    q.setParam(QStringLiteral("MENU"), item.trimmed().toUpper().left(50));
    q.setParam(QStringLiteral("USUARIO"), UsuarioConectado());
    q.Open();
    return !q.IsEmpty() && dbvalue::toString(q.value(QStringLiteral("SUPER"))).trimmed().toUpper() == QLatin1String("S");
}

bool AcessoMenuAvisando(const QString &item, const QString &aviso)
{
    if (AcessoMenu(item))
        return true;
    Dialogs::Warning(aviso);
    return false;
}

bool AbrirFormularioMenu(const QString &item, const QString &classe, const QString &aviso)
{
    // The launcher is reached only once access is granted. A false answer does not tell the cases
    // apart: no access, class not available, or refused by the gate.
    return AcessoMenuAvisando(item, aviso) && AbrirFormulario(classe);
}

bool PermissaoAlterar()
{
    if (super())
        return true;
    ClientDataSet &acesso = dm().ACESSO;
    // No open row means no restriction here, whereas SuperNoModulo answers false in the same case.
    if (!acesso.Active() || acesso.IsEmpty())
        return true;
    // SUPER outranks ALTERAR: a row with SUPER = S and ALTERAR = N still allows the change.
    if (sim(acesso, "SUPER"))
        return true;
    if (acesso.FieldByName(QStringLiteral("ALTERAR")).AsString().trimmed().toUpper() == QLatin1String("N")) {
        Dialogs::Information(QStringLiteral("Atenção:") + UsuarioAtual +
                             QStringLiteral(", Você não tem permissão para alteração de dados nesse módulo !"));
        return false;
    }
    return true;
}

bool SuperNoModulo()
{
    if (super())
        return true;
    if (!DMUsuario)
        return false;
    ClientDataSet &acesso = DMUsuario->ACESSO;
    return acesso.Active() && !acesso.IsEmpty() && sim(acesso, "SUPER");
}

int ProximoItemMenu(Query &query)
{
    query.Close();
    query.setSQL(QStringLiteral("SELECT CAST(MAX(ITEM) AS Integer) AS ULTIMO FROM MENU"));
    query.Open();
    // MAX gives one row even for an empty table, so the value is read without a test. The number
    // is not reserved: two workstations that both see 41 both get 42, and localizarOuCriarMenu
    // retries for the one whose row is rejected.
    const int ultimo = int(dbvalue::toInt(query.value(QStringLiteral("ULTIMO"))));
    query.Close();
    return ultimo + 1;
}

void MontarMenuAcesso(int usuario, QWidget *menu)
{
    if (!menu)
        return;
    if (!VIVudorov)
        throw std::logic_error("VIVudorov não foi criado");
    montarNivel(usuario, menu->actions());
}

TConfigMenu::TConfigMenu(QWidget *parent) : Form(parent)
{
    setObjectName(QStringLiteral("ConfigMenu"));
    setCaption(QStringLiteral("Segurança"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint);
    auto *l = new QVBoxLayout(this);
    lblVerificando = new QLabel(QStringLiteral("Verificando  permissões de acesso."), this);
    lblVerificando->setObjectName(QStringLiteral("lblVerificando"));
    lblAguarde = new QLabel(QStringLiteral("Aguarde... Configurando o sistema ..."), this);
    lblAguarde->setObjectName(QStringLiteral("lblAguarde"));
    Gauge = new QProgressBar(this);
    Gauge->setObjectName(QStringLiteral("Gauge"));
    // A minimum and maximum of 0 make Qt show a busy bar until ConfigurarMenuAcesso sets a real
    // range.
    Gauge->setRange(0, 0);
    lblAcessoMenu = new QLabel(this);
    lblAcessoMenu->setObjectName(QStringLiteral("lblAcessoMenu"));
    for (QWidget *w : std::initializer_list<QWidget *>{lblVerificando, lblAguarde, Gauge, lblAcessoMenu})
        l->addWidget(w);
    resize(420, 130);
}

void ConfigurarMenuAcesso(int usuario, QMenuBar *menu)
{
    if (!menu)
        return;
    ProgressoMenu = 0;
    std::unique_ptr<TConfigMenu> propria;
    TConfigMenu *janela = ConfigMenu;
    if (!janela) {
        propria = std::make_unique<TConfigMenu>();
        janela = propria.get();
    }
    TConfigMenu *anterior = ConfigMenu;
    // progresso finds the window through this pointer, so it must be set before the menu is
    // walked.
    ConfigMenu = janela;
    // Declared after propria, so it is destroyed first and hides a window that still exists. It
    // also runs when building the menu throws. If the window was made here, ConfigMenu goes back
    // to null.
    struct Restaurar {
        TConfigMenu *janela, *anterior;
        ~Restaurar()
        {
            janela->hide();
            ConfigMenu = anterior;
        }
    } restaurar{janela, anterior};
    janela->Gauge->setRange(0, int(menu->actions().size()));
    janela->Gauge->setValue(0);
    janela->show();
    MontarMenuAcesso(usuario, menu);
}

namespace {
// Exists for its constructor, which the global object below runs at start-up to register how the
// window is created.
struct RegistroConfigMenu {
    RegistroConfigMenu()
    {
        CriacaoAplicacao::registrar(QStringLiteral("TConfigMenu"), [] {
            auto f = std::shared_ptr<TConfigMenu>(new TConfigMenu, [](TConfigMenu *p) {
                // Cleared only while it still points to this window, as another one may have taken
                // its place.
                if (ConfigMenu == p)
                    ConfigMenu = nullptr;
                delete p;
            });
            ConfigMenu = f.get();
            // The cast to void keeps the deleter above, so ConfigMenu is still cleared when the
            // last owner lets go.
            return std::static_pointer_cast<void>(f);
        });
    }
} g_registroConfigMenu;
} // namespace
