// The areas of the program (sales, invoicing, the reports, the cash book,
// ...) are libraries the program opens when one of them is first needed,
// not at start-up: a form class the launcher does not know yet, a posting of
// the cash book or the journal whose writer was not handed over, a file step
// of the reference loader. Each need is told by its key: the form's class
// name in upper case, or one of the keys below. The program hands the
// opening over when it registers its own forms; a program or test that
// links the areas and registers them itself sets none, and then nothing is
// opened.
#pragma once
#pragma GCC visibility push(default)

#include <QString>

#include <functional>

namespace AberturaDasAreas {

// the keys of the needs that are not forms
inline constexpr const char *LancadorCaixa = "#LANCADOR_CAIXA";
inline constexpr const char *LancadorContabil = "#LANCADOR_CONTABIL";
inline constexpr const char *EtapasArquivo = "#ETAPAS_ARQUIVO";

// What opens an area: for a key, the library of the area that registers it,
// with that area's registration run; for an empty key, every area. Answers
// whether it opened something now. A failure is thrown (std::runtime_error,
// in Portuguese) and the next need tries again.
using Abertura = std::function<bool(const QString &chave)>;
void Definir(Abertura abrir);

// Opens the area of the need, when an opening was handed over: then the
// forms and data modules of the creation order that the libraries just
// loaded registered are made, in that order. Answers true when something
// was opened now (ask again for what was missing); false when no area has
// the key, it was open already, no opening was handed over, or while an
// opening runs.
bool AbrirPara(const QString &chave);
// every area (what lists every form)
bool AbrirTodas();

} // namespace AberturaDasAreas
#pragma GCC visibility pop
