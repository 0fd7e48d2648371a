// the cash-book, forecast and financial-map reports
#include "reports/reports_registration.h"
#include "cash_report_forms.h"

#include "core/access/form_launcher.h"

// Ties each form's name to a factory, so that forms can be opened by name. A name here has to
// equal the one the form's constructor passes to its base. No form is built during registration:
// each call of a lambda creates a new one without a parent.
[[gnu::cold]] void RegistrarRelatoriosCaixa()
{
    FormRegistry::registrar(QStringLiteral("TRELEXTRATOCONTACORRENTE"), [] { return new TRELEXTRATOCONTACORRENTE; });
    FormRegistry::registrar(QStringLiteral("TRELCAIXADIARIO"), [] { return new TRELCAIXADIARIO; });
    FormRegistry::registrar(QStringLiteral("TRELCAIXA_FECHAMENTO"), [] { return new TRELCAIXA_FECHAMENTO; });
    FormRegistry::registrar(QStringLiteral("TRELCAIXA_PLANO"), [] { return new TRELCAIXA_PLANO; });
    FormRegistry::registrar(QStringLiteral("TRELCAIXA_CCUSTO"), [] { return new TRELCAIXA_CCUSTO; });
    FormRegistry::registrar(QStringLiteral("TRELBALANCO"), [] { return new TRELBALANCO; });
    FormRegistry::registrar(QStringLiteral("TRELPREVISAOFINANCEIRA"), [] { return new TRELPREVISAOFINANCEIRA; });
    FormRegistry::registrar(QStringLiteral("TRELMAPAFINANCEIRO"), [] { return new TRELMAPAFINANCEIRO; });
}
