#include "contact_registration.h"

#include "contact_card.h"
#include "latest_defaults_form.h"
#include "purchase_interval_form.h"

#include "core/access/form_launcher.h"

[[gnu::cold]] void RegistrarFormulariosContato()
{
    FormRegistry::registrar(QStringLiteral("TfrmCadContato"), [] { return new TfrmCadContato; });
    FormRegistry::registrar(QStringLiteral("TfrmCalcularMediaCliente"), [] { return new TfrmCalcularMediaCliente; });
    FormRegistry::registrar(QStringLiteral("TfrmParametro_Transacao"), [] { return new TfrmParametro_Transacao; });
}
