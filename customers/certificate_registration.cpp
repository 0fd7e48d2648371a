/*
 * Pairs four form names with functions that build the form. Registering constructs nothing: each
 * call of such a function makes a new form without a parent, so the names must match those asked
 * for.
 */
#include "certificate_registration.h"

#include "certificate_forms.h"
#include "certificate_report_form.h"
#include "web_lookup_form.h"

#include "core/access/form_launcher.h"

[[gnu::cold]] void RegistrarFormulariosCertificados()
{
    FormRegistry::registrar(QStringLiteral("TfrmCertificado"), [] { return new TfrmCertificado; });
    FormRegistry::registrar(QStringLiteral("TPESQUISA_CERTIFICADO"), [] { return new TPESQUISA_CERTIFICADO; });
    FormRegistry::registrar(QStringLiteral("TRelCertificado"), [] { return new TRelCertificado; });
    FormRegistry::registrar(QStringLiteral("TfrmCadastro"), [] { return new TfrmCadastro; });
}
