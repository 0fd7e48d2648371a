#include "accounting_registration.h"

#include "exports/exports_registration.h"

void RegistrarFormulariosContabilidade()
{
    RegistrarPlanoContas();
    RegistrarCadastrosContabeis();
    RegistrarLancamentosContabeis();
    RegistrarLivrosContabeis();
    RegistrarExportacoesContador();
}
