#pragma once

// the service-order forms in the form catalogue
void RegistrarFormulariosServicos();
