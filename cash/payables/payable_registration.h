#pragma once

// the payables' forms in the launcher's catalogue
void RegistrarFormulariosPagar();
