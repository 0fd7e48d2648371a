#include "purchases_registration.h"

#include "core/access/form_launcher.h"

void RegistrarFormulariosCompras()
{
}
