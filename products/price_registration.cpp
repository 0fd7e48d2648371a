#include "products_registration.h"

#include "composition_forms.h"
#include "price_table_forms.h"

void RegistrarPrecosProduto()
{
    RegistrarFormulariosTabelaPreco();
    RegistrarFormulariosComposicao();
}
