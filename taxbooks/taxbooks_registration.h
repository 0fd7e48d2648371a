#pragma once

// the tax-bookkeeping forms in the form catalogue
void RegistrarFormulariosEscritaFiscal();
