#include "receivables_registration.h"

void RegistrarFormulariosReceber()
{
}
