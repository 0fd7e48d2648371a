// The main menu of the main form: the menu bar built from the entries of
// main_menu_items.h, the one handler every entry and command runs, and the
// company's module switches applied to the bar.
#pragma once
#pragma GCC visibility push(default)

#include "main_menu_items.h"

#include <QString>

#include <functional>

class QAction;
class QMenuBar;

// Fills the bar with the whole main menu, replacing what it held. Every
// entry's action carries the entry's name as objectName; a group is a QMenu
// and both the QMenu and its menuAction carry the name. Hidden entries are
// invisible. No entry has a keyboard short-cut. A click on a leaf runs
// ExecutarItemMenu with its name; an error escaping it goes to the
// application's exception handler.
void MontarMenuPrincipal(QMenuBar *barra);

// the action of the entry of this name in the bar (any level), nullptr when
// the bar has none
QAction *AcaoMenuPrincipal(QMenuBar *barra, const QString &nome);

// Runs an entry of the main menu as its click does: the entry's check, then
// the form through the launcher (a class not available gets the launcher's
// notice). Answers true when the entry did its work (the form was shown, the
// program was started, the quit was confirmed), false when refused or when
// nothing opened. A group does nothing. A name that is no entry is a
// programming fault: std::invalid_argument. Errors of the opened form and
// the conversion error of a bad contador.ini pass on to the caller.
bool ExecutarItemMenu(const QString &nome);

// the same for a command of the main form (its handler name, e.g.
// "MNUFabricasClick"); an entry named after a command runs it this way
// after its own item check
bool ExecutarComandoMenu(const QString &nome);

// What the main form lends the menu: the end of the program after "F&echar"
// is confirmed (quits the application unless replaced) and the refresh of
// its company header after the company switch (nothing unless set).
struct GanchosMenuPrincipal {
    std::function<void()> encerrar;
    std::function<void()> dadosEmpresa;
};
GanchosMenuPrincipal &GanchosMenu();

// Applies the company's module switches to the bar: every entry a switch
// names is visible exactly when VisivelNosModulos says so (a group by its
// menuAction); entries no switch names keep their visibility. `valor`
// answers a column of the company row.
void ConfiguraModulo(QMenuBar *barra, const std::function<QString(const QString &coluna)> &valor);
// the same with the columns of the working company in VIVudorov->EMPRESA (a
// missing column or an empty dataset reads as empty)
void ConfiguraModulo(QMenuBar *barra);
#pragma GCC visibility pop
