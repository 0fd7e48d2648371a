// The rights of the signed-in user per main-menu item (tables MENU and
// USUARIO_ACESSO) and the progress window shown while they are built.
#pragma once
#pragma GCC visibility push(default)

#include "core/ui/form.h"

#include <QString>

#include <optional>

class QLabel;
class QMenuBar;
class QProgressBar;
class QWidget;
class Query;

// Whether the signed-in user may open the menu item (its component name in
// any case). A super user may open everything; an item with no MENU row or
// no rights row is closed. The rights row stays loaded in DMUsuario.ACESSO
// for the form that opens next.
bool AcessoMenu(const QString &item);

// AcessoMenu, with a warning ("Acesso negado !!!" unless the caller has its
// own wording) when it answers false
bool AcessoMenuAvisando(const QString &item, const QString &aviso = QStringLiteral("Acesso negado !!!"));

// the menu command of a register or document: the item's check, then the
// launcher (false when refused or not available)
bool AbrirFormularioMenu(const QString &item, const QString &classe,
                         const QString &aviso = QStringLiteral("Acesso negado !!!"));

// Whether the signed-in user holds the super right of the menu item (its
// rights row reads "S" in SUPER), or is a super user: the right that lets a
// user past a lock the item's forms keep for everyone else (the fields of
// an authorised invoice that the NF-e does not carry). Asks quietly and
// leaves the rights row of DMUsuario as it was.
bool DireitoSuperItem(const QString &item);

// The signed-in user's rights row of the menu item, read quietly (the row
// of DMUsuario.ACESSO stays as it was); none when the item has no MENU row
// or the user no row for it. A flag reads as granted unless it is "N",
// HABILITAR only when it is "S".
struct LinhaAcesso {
    bool habilitar = false, incluir = false, alterar = false, deletar = false;
};
std::optional<LinhaAcesso> LinhaAcessoItem(const QString &item);

// Whether the user may alter data in the module opened last (the ACESSO
// row left by AcessoMenu); shows its own message when it answers false.
bool PermissaoAlterar();
// Leaves the rights row of DMUsuario on the user's row of the menu item, as
// AcessoMenu does but asking nothing: a form opened by a menu entry that
// checks no right then answers PermissaoAlterar by its own item, not by the
// row an earlier module left. An item or user without a row leaves none.
void PosicionarAcessoMenu(const QString &item);

// Whether the signed-in user holds the super right of the menu item opened
// last: a super user, or the item's rights row (left by AcessoMenu) with
// SUPER "S". What the right lifts is each module's to say (an authorised
// invoice's non-fiscal fields may be changed, for one).
bool SuperNoModulo();

// the next free MENU.ITEM, read with `query`
int ProximoItemMenu(Query &query);

// Builds and applies the rights of one user to a menu level (a QMenuBar or
// a QMenu) and every level below it: items seen for the first time get their
// MENU row, and the user gets a closed rights row for every item that has
// none. All rows written by one build commit together.
void MontarMenuAcesso(int usuario, QWidget *menu);

// "Segurança": the progress window of the rights build
class TConfigMenu : public Form
{
public:
    explicit TConfigMenu(QWidget *parent = nullptr);
    QLabel *lblVerificando;
    QLabel *lblAguarde;
    QProgressBar *Gauge;
    QLabel *lblAcessoMenu;
};

extern TConfigMenu *ConfigMenu;

// What the main form does after the sign-in and after every user switch:
// shows the progress window, runs MontarMenuAcesso over the whole main menu
// for the user and closes the window.
void ConfigurarMenuAcesso(int usuario, QMenuBar *menu);
#pragma GCC visibility pop
