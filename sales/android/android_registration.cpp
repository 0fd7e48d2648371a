#include "android_consult_forms.h"
#include "android_exchange_form.h"

#include "core/access/form_launcher.h"

[[gnu::cold]] void RegistrarFormulariosAndroid()
{
    FormRegistry::registrar(QStringLiteral("TfrmSFVAndroid"), [] { return new TfrmSFVAndroid; });
    FormRegistry::registrar(QStringLiteral("TfrmConsultaAndroid"), [] { return new TfrmConsultaAndroid; });
    FormRegistry::registrar(QStringLiteral("TfrmClienteVendedor"), [] { return new TfrmClienteVendedor; });
}
