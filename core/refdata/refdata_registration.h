#pragma once
#pragma GCC visibility push(default)

// the reference-table loader in the form catalogue (TfrmDatabase)
void RegistrarFormulariosReferencias();
#pragma GCC visibility pop
