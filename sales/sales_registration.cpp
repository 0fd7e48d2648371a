#include "sales_registration.h"

#include "order_situation_forms.h"
#include "sale_nature_forms.h"
#include "salesperson_forms.h"

#include "prints/letter_customer_form.h"

#include "core/access/form_launcher.h"

// the sales order forms (orders_registration.cpp)
void RegistrarFormulariosPedidos();
// the depot checkout and the counter (checkout/checkout_registration.cpp)
void RegistrarFormulariosCheckout();

void RegistrarFormulariosVendas()
{
    RegistrarFormulariosPedidos();
    RegistrarFormulariosVendedor();
    RegistrarFormulariosSituacaoPedido();
    RegistrarFormulariosNaturezaVenda();
    RegistrarFormulariosCartas();
    RegistrarFormulariosCheckout();
}
