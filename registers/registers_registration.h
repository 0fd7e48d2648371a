#pragma once

// the general registers' forms in the form catalogue
void RegistrarFormulariosCadastros();
