/*
 * Puts the accounting forms into the catalogue part by part, the accountant's exports last.
 */
#include "accounting_registration.h"

#include "exports/exports_registration.h"

[[gnu::cold]] void RegistrarFormulariosContabilidade()
{
    RegistrarPlanoContas();
    RegistrarCadastrosContabeis();
    RegistrarLancamentosContabeis();
    RegistrarLivrosContabeis();
    RegistrarExportacoesContador();
}
