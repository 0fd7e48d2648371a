#pragma once

// the outbound-invoice forms in the form catalogue
void RegistrarFormulariosFaturamento();
