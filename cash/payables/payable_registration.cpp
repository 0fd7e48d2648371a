/*
 * Registers a factory for each payables form under its class name; each call of a factory makes a
 * new form. The names must equal the texts used to open them, such as the TVISUALISAR_PAGAMENTO
 * named in the payable form's side description.
 */
#include "payable_registration.h"

#include "payable_form.h"
#include "protest_form.h"
#include "reversal_forms.h"
#include "settlement_form.h"
#include "supplier_statement_form.h"

#include "core/access/form_launcher.h"

[[gnu::cold]] void RegistrarFormulariosPagar()
{
    FormRegistry::registrar(QStringLiteral("TLCT_PAGAR"), [] { return new TLCT_PAGAR; });
    FormRegistry::registrar(QStringLiteral("TBAIXA_PAGAR"), [] { return new TBAIXA_PAGAR; });
    FormRegistry::registrar(QStringLiteral("TVISUALISAR_PAGAMENTO"), [] { return new TVISUALISAR_PAGAMENTO; });
    FormRegistry::registrar(QStringLiteral("TfrmEstornoPagamento"), [] { return new TfrmEstornoPagamento; });
    FormRegistry::registrar(QStringLiteral("TPROTESTO_PAGAR"), [] { return new TPROTESTO_PAGAR; });
    FormRegistry::registrar(QStringLiteral("TEXTRATO_FORNECEDOR"), [] { return new TEXTRATO_FORNECEDOR; });
}
