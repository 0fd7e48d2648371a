// The graphical print of an order as a proposal ("Orçamento"): A4 pages
// drawn in millimetres with the company's and customer's blocks on each
// page, the items, and the summary with the notes on the last page.
#pragma once
#pragma GCC visibility push(default)

#include "core/data/decimal.h"
#include "core/report/drawing_output.h"

#include <QString>

#include <vector>

class Connection;

struct ItemOrcamento {
    int item = 0, produto = 0;
    QString referencia, descricao, medida, marca;
    Decimal quantidade, valor, descontoPercentual, liquido, total;
};

struct Orcamento {
    bool encontrado = false;
    int pedido = 0;
    QString eRazao, eEndereco, eNumero, eBairro, eCidade, eCnpj, eIe, eFone, eFax;
    QString cCodigo, cRazao, cFantasia, cCnpj, cEndereco, cNumero, cBairro, cCep, cCidade, cUf, cFone, cEmail;
    QString vendedor, plano, especie, anotacao;
    Decimal subtotal, frete, entrada, desconto, total, pesoBruto;
    std::vector<ItemOrcamento> itens;
};

// the order of the company; every neighbour joined outer (a missing carrier,
// plan, species, salesperson or city prints blanks). Desconto is the
// order's discount plus the table's.
Orcamento LerOrcamento(Connection &c, int empresa, int pedido);

// item rows on each page: the first and the following ones hold as many
inline constexpr int ItensPorPaginaOrcamento = 38;
DocumentoDesenhado DocumentoOrcamento(const Orcamento &o);
#pragma GCC visibility pop
