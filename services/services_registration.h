#pragma once
#pragma GCC visibility push(default)

// the service-order forms in the form catalogue
void RegistrarFormulariosServicos();
#pragma GCC visibility pop
