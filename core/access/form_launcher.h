// The form launcher: every form of the program is opened by its class name.
// A class is known to the launcher once its subsystem registered a factory
// for it; a class not built yet is not registered, and opening it tells the
// user plainly that the form is not available.
//
// The launcher creates the form, gives it the colour settings and the
// toolbar pictures, shows it modally and frees it. Afterwards it keeps a
// fresh hidden instance of the class (the form's variable), through which
// other forms call that form's routines; the next launch of the class
// replaces (and frees) it.
#pragma once
#pragma GCC visibility push(default)

#include <QString>
#include <QStringList>

#include <functional>

class Form;

using FabricaFormulario = std::function<Form *()>;

namespace FormRegistry {

// Each area registers its forms in routines run once, at start-up
// (RegistrarFormularios...), defined [[gnu::cold]]: the compiler keeps them
// with the start-up code of their library, which the loader has already
// read, so registering every form of the program reads little more.
void registrar(const QString &classe, FabricaFormulario fabrica);
bool registrado(const QString &classe);
// every class registered, by its key (upper case), in order
QStringList classes();
void remover(const QString &classe);

// the hidden instance the last launch of the class left (nullptr before
// the first launch)
Form *instancia(const QString &classe);
template <class T>
T *instancia(const QString &classe)
{
    return dynamic_cast<T *>(instancia(classe));
}

// frees every hidden instance (program end, tests)
void liberarInstancias();

} // namespace FormRegistry

// the notice of a class that is not available
inline const char *const AvisoFormularioIndisponivel = "Este formulário ainda não está disponível no sistema !!!";

// Who may open a form class, asked before the form is made: false refuses
// it, the gate having told the user why. Every path that opens a form (the
// menu, a tile, a key, a pop-up of another form) passes it. With none
// installed every class opens.
using PortaFormulario = std::function<bool(const QString &classe)>;
void DefinirPortaFormulario(PortaFormulario porta);
// What the gate moves and the opener needs back once the form is gone (the
// rights row of the opener's entry): asked before the gate, the answer runs
// when the launch ends, whichever way it ends.
using MemoriaFormulario = std::function<std::function<void()>()>;
void DefinirMemoriaFormulario(MemoriaFormulario memoria);

// Opens the form of the class modally and answers when it closes: true when
// it was shown, false when the class is not available (the notice shown)
// or the gate refused it.
// Errors while the form is prepared or shown pass on; the shown instance is
// freed either way and the form's variable then stays as it was.
bool AbrirFormulario(const QString &classe);

// The same, for a caller that hands the form a starting value and reads what
// the user left in it (the calculator of the closing forms): `aoMostrar` gets
// the instance about to be shown, `aoFechar` the one the user just closed,
// its values still there. Neither runs when the class is not available.
using AcessoFormulario = std::function<void(Form &)>;
bool AbrirFormulario(const QString &classe, const AcessoFormulario &aoMostrar, const AcessoFormulario &aoFechar);

// As above for a form of type T (a form of another type gets neither call).
template <class T>
bool AbrirFormularioCom(const QString &classe, const std::function<void(T &)> &aoMostrar,
                        const std::function<void(T &)> &aoFechar = {})
{
    auto adaptar = [](const std::function<void(T &)> &f) -> AcessoFormulario {
        if (!f)
            return {};
        return [f](Form &form) {
            if (T *t = dynamic_cast<T *>(&form))
                f(*t);
        };
    };
    return AbrirFormulario(classe, adaptar(aoMostrar), adaptar(aoFechar));
}

// Opens a search form of the class through the launcher and answers the code
// picked; empty when nothing was picked ("0", the answer of a search left
// with Esc, counts as nothing) or the search is not available.
QString AbrirPesquisa(const QString &classe);

// the colours and toolbar pictures the launcher gives a form (public for
// forms that are shown in other ways); a form whose property "CorPropria" is
// true keeps its own background, and a label with a style sheet its colours
void AplicarAparencia(Form &form);

// the toolbar picture and hint of a Tag (2 new ... 9 exit); empty otherwise
QString ArquivoFiguraBarra(int tag);
QString DicaFiguraBarra(int tag);
#pragma GCC visibility pop
