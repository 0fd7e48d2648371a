#pragma once

// the receivable forms in the form catalogue
void RegistrarFormulariosReceber();
