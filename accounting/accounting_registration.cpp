#include "accounting_registration.h"

void RegistrarFormulariosContabilidade()
{
    RegistrarPlanoContas();
    RegistrarCadastrosContabeis();
    RegistrarLancamentosContabeis();
    RegistrarLivrosContabeis();
}
