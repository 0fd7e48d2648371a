#include "products_registration.h"

#include "product_register.h"

#include "core/access/form_launcher.h"

[[gnu::cold]] void RegistrarCadastroProduto()
{
    FormRegistry::registrar(QStringLiteral("TCADProduto"), [] { return new TCADProduto; });
}
