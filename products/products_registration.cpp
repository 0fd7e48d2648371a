#include "products_registration.h"

void RegistrarFormulariosProdutos()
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
