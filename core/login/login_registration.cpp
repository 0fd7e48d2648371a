#include "login_registration.h"

#include "config_form.h"
#include "login_form.h"

#include "core/access/form_launcher.h"
#include "core/access/supervisor_release.h"

[[gnu::cold]] void RegistrarFormulariosLogin()
{
    FormRegistry::registrar(QStringLiteral("TLOGIN"), [] { return new TLOGIN; });
    FormRegistry::registrar(QStringLiteral("TfrmCadConfig"), [] { return new TfrmCadConfig; });
    // the supervisor release guards the login's administrative keys
    if (!FormRegistry::registrado(QStringLiteral("TfrmLiberacao")))
        FormRegistry::registrar(QStringLiteral("TfrmLiberacao"), [] { return new TfrmLiberacao; });
}
