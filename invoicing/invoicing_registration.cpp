#include "invoicing_registration.h"

#include "invoice_form.h"

void RegistrarFormulariosFaturamento()
{
    RegistrarFormularioNotaSaida();
}
