#pragma once

// the sales forms in the form catalogue
void RegistrarFormulariosVendas();
