#pragma once
#pragma GCC visibility push(default)

// the accountant's settings and the export forms of the tax-book systems
void RegistrarExportacoesContador();
#pragma GCC visibility pop
