#include "sales_registration.h"

#include "order_situation_forms.h"
#include "sale_nature_forms.h"
#include "salesperson_forms.h"

#include "prints/letter_customer_form.h"

#include "core/access/form_launcher.h"

// the sales order forms (orders_registration.cpp)
void RegistrarFormulariosPedidos();
// the shipping lists and routes (shipping/shipping_registration.cpp)
void RegistrarFormulariosRomaneio();

void RegistrarFormulariosVendas()
{
    RegistrarFormulariosPedidos();
    RegistrarFormulariosVendedor();
    RegistrarFormulariosSituacaoPedido();
    RegistrarFormulariosNaturezaVenda();
    RegistrarFormulariosCartas();
    RegistrarFormulariosRomaneio();
}
