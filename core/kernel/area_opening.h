// The areas of the program (sales, invoicing, the reports, the cash book,
// ...) are libraries the program opens the first time one of them is
// needed, not at start-up: a form class the launcher does not know yet, or a
// posting of the cash book or the journal whose writer was not handed over.
// The program hands the opening over when it registers its own forms; a
// program or test that links the areas and registers them itself sets none,
// and then nothing is opened.
#pragma once
#pragma GCC visibility push(default)

#include <functional>

namespace AberturaDasAreas {

// What opens the areas: loads their libraries and runs their registrations.
// A failure is thrown (std::runtime_error, in Portuguese) and the next
// need tries again.
using Abertura = std::function<void()>;
void Definir(Abertura abrir);

// Opens the areas once, when an opening was handed over and has not run
// yet: then the forms and data modules of the creation order that the
// areas' libraries registered as they loaded are made, in that order. Answers true when the areas are
// open (now or before); false when no opening was handed over, or while the
// opening itself runs (a need met during it waits for its end).
bool Abrir();
bool Abertas();

} // namespace AberturaDasAreas
#pragma GCC visibility pop
