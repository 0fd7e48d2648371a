#include "services_registration.h"

#include "orders/service_order_form.h"
#include "registers/service_registers.h"
#include "registers/service_searches.h"

void RegistrarFormulariosServicos()
{
    RegistrarPesquisasServicos();
    RegistrarCadastrosServicos();
    RegistrarFormularioOrdemServico();
}
