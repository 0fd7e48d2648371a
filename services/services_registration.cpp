/*
 * Gathers the registration of the service-order forms behind one call. It runs the registration
 * function of each group in turn and keeps no state, so a new group is added with one more call
 * here.
 */
#include "services_registration.h"

#include "labels/service_label_form.h"
#include "orders/service_order_closing.h"
#include "lookups/service_order_lookups.h"
#include "orders/intake_form.h"
#include "orders/service_order_form.h"
#include "prints/service_quote_form.h"
#include "registers/service_registers.h"
#include "registers/service_searches.h"

[[gnu::cold]] void RegistrarFormulariosServicos()
{
    RegistrarPesquisasServicos();
    RegistrarCadastrosServicos();
    RegistrarFormularioOrdemServico();
    RegistrarEtiquetaOS();
    RegistrarImpressoesOS();
    RegistrarFechamentoOS();
    RegistrarEntradaOrdemServico();
    RegistrarConsultasOrdemServico();
}
