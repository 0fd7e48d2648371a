#pragma once
#pragma GCC visibility push(default)

// the purchase forms in the form catalogue
void RegistrarFormulariosCompras();
#pragma GCC visibility pop
