/*
 * Registers a factory under the name TfrmDatabase that makes a new form.
 */
#include "refdata_registration.h"

#include "database_form.h"

#include "core/access/form_launcher.h"

[[gnu::cold]] void RegistrarFormulariosReferencias()
{
    FormRegistry::registrar(QStringLiteral("TfrmDatabase"), [] { return new TfrmDatabase; });
}
