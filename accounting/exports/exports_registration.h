#pragma once

// the accountant's settings and the export forms of the tax-book systems
void RegistrarExportacoesContador();
