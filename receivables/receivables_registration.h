#pragma once
#pragma GCC visibility push(default)

// the receivable forms in the form catalogue
void RegistrarFormulariosReceber();
#pragma GCC visibility pop
