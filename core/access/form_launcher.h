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

#include <QString>

#include <functional>

class Form;

using FabricaFormulario = std::function<Form *()>;

namespace FormRegistry {

void registrar(const QString &classe, FabricaFormulario fabrica);
bool registrado(const QString &classe);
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

// Opens the form of the class modally and answers when it closes: true when
// it was shown, false when the class is not available (the notice shown).
// Errors while the form is prepared or shown pass on; the shown instance is
// freed either way and the form's variable then stays as it was.
bool AbrirFormulario(const QString &classe);

// Opens a search form of the class through the launcher and answers the code
// picked; empty when nothing was picked ("0", the answer of a search left
// with Esc, counts as nothing) or the search is not available.
QString AbrirPesquisa(const QString &classe);

// the colours and toolbar pictures the launcher gives a form (public for
// forms that are shown in other ways)
void AplicarAparencia(Form &form);

// the toolbar picture and hint of a Tag (2 new ... 9 exit); empty otherwise
QString ArquivoFiguraBarra(int tag);
QString DicaFiguraBarra(int tag);
