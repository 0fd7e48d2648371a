// the production and printing-plant reports
#include "reports/reports_registration.h"
#include "production_report_forms.h"

#include "core/access/form_launcher.h"

// Registers the production report forms by name, each with a small function that builds the form
// when it is called. No form is created here, and the factories pass no arguments, so the
// constructors' defaults apply.
[[gnu::cold]] void RegistrarRelatoriosProducao()
{
    FormRegistry::registrar(QStringLiteral("TRELProducao"), [] { return new TRELProducao; });
    FormRegistry::registrar(QStringLiteral("TRELEstoque_MP"), [] { return new TRELEstoque_MP; });
    FormRegistry::registrar(QStringLiteral("TRELPRODUCAO_REBOBINADOR"), [] { return new TRELPRODUCAO_REBOBINADOR; });
    FormRegistry::registrar(QStringLiteral("TRELPRODUCAO_IMPRESSOR"), [] { return new TRELPRODUCAO_IMPRESSOR; });
    FormRegistry::registrar(QStringLiteral("TRELPRODUCAO_DESCARTE"), [] { return new TRELPRODUCAO_DESCARTE; });
}
