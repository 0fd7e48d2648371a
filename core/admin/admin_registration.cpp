/*
 * Links each administrative form's name to a lambda that creates it, so the launcher can open a
 * form from its name.
 */
#include "admin_registration.h"

#include "admin_forms.h"
#include "version_notice_form.h"
#include "version_register.h"

#include "core/access/form_launcher.h"

[[gnu::cold]] void RegistrarFormulariosAdministracao()
{
    // The lambda constructs nothing until it is called, and every call gives a new object that the
    // caller has to take over.
    FormRegistry::registrar(QStringLiteral("TCADVersao"), [] { return new TCADVersao; });
    FormRegistry::registrar(QStringLiteral("TPESQUISA_DOCUMENTACAO"), [] { return new TPESQUISA_DOCUMENTACAO; });
    FormRegistry::registrar(QStringLiteral("TfrmEnviarVersao"), [] { return new TfrmEnviarVersao; });
    FormRegistry::registrar(QStringLiteral("TfrmSQL"), [] { return new TfrmSQL; });
    FormRegistry::registrar(QStringLiteral("TfrmConexaoBD"), [] { return new TfrmConexaoBD; });
    FormRegistry::registrar(QStringLiteral("TfrmLimpar"), [] { return new TfrmLimpar; });
    FormRegistry::registrar(QStringLiteral("TfrmExcluirMovimento"), [] { return new TfrmExcluirMovimento; });
}
