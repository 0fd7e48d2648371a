#include "consults_registration.h"

#include "invoice_consult_form.h"
#include "ledger_form.h"
#include "prosoft_import_form.h"

#include "core/access/form_launcher.h"

[[gnu::cold]] void RegistrarConsultasContabeis()
{
    FormRegistry::registrar(QStringLiteral("TCONSULTA_RAZAO"), [] { return new TCONSULTA_RAZAO; });
    FormRegistry::registrar(QStringLiteral("TfrmConsultaContabilidade"), [] { return new TfrmConsultaContabilidade; });
    FormRegistry::registrar(QStringLiteral("TfrmContabilidade_Pendente"), [] { return new TfrmContabilidade_Pendente; });
    FormRegistry::registrar(QStringLiteral("TfrmImportarExtratoProsoft"), [] { return new TfrmImportarExtratoProsoft; });
}
