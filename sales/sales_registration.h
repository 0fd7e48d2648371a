#pragma once
#pragma GCC visibility push(default)

// the sales forms in the form catalogue
void RegistrarFormulariosVendas();
#pragma GCC visibility pop
