#include "invoicing_registration.h"

#include "invoice_closing_forms.h"
#include "models_forms.h"
#include "numbering_confirm.h"
#include "numbering_forms.h"

#include "core/access/form_launcher.h"

void RegistrarFormulariosFaturamento()
{
    RegistrarModelosSeriesMensagens();
    RegistrarNumeracaoNF();
    FormRegistry::registrar(QStringLiteral("TfrmConfirmaNota"), [] { return new TfrmConfirmaNota; });
    RegistrarFechamentoConsultaNF();
}
