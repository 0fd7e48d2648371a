#pragma once

// the accounting consults and the statement import in the form catalogue
void RegistrarConsultasContabeis();
