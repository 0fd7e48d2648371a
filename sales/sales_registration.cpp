#include "sales_registration.h"

#include "core/access/form_launcher.h"

void RegistrarFormulariosVendas()
{
}
