// Makes the login and the installation record form known to the form
// launcher (by class name: "TLOGIN", "TfrmCadConfig").
#pragma once

void RegistrarFormulariosLogin();
