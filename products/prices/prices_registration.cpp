#include "adjustment_forms.h"
#include "price_forms.h"
#include "price_list_import_form.h"

#include "products/tools/tool_forms.h"

// the price formation, adjustments, price-list import and the bulk tools
[[gnu::cold]] void RegistrarFormulariosPrecosEFerramentas()
{
    RegistrarFormacaoPreco();
    RegistrarReajustePreco();
    RegistrarImportacaoTabelaPreco();
    RegistrarFerramentasProduto();
}
