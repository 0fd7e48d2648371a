// Makes the session forms known to the form launcher by class name:
// "TfrmProtecaoTela", "TTROCA_EMPRESA", "TAbout", and "TTROCA_USUARIO" (the
// password form the lock ends with) when nobody registered it yet.
#pragma once
#pragma GCC visibility push(default)

void RegistrarFormulariosSessao();
#pragma GCC visibility pop
