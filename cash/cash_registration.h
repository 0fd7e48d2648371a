#pragma once
#pragma GCC visibility push(default)

// the cash-book forms in the form catalogue
void RegistrarFormulariosCaixa();
#pragma GCC visibility pop
