#include "receivables_registration.h"

#include "reversal_forms.h"
#include "settlement_form.h"

#include "core/access/form_launcher.h"

void RegistrarFormulariosReceber()
{
    FormRegistry::registrar(QStringLiteral("TBAIXA_RECEBER"), [] { return new TBAIXA_RECEBER; });
    FormRegistry::registrar(QStringLiteral("TVISUALISAR_RECEBIMENTO"), [] { return new TVISUALISAR_RECEBIMENTO; });
    FormRegistry::registrar(QStringLiteral("TfrmEstornoRecebimento"), [] { return new TfrmEstornoRecebimento; });
}
