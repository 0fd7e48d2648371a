/*
 * Builds the main menu bar from the entry table and runs what an entry or command stands for. A
 * click goes through clique to ExecutarItemMenu, which finds the entry, looks for a command of the
 * same name, and ends in executar, where each kind of action has its check and its effect. The
 * hooks of GanchosMenu let the main form take part in quitting and in the company switch. The
 * module switches work on a bar already built: building makes new actions, so ConfiguraModulo has
 * to run again after each MontarMenuPrincipal.
 */
#include "main_menu.h"

#include "core/access/form_launcher.h"
#include "core/access/signed_in_user.h"
#include "core/access/menu_access.h"
#include "core/encoding/ini_file.h"
#include "core/kernel/main_data_module.h"
#include "core/kernel/startup.h"
#include "core/kernel/working_context.h"
#include "core/ui/application.h"
#include "core/ui/dialogs.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QMenu>
#include <QMenuBar>
#include <QProcess>

#include <stdexcept>

namespace {

const QString kAcessoNegado = QStringLiteral("Acesso negado !!!");
const QString kSomenteAdministrador = QStringLiteral("Somente o administrador do sistema possui acesso !");

// Blanks and case do not count, so " s " is a super user too; an empty value is not.
bool usuarioSuper() { return UsuarioSuper.trimmed().toUpper() == QLatin1String("S"); }

QString pastaPrograma() { return PastaSistema.isEmpty() ? PastaDoPrograma() : PastaSistema; }

// Visits a group's own action before the entries inside it, at any depth, in the order they are
// shown.
void percorrer(const QList<QAction *> &acoes, const std::function<void(QAction *)> &f)
{
    for (QAction *a : acoes) {
        f(a);
        if (QMenu *m = a->menu())
            percorrer(m->actions(), f);
    }
}

bool abrirSistemaContador()
{
    // Without the key in contador.ini the number is "1", the first system. A number outside the
    // list gives an empty class, and nothing opens; text that is no number throws from
    // ClasseSistemaContador.
    const IniFile ini(QDir(pastaPrograma()).filePath(QStringLiteral("contador.ini")));
    const QString classe =
        ClasseSistemaContador(ini.ReadString(QStringLiteral("contador"), QStringLiteral("sistema"), QStringLiteral("1")));
    return !classe.isEmpty() && AbrirFormulario(classe);
}

// android.exe of the program folder, started by itself (no shell between)
bool iniciarAndroid()
{
    const QString pasta = pastaPrograma();
    const QString programa = QDir(pasta).filePath(QStringLiteral("android.exe"));
    // Checked first so that a missing program gets its own message, apart from one that is there
    // but fails to start.
    if (!QFileInfo(programa).isFile()) {
        Dialogs::Warning(
            QStringLiteral("O programa \"%1\" não foi encontrado na pasta do sistema !!!").arg(QDir::toNativeSeparators(programa)));
        return false;
    }
    // Detached, the program goes on after this one ends; its working directory is the program
    // folder.
    if (!QProcess::startDetached(programa, {}, pasta)) {
        Dialogs::Warning(QStringLiteral("Não foi possível iniciar o programa \"%1\" !!!").arg(QDir::toNativeSeparators(programa)));
        return false;
    }
    return true;
}

// The name decides whose access row is checked or positioned, the class which form opens.
// ExecutarItemMenu passes the entry's name even when a command supplies the action, so the rights
// stay those of the entry.
bool executar(const char *nome, AcaoMenu acao, const char *classe, const char *seguinte)
{
    const QString formulario = QString::fromLatin1(classe);
    switch (acao) {
    case AcaoMenu::Submenu:
        return false;
    case AcaoMenu::Abrir:
        // what the form asks of the user's rights is its own item's row
        PosicionarAcessoMenu(QString::fromLatin1(nome));
        return AbrirFormulario(formulario);
    case AcaoMenu::VerificarItem:
        return AcessoMenuAvisando(QString::fromLatin1(nome)) && AbrirFormulario(formulario);
    case AcaoMenu::SomenteSuper:
        if (!usuarioSuper()) {
            Dialogs::Information(kAcessoNegado);
            return false;
        }
        return AbrirFormulario(formulario);
    case AcaoMenu::SomenteSuperAdministrador:
        if (!usuarioSuper()) {
            Dialogs::Information(kSomenteAdministrador);
            return false;
        }
        return AbrirFormulario(formulario);
    case AcaoMenu::SomenteSupervisor:
        if (!UsuarioSupervisor()) {
            Dialogs::Information(kSomenteAdministrador);
            return false;
        }
        return AbrirFormulario(formulario);
    case AcaoMenu::EmDesenvolvimento:
        Dialogs::Information(QStringLiteral("Em desenvolvimento !!!"));
        return false;
    case AcaoMenu::EscolherContador:
        return abrirSistemaContador();
    case AcaoMenu::IniciarAndroid:
        return iniciarAndroid();
    case AcaoMenu::AbrirEmSeguida:
        // The second form is tried only when the first one opened, and its result is the answer.
        return AbrirFormulario(formulario) && AbrirFormulario(QString::fromLatin1(seguinte));
    case AcaoMenu::TrocarEmpresa:
        if (!AbrirFormulario(formulario))
            return false;
        // Runs only after the switch form answered true, so a form that did not open leaves the
        // header alone.
        if (const auto &dados = GanchosMenu().dadosEmpresa)
            dados();
        return true;
    case AcaoMenu::Sair:
        if (!Dialogs::Confirm(QStringLiteral("Deseja Sair do Sistema ?")))
            return false;
        if (const auto &encerrar = GanchosMenu().encerrar)
            encerrar();
        else
            QCoreApplication::quit();
        return true;
    }
    return false;
}

// a click: whatever escapes goes to the application's handler, not through
// the signal
void clique(QAction *acao, const QString &nome)
{
    try {
        ExecutarItemMenu(nome);
    } catch (...) {
        // With no handler installed the exception is thrown on.
        if (const Application::Handler &h = Application::exceptionHandler())
            h(acao, std::current_exception());
        else
            throw;
    }
}

} // namespace

