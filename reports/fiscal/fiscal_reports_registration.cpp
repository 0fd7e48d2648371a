// the fiscal books and reports
#include "reports/reports_registration.h"
#include "fiscal_report_forms.h"

#include "core/access/form_launcher.h"

// Ties the text name of each fiscal form to a function that builds it, so a form can be opened by
// name without its caller including the form's header. Each lambda runs "new" only when it is
// called, with no parent widget, so whoever calls it must take charge of the form.
[[gnu::cold]] void RegistrarRelatoriosFiscais()
{
    FormRegistry::registrar(QStringLiteral("TRELNFENTRADA"), [] { return new TRELNFENTRADA; });
    FormRegistry::registrar(QStringLiteral("TRELNFSAIDA"), [] { return new TRELNFSAIDA; });
    FormRegistry::registrar(QStringLiteral("TRELNFENTRADA_CFOP"), [] { return new TRELNFENTRADA_CFOP; });
    FormRegistry::registrar(QStringLiteral("TRELNFSAIDA_CFOP"), [] { return new TRELNFSAIDA_CFOP; });
    FormRegistry::registrar(QStringLiteral("TRELNFENTRADA_FORNECEDOR"), [] { return new TRELNFENTRADA_FORNECEDOR; });
    // The text repeats the class name letter for letter, mixed case included; a new form needs its
    // own line here.
    FormRegistry::registrar(QStringLiteral("TRELNFSaida_DEVOLUCAO"), [] { return new TRELNFSaida_DEVOLUCAO; });
    FormRegistry::registrar(QStringLiteral("TRELSAIDA_GT"), [] { return new TRELSAIDA_GT; });
    FormRegistry::registrar(QStringLiteral("TRELPRODUTO_GT"), [] { return new TRELPRODUTO_GT; });
    FormRegistry::registrar(QStringLiteral("TRELSAIDA_ECF"), [] { return new TRELSAIDA_ECF; });
    FormRegistry::registrar(QStringLiteral("TRELDEMOSTRACAO_FATURAMENTO"), [] { return new TRELDEMOSTRACAO_FATURAMENTO; });
    FormRegistry::registrar(QStringLiteral("TRELApuracaoICMSErrado"), [] { return new TRELApuracaoICMSErrado; });
    FormRegistry::registrar(QStringLiteral("TRELAjuste_Imposto"), [] { return new TRELAjuste_Imposto; });
}
