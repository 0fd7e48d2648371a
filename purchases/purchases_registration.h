#pragma once

// the purchase forms in the form catalogue
void RegistrarFormulariosCompras();
