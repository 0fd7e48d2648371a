#include "banking_registration.h"

#include "setup/slip_lookup_form.h"
#include "setup/slip_setup_forms.h"

void RegistrarFormulariosBanco()
{
    RegistrarFormulariosBoleto();
    RegistrarConsultaBoleto();
}
