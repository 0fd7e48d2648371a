// the purchase-order reports
#include "reports/reports_registration.h"
#include "purchase_report_forms.h"

#include "core/access/form_launcher.h"

// Registers the purchase report forms by name, each with a function that builds the form when
// called. The factories pass no arguments, so the forms start with a null connection and no
// parent.
[[gnu::cold]] void RegistrarRelatoriosCompras()
{
    FormRegistry::registrar(QStringLiteral("TRELCOMPRAS_PERIODO"), [] { return new TRELCOMPRAS_PERIODO; });
    FormRegistry::registrar(QStringLiteral("TRELCOMPRAS_FORNECEDOR"), [] { return new TRELCOMPRAS_FORNECEDOR; });
    FormRegistry::registrar(QStringLiteral("TRELCOMPRAS_PRODUTO"), [] { return new TRELCOMPRAS_PRODUTO; });
    FormRegistry::registrar(QStringLiteral("TRELCompras_Pendentes"), [] { return new TRELCompras_Pendentes; });
}