GanchosMenuPrincipal &GanchosMenu()
{
    // Made on the first call and shared from then on; callers replace its members through the
    // reference.
    static GanchosMenuPrincipal g{[] { QCoreApplication::quit(); }, {}};
    return g;
}

void MontarMenuPrincipal(QMenuBar *barra)
{
    if (!barra)
        return;
    barra->clear();
    // clear only takes the actions off the bar; the menus stay its children. Only direct children
    // are deleted here, because each menu deletes its own submenus, and a nested one in the list
    // would be deleted twice.
    qDeleteAll(barra->findChildren<QMenu *>(Qt::FindDirectChildrenOnly));

    QHash<QString, QMenu *> grupos;
    for (const ItemMenu &item : ItensMenuPrincipal()) {
        const QString nome = QString::fromLatin1(item.nome);
        const QString legenda = QString::fromUtf8(item.legenda);
        QMenu *pai = nullptr;
        if (*item.pai) {
            pai = grupos.value(QString::fromLatin1(item.pai));
            // Groups are registered as the loop meets them, so a group must stand before its
            // entries in the table. A misspelled parent stops the build here.
            if (!pai)
                throw std::logic_error(QStringLiteral("O grupo %1 do item de menu %2 não existe")
                                           .arg(QString::fromLatin1(item.pai), nome)
                                           .toStdString());
        }
        QAction *acao = nullptr;
        if (item.acao == AcaoMenu::Submenu) {
            QMenu *menu = pai ? pai->addMenu(legenda) : barra->addMenu(legenda);
            menu->setObjectName(nome);
            acao = menu->menuAction();
            grupos.insert(nome, menu);
        } else {
            acao = pai ? pai->addAction(legenda) : barra->addAction(legenda);
            // The action is also the context of the connection, which ends when the action is
            // deleted.
            QObject::connect(acao, &QAction::triggered, acao, [acao, nome] { clique(acao, nome); });
        }
        acao->setObjectName(nome);
        acao->setVisible(!item.oculto);
    }
}

QAction *AcaoMenuPrincipal(QMenuBar *barra, const QString &nome)
{
    QAction *achada = nullptr;
    if (barra)
        percorrer(barra->actions(), [&](QAction *a) {
            // The first match in walk order wins. The name must match in case, unlike in
            // ItemMenuPrincipal.
            if (!achada && a->objectName() == nome)
                achada = a;
        });
    return achada;
}

bool ExecutarItemMenu(const QString &nome)
{
    const ItemMenu *item = ItemMenuPrincipal(nome);
    if (!item)
        throw std::invalid_argument(QStringLiteral("Item de menu desconhecido: %1").arg(nome).toStdString());
    const ComandoMenu *comando = ComandoDoItem(*item);
    if (!comando)
        return executar(item->nome, item->acao, item->classe, "");
    // the entry's own check, then what its command does, under the entry's row
    if (item->acao == AcaoMenu::VerificarItem && !AcessoMenuAvisando(QString::fromLatin1(item->nome)))
        return false;
    return executar(item->nome, comando->acao, comando->classe, comando->classeSeguinte);
}

bool ExecutarComandoMenu(const QString &nome)
{
    const ComandoMenu *comando = ComandoMenuPrincipal(nome);
    if (!comando)
        throw std::invalid_argument(QStringLiteral("Comando de menu desconhecido: %1").arg(nome).toStdString());
    return executar(comando->nome, comando->acao, comando->classe, comando->classeSeguinte);
}

void ConfiguraModulo(QMenuBar *barra, const std::function<QString(const QString &coluna)> &valor)
{
    if (!barra)
        return;
    // One column governs many entries, so without this store `valor` would be asked again for each
    // of them.
    QHash<QString, QString> lidos; // each column read once
    const auto coluna = [&](const QString &c) {
        auto it = lidos.constFind(c);
        if (it == lidos.constEnd())
            it = lidos.insert(c, valor(c));
        return *it;
    };
    percorrer(barra->actions(), [&](QAction *a) {
        // No value means that no switch names the entry; its visibility is then left alone.
        if (const std::optional<bool> visivel = VisivelNosModulos(a->objectName(), coluna))
            a->setVisible(*visivel);
    });
}

void ConfiguraModulo(QMenuBar *barra)
{
    if (!VIVudorov)
        throw std::logic_error("VIVudorov não foi criado");
    ClientDataSet &empresa = VIVudorov->EMPRESA;
    ConfiguraModulo(barra, [&empresa](const QString &coluna) {
        // An empty text is not "N", so without a company row the module entries show, while the
        // two SPED entries, which need "S", are hidden.
        if (!empresa.Active() || empresa.IsEmpty())
            return QString();
        const Field *f = empresa.FindField(coluna);
        return f ? f->AsString() : QString();
    });
}
