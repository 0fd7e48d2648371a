#include "invoicing_registration.h"

void RegistrarFormulariosFaturamento()
{
}
