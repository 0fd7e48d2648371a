// Makes every form of the program known to the form launcher by class
// name: each area registers its own; the small shared dialogs are
// registered here.
#pragma once

void RegistrarTodosFormularios();
