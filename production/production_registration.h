#pragma once
#pragma GCC visibility push(default)

// the printing plant's production forms in the form catalogue
void RegistrarFormulariosProducao();
#pragma GCC visibility pop
