// the payables, cheque, cash-book and management reports
#include "reports/reports_registration.h"
#include "indicators_form.h"
#include "payables_report_forms.h"
#include "trade_bill.h"
#include "user_movements.h"

#include "core/access/form_launcher.h"

// Pairs each form's name with a lambda that builds it, so no form is created while this runs, only
// when a lambda is called. The names are plain text that the compiler does not check against the
// class, so a new entry must repeat its spelling and mixed case by hand. The cold attribute tells
// the compiler that the function seldom runs, which keeps it out of the way of busier code.
[[gnu::cold]] void RegistrarRelatoriosPagarCaixa()
{
    // The lambda returns a new form with no parent, so its caller takes charge of the pointer.
    FormRegistry::registrar(QStringLiteral("TRELPAGARPERIODO"), [] { return new TRELPAGARPERIODO; });
    FormRegistry::registrar(QStringLiteral("TRELPAGAR_ESPECIE"), [] { return new TRELPAGAR_ESPECIE; });
    FormRegistry::registrar(QStringLiteral("TRELPAGAR_SINTETICO"), [] { return new TRELPAGAR_SINTETICO; });
    FormRegistry::registrar(QStringLiteral("TRELPAGAR_FORNECEDOR"), [] { return new TRELPAGAR_FORNECEDOR; });
    FormRegistry::registrar(QStringLiteral("TRELPAGAR_PLANO_CONTAS"), [] { return new TRELPAGAR_PLANO_CONTAS; });
    FormRegistry::registrar(QStringLiteral("TRELPAGASPERIODO"), [] { return new TRELPAGASPERIODO; });
    FormRegistry::registrar(QStringLiteral("TRELPAGAS_FORNECEDOR"), [] { return new TRELPAGAS_FORNECEDOR; });
    FormRegistry::registrar(QStringLiteral("TRELCHEQUERECEBER"), [] { return new TRELCHEQUERECEBER; });
    FormRegistry::registrar(QStringLiteral("TRELLOTE_CHEQUE"), [] { return new TRELLOTE_CHEQUE; });
    FormRegistry::registrar(QStringLiteral("TRELCHEQUE_DEVOLVIDO"), [] { return new TRELCHEQUE_DEVOLVIDO; });
    FormRegistry::registrar(QStringLiteral("TRelChequeEmitido"), [] { return new TRelChequeEmitido; });
    FormRegistry::registrar(QStringLiteral("TRelCheque_Compensado"), [] { return new TRelCheque_Compensado; });
    FormRegistry::registrar(QStringLiteral("TRELCHEQUE_VENCIMENTO"), [] { return new TRELCHEQUE_VENCIMENTO; });
    FormRegistry::registrar(QStringLiteral("TfrmIndicadores"), [] { return new TfrmIndicadores; });
    // A new instance starts with no user looked up and both grids empty.
    FormRegistry::registrar(QStringLiteral("TfrmConsulta_usuario"), [] { return new TfrmConsulta_usuario; });
    FormRegistry::registrar(QStringLiteral("TrelDuplicata"), [] { return new TrelDuplicata; });
}
