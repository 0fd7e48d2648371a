/*
 * Fills the form catalogue for the customer area with one call: the collector and segment forms
 * are entered directly, the others through the registration function of their own part.
 */
#include "customers_registration.h"

#include "collector_forms.h"
#include "segment_forms.h"
#include "contact_registration.h"

#include "core/access/form_launcher.h"
#include "tasks_registration.h"
#include "certificate_registration.h"

[[gnu::cold]] void RegistrarFormulariosClientes()
{
    RegistrarFormulariosCertificados();
    RegistrarFormulariosTarefas();
    FormRegistry::registrar(QStringLiteral("TCADCOBRADOR"), [] { return new TCADCOBRADOR; });
    FormRegistry::registrar(QStringLiteral("TPESQUISA_COBRADOR"), [] { return new TPESQUISA_COBRADOR; });
    FormRegistry::registrar(QStringLiteral("TCADCliente_SEGMENTO"), [] { return new TCADCliente_SEGMENTO; });
    FormRegistry::registrar(QStringLiteral("TPESQUISA_SEGMENTO"), [] { return new TPESQUISA_SEGMENTO; });
    // A form added to the customer register or search belongs in the function called here, not in
    // this list.
    RegistrarCadastroCliente();
    RegistrarPesquisaCliente();
    RegistrarFormulariosContato();
}
