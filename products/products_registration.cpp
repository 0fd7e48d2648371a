#include "products_registration.h"

[[gnu::cold]] void RegistrarFormulariosProdutos()
{
    RegistrarCadastroProduto();
    RegistrarPesquisaProduto();
    RegistrarClassificacoesProduto();
    RegistrarPrecosProduto();
    RegistrarEtiquetasProduto();
    RegistrarConsultasProduto();
    RegistrarBalancaProduto();
    RegistrarEtiquetasFolhaProduto();
}
