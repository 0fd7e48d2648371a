#include "session_registration.h"

#include "company_switch.h"
#include "maintenance_dialog.h"
#include "screen_lock.h"

#include "core/access/form_launcher.h"
#include "core/access/user_switch.h"

[[gnu::cold]] void RegistrarFormulariosSessao()
{
    FormRegistry::registrar(QStringLiteral("TfrmProtecaoTela"), [] { return new TfrmProtecaoTela; });
    FormRegistry::registrar(QStringLiteral("TTROCA_EMPRESA"), [] { return new TTROCA_EMPRESA; });
    FormRegistry::registrar(QStringLiteral("TAbout"), [] { return new TAbout; });
    // the lock cannot end without it
    if (!FormRegistry::registrado(QStringLiteral("TTROCA_USUARIO")))
        FormRegistry::registrar(QStringLiteral("TTROCA_USUARIO"), [] { return new TTROCA_USUARIO; });
}
