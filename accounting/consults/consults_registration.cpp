#include "consults_registration.h"

#include "ledger_form.h"

#include "core/access/form_launcher.h"

void RegistrarConsultasContabeis()
{
    FormRegistry::registrar(QStringLiteral("TCONSULTA_RAZAO"), [] { return new TCONSULTA_RAZAO; });
}
