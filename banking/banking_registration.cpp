#include "banking_registration.h"

#include "files/bradesco_form.h"
#include "files/credisis_form.h"
#include "setup/slip_lookup_form.h"
#include "setup/slip_setup_forms.h"

void RegistrarFormulariosBanco()
{
    RegistrarFormulariosBoleto();
    RegistrarConsultaBoleto();
    RegistrarRemessaBradesco();
    RegistrarFormulariosCrediSIS();
}
