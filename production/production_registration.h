#pragma once

// the printing plant's production forms in the form catalogue
void RegistrarFormulariosProducao();
