// Makes the login and the installation record form known to the form
// launcher (by class name: "TLOGIN", "TfrmCadConfig").
#pragma once
#pragma GCC visibility push(default)

void RegistrarFormulariosLogin();
#pragma GCC visibility pop
