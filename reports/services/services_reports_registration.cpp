// the service-order reports
#include "reports/reports_registration.h"
#include "service_report_forms.h"

#include "core/access/form_launcher.h"

// Files a factory for each service-order panel under the text of its class name, so a renamed
// class keeps its key only if the text is left as it is. A panel is built when its factory is
// called, not here. The factories pass no arguments, so such a panel has no parent and gets a null
// connection, the main one.
[[gnu::cold]] void RegistrarRelatoriosServicos()
{
    FormRegistry::registrar(QStringLiteral("TRELENTRADA_OS"), [] { return new TRELENTRADA_OS; });
    FormRegistry::registrar(QStringLiteral("TRELSERVICO_CLIENTE"), [] { return new TRELSERVICO_CLIENTE; });
    FormRegistry::registrar(QStringLiteral("TRELCOMISSAO_OS"), [] { return new TRELCOMISSAO_OS; });
    FormRegistry::registrar(QStringLiteral("TRELCOMISSAO_OS_RECEBER"), [] { return new TRELCOMISSAO_OS_RECEBER; });
    FormRegistry::registrar(QStringLiteral("TRELCOMISSAO_TECNICO"), [] { return new TRELCOMISSAO_TECNICO; });
    FormRegistry::registrar(QStringLiteral("TRELCOMISSAO_SAIDA"), [] { return new TRELCOMISSAO_SAIDA; });
    FormRegistry::registrar(QStringLiteral("TRELSERVICO_ANALITICO"), [] { return new TRELSERVICO_ANALITICO; });
    FormRegistry::registrar(QStringLiteral("TRELSERVICO_GRUPO"), [] { return new TRELSERVICO_GRUPO; });
    FormRegistry::registrar(QStringLiteral("TRELSERVICO_SELO"), [] { return new TRELSERVICO_SELO; });
}
