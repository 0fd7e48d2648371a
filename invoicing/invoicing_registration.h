#pragma once
#pragma GCC visibility push(default)

// the outbound-invoice forms in the form catalogue
void RegistrarFormulariosFaturamento();
#pragma GCC visibility pop
