#include "products_registration.h"

#include "product_search.h"

#include "core/access/form_launcher.h"

[[gnu::cold]] void RegistrarPesquisaProduto()
{
    FormRegistry::registrar(QStringLiteral("TPESQUISA_PRODUTO"), [] { return new TPESQUISA_PRODUTO; });
}
