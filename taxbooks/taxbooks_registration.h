#pragma once
#pragma GCC visibility push(default)

// the tax-bookkeeping forms in the form catalogue
void RegistrarFormulariosEscritaFiscal();
#pragma GCC visibility pop
