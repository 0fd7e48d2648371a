#include "accounting_registration.h"

void RegistrarLancamentosContabeis() {}
