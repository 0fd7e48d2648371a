// Makes every form of the program known to the form launcher by class
// name: each area registers its own; the small shared dialogs are
// registered here.
#pragma once
#pragma GCC visibility push(default)

void RegistrarTodosFormularios();

// The launcher's gate and the registers' rights by the menu: a form class
// opens for a user who may open one of its menu entries (ItensDoFormulario),
// whoever opens it, else "Acesso negado !!!"; its registers take the rights
// row of that entry, and none when the user has no row for it; once the
// form is gone the opener's rights row is current again. Part of
// RegistrarTodosFormularios.
void InstalarPortasDoMenu();
#pragma GCC visibility pop
