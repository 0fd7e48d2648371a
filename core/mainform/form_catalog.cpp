#include "form_catalog.h"

#include "core/access/form_launcher.h"
#include "core/access/permission_forms.h"
#include "core/access/user_forms.h"
#include "core/forms/small_dialogs.h"
#include "core/login/login_registration.h"
#include "core/net/email_registration.h"
#include "core/session/session_registration.h"
#include "core/tools/tools_registration.h"

void RegistrarTodosFormularios()
{
    RegistrarFormulariosLogin();
    RegistrarFormulariosUsuario();
    RegistrarFormulariosPermissao();
    RegistrarFormulariosSessao();
    RegistrarFerramentas();
    RegistrarFormulariosEmail();
    InstalarDireitosDoMenu();
    FormRegistry::registrar(QStringLiteral("TFrmAlerta"), [] { return new TFrmAlerta; });
    FormRegistry::registrar(QStringLiteral("TfrmBlocoNotas"), [] { return new TfrmBlocoNotas; });
    FormRegistry::registrar(QStringLiteral("TfrmRegistro_Inexistente"), [] { return new TfrmRegistro_Inexistente; });
    FormRegistry::registrar(QStringLiteral("TfrmRegistro_Cadastrado"), [] { return new TfrmRegistro_Cadastrado; });
}
