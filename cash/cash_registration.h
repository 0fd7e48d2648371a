#pragma once

// the cash-book forms in the form catalogue
void RegistrarFormulariosCaixa();
