/*
 * Gathers the registration of the sales forms behind one call, which runs the registration
 * function of each sales area in turn. Forms of a new area reach the catalogue through this path
 * once their function is called here.
 */
#include "sales_registration.h"

#include "order_situation_forms.h"
#include "sale_nature_forms.h"
#include "salesperson_forms.h"

#include "commissions/commission_forms.h"
#include "conference/conference_forms.h"
#include "consults/order_consult_forms.h"
#include "delivery/delivery_form.h"
#include "delivery/transport_label_form.h"
#include "mail/tracking_form.h"
#include "payments/payment_forms.h"
#include "prints/letter_customer_form.h"

#include "core/access/form_launcher.h"

// the sales order forms (orders_registration.cpp)
[[gnu::cold]] void RegistrarFormulariosPedidos();
// the shipping lists and routes (shipping/shipping_registration.cpp)
[[gnu::cold]] void RegistrarFormulariosRomaneio();
// the depot checkout and the counter (checkout/checkout_registration.cpp)
[[gnu::cold]] void RegistrarFormulariosCheckout();
// the Android exchange and its consults (android/android_registration.cpp)
[[gnu::cold]] void RegistrarFormulariosAndroid();

// The cold attribute tells GCC that the function runs rarely, so it is optimized for size and kept
// apart from busy code. Four of the functions called are declared by hand above, and those
// declarations must keep matching their definitions, or linking fails.
[[gnu::cold]] void RegistrarFormulariosVendas()
{
    RegistrarFormulariosPedidos();
    RegistrarFormulariosVendedor();
    RegistrarFormulariosSituacaoPedido();
    RegistrarFormulariosNaturezaVenda();
    RegistrarFormulariosCartas();
    RegistrarFormulariosConferencia();
    RegistrarConsultasPedido();
    RegistrarFormulariosPagamentoPedido();
    RegistrarFormulariosEmailPedido();
    RegistrarEtiquetaTransporte();
    RegistrarFormularioEntrega();
    RegistrarFormulariosRomaneio();
    RegistrarFormulariosCheckout();
    RegistrarFormulariosAndroid();
    RegistrarFormulariosComissao();
}
