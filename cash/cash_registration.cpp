#include "cash_registration.h"

#include "account_forms.h"
#include "book/species_forms.h"
#include "payables/payment_plan_forms.h"

void RegistrarFormulariosCaixa()
{
    RegistrarContasCorrente();
    RegistrarEspecies();
    RegistrarPlanosPagamento();
}
