#include "cash_registration.h"

#include "account_forms.h"

void RegistrarFormulariosCaixa()
{
    RegistrarContasCorrente();
}
