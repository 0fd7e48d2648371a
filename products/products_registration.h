#pragma once
#pragma GCC visibility push(default)

// the product forms in the form catalogue
void RegistrarFormulariosProdutos();

// each part of the area registers its own forms
void RegistrarCadastroProduto();      // the product register
void RegistrarPesquisaProduto();      // the product search
void RegistrarClassificacoesProduto(); // brands, groups, units..., other-language texts, simplified register
void RegistrarPrecosProduto();        // price tables and compositions
void RegistrarEtiquetasProduto();     // bar-code labels for label printers
void RegistrarConsultasProduto();     // the turnover and reference consults
void RegistrarBalancaProduto();       // the scale price files
void RegistrarEtiquetasFolhaProduto(); // sheet labels and their layout file
#pragma GCC visibility pop
