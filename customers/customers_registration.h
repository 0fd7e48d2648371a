#pragma once

// the customer side's forms in the form catalogue
void RegistrarFormulariosClientes();
