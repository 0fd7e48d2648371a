#pragma once
#pragma GCC visibility push(default)

// the forms of the bank slips and bank files, registered with the launcher
void RegistrarFormulariosBanco();
#pragma GCC visibility pop
