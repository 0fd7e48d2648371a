/*
 * Gathers the registration calls of the production areas behind one function, so that a caller
 * makes a single call to have each area register its own forms.
 */
#include "production_registration.h"

#include "batches/batch_forms.h"
#include "labels/label_forms.h"
#include "orders/order_generation.h"
#include "orders/production_conversion_form.h"
#include "orders/production_order_form.h"
#include "panel/production_panel_form.h"
#include "registers/plant_registers.h"

[[gnu::cold]] void RegistrarFormulariosProducao()
{
    RegistrarCadastrosGrafica();
    RegistrarFormulariosOrdemProducao();
    RegistrarGeracaoOrdemProducao();
    RegistrarConversaoOrdemProducao();
    RegistrarEtiquetasProducao();
    RegistrarPainelProducao();
    RegistrarFormulariosLoteProducao();
}
