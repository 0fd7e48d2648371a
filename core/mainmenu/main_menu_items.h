// The main menu of the main form held as data: every entry with its name,
// its place in the tree, its caption, the form it opens and what its click
// does before opening it; the commands of the main form, each run by the
// entry named after it or reached by a tile, a key or another form; and the
// company's module switches that hide entries.
//
// Nothing here needs widgets: main_menu.h builds the menu bar from these
// tables and runs the entries.
#pragma once
#pragma GCC visibility push(default)

#include <QString>

#include <functional>
#include <optional>
#include <span>
#include <vector>

// what a click on an entry (or a command) does
enum class AcaoMenu {
    Submenu,                   // a group of entries; a click does nothing
    Abrir,                     // opens the form for everyone who can click it
    VerificarItem,             // AcessoMenu with the entry's own name, then the form
    SomenteSuper,              // the form only when UsuarioSuper is "S" ("Acesso negado !!!")
    SomenteSuperAdministrador, // the form only when UsuarioSuper is "S" (only the administrator)
    SomenteSupervisor,         // the form only for a supervisor (the user's flag, UsuarioSupervisor)
    EmDesenvolvimento,         // "Em desenvolvimento !!!", nothing opens
    EscolherContador,          // the accountant's system of contador.ini picks the form
    IniciarAndroid,            // starts android.exe of the program folder
    AbrirEmSeguida,            // the form, and after it closes a second one
    TrocarEmpresa,             // the company switch, then the main form's company header
    Sair,                      // "Deseja Sair do Sistema ?", and the program ends on Yes
};

struct ItemMenu {
    const char *nome;    // the component name, also the objectName of its action
    const char *pai;     // the group it sits in; "" on the menu bar itself
    const char *legenda; // UTF-8, "&" marks the accelerator
    const char *classe;  // the form class; "" when it opens none
    AcaoMenu acao;
    bool oculto;         // not visible, and nothing shows it
};

struct ComandoMenu {
    const char *nome;           // the main form's handler name
    const char *classe;         // "" when it opens no form
    AcaoMenu acao;
    const char *classeSeguinte; // the form opened after the first (AbrirEmSeguida)
};

// a module switch: a column of the company row and the entries it hides
// when it reads "N"
struct ChaveModulo {
    const char *coluna;
    std::span<const char *const> itens;
};

// the entries in menu order, every group before its entries
std::span<const ItemMenu> ItensMenuPrincipal();
// the entry of this name (without regard to case), nullptr when none
const ItemMenu *ItemMenuPrincipal(const QString &nome);
// whether the entry is a leaf (anything but a group)
inline bool FolhaMenu(const ItemMenu &item) { return item.acao != AcaoMenu::Submenu; }

// The entries whose rights a form class takes, whoever opens it: those that
// open the class, or for a form reached only through other forms (a tile, a
// key, a pop-up) the entry of its area. Empty for a class of no entry (the
// searches, the dialogs every form shares).
std::vector<const ItemMenu *> ItensDoFormulario(const QString &classe);

std::span<const ComandoMenu> ComandosMenuPrincipal();
const ComandoMenu *ComandoMenuPrincipal(const QString &nome);
// The command a leaf runs: the one named after it (the entry's name
// followed by "Click"), nullptr when none. Such an entry opens what its
// command opens (the accountant's system, a second form after the first),
// after its own item check when it has one.
const ComandoMenu *ComandoDoItem(const ItemMenu &item);

std::span<const ChaveModulo> ChavesModulo();
// the column that shows the fiscal adjustment entries only when it reads "S"
inline const char *const ColunaModuloSped = "MODULO_SPED";
std::span<const char *const> ItensModuloSped();

// Whether the module switches show the entry, given the company's column
// values (compared trimmed and in capitals): visible exactly when none of
// the switches naming it reads "N", and the fiscal adjustment entries in
// addition only when MODULO_SPED reads "S". No answer for an entry that no
// switch names (its visibility stays as it is).
std::optional<bool> VisivelNosModulos(const QString &item, const std::function<QString(const QString &coluna)> &valor);

// the export form of the accountant's system `sistema` of contador.ini:
// "1".."5" give the five forms, any other number none (empty); a value that
// is not a number throws ConvertError
QString ClasseSistemaContador(const QString &sistema);
#pragma GCC visibility pop
