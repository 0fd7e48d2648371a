// The quote of a service order ("Orçamento"): an A4 page drawn in
// millimetres from the order as saved, with the company and customer
// blocks, the product and service lines and the totals with the customer's
// signature. The order is the working company's; every neighbour is joined
// outer, so a missing customer, plan, species, technician, city or object
// leaves its fields empty and the order still prints.
#pragma once
#pragma GCC visibility push(default)

#include "core/data/decimal.h"
#include "core/report/drawing_output.h"

#include <QString>

#include <vector>

class Connection;

struct LinhaOrcamentoOS {
    int item = 0, codigo = 0;
    QString descricao;
    Decimal qtd, valor, desconto, total; // total = (valor - desconto) x qtd
};

struct OrcamentoOS {
    bool encontrado = false;
    QString empRazao, empEndereco, empNumero, empCidade, empBairro, empFone, empFax, empDddFone, empDddFax;
    QString cliRazao, cliFantasia, cliEndereco, cliNumero, cliBairro, cliCidade, cliCnpj, cliFone, cliCep;
    QString plano, especie, consultor, situacao;
    int numero = 0;
    Decimal totalServico, percentualDesconto, totalProduto, totalDesconto, totalEntrada, total;
    std::vector<LinhaOrcamentoOS> produtos, servicos;
};

OrcamentoOS LerOrcamentoOS(Connection &c, int empresa, int numero);

// line rows on a page (headings of the two blocks included)
inline constexpr int LinhasPorPaginaOrcamentoOS = 40;
DocumentoDesenhado DocumentoOrcamentoOS(const OrcamentoOS &o);
#pragma GCC visibility pop
