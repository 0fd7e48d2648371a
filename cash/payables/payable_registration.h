#pragma once
#pragma GCC visibility push(default)

// the payables' forms in the launcher's catalogue
void RegistrarFormulariosPagar();
#pragma GCC visibility pop
