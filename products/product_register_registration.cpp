#include "products_registration.h"

#include "core/access/form_launcher.h"

void RegistrarCadastroProduto()
{
}
