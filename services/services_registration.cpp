#include "services_registration.h"

void RegistrarFormulariosServicos()
{
}
