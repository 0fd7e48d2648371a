#include "sales_registration.h"

#include "order_situation_forms.h"
#include "sale_nature_forms.h"
#include "salesperson_forms.h"

#include "core/access/form_launcher.h"

void RegistrarFormulariosVendas()
{
    RegistrarFormulariosVendedor();
    RegistrarFormulariosSituacaoPedido();
    RegistrarFormulariosNaturezaVenda();
}
