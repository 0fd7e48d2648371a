#pragma once
#pragma GCC visibility push(default)

// the accounting consults and the statement import in the form catalogue
void RegistrarConsultasContabeis();
#pragma GCC visibility pop
