#include "products_registration.h"

#include "composition_forms.h"
#include "price_table_forms.h"

// prices/prices_registration.cpp
[[gnu::cold]] void RegistrarFormulariosPrecosEFerramentas();

[[gnu::cold]] void RegistrarPrecosProduto()
{
    RegistrarFormulariosTabelaPreco();
    RegistrarFormulariosComposicao();
    RegistrarFormulariosPrecosEFerramentas();
}
