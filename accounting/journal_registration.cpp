#include "accounting_registration.h"

#include "journal_entry_form.h"

#include "core/access/form_launcher.h"

[[gnu::cold]] void RegistrarLancamentosContabeis()
{
    FormRegistry::registrar(QStringLiteral("TfrmContabilidade"), [] { return new TfrmContabilidade; });
}
