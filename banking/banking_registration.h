#pragma once

// the forms of the bank slips and bank files, registered with the launcher
void RegistrarFormulariosBanco();
