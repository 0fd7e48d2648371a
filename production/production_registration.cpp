#include "production_registration.h"

void RegistrarFormulariosProducao()
{
}
