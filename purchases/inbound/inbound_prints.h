// The prints of an inbound invoice on the text-report path: the product
// labels of its lines and the mirror of the invoice (company, supplier,
// lines, totals). The readers take the invoice from the database; the
// writers fill a TextReport and close it (preview) unless told not to.
#pragma once
#pragma GCC visibility push(default)

#include "core/data/decimal.h"

#include <QString>

#include <vector>

class Connection;
class TextReport;

struct EtiquetaEntrada {
    int produto = 0;
    QString referencia, descricao;
    Decimal precoVenda; // the product's sale price
    int quantidade = 0; // labels of the line (QuantidadeEtiquetas)
};
std::vector<EtiquetaEntrada> LerEtiquetasEntrada(Connection &c, int empresa, int numero);

// Pages of 4 lines by 96 columns, four labels across (columns 1, 26, 51 and
// 76), a new page after every fourth label: "COD:" + code (6, right) +
// " REF:" + reference (12); the description (30); "R$:" + the sale price
// (10, right) and, 13 columns on, the first 10 characters of the trade name.
void ImprimirEtiquetasEntrada(TextReport &rel, const std::vector<EtiquetaEntrada> &etiquetas, const QString &fantasia,
                              bool fechar = true);

struct ItemEspelho {
    int item = 0, produto = 0;
    QString referencia, descricao, marca;
    Decimal qtd, valor;
};
struct DadosEspelho {
    bool existe = false;
    QString fantasia, endereco, cidadeEmpresa, ufEmpresa, bairroEmpresa, cepEmpresa, foneEmpresa, faxEmpresa,
        emailEmpresa, cnpjEmpresa, inscricaoEmpresa, suframaEmpresa;
    int fornecedor = 0;
    QString razao, enderecoFornecedor, foneFornecedor, bairroFornecedor, cidadeFornecedor, ufFornecedor;
    long long nf = 0;
    Decimal totalProdutos, frete, seguro, desconto, outras, total;
    std::vector<ItemEspelho> itens;
};
DadosEspelho LerEspelhoEntrada(Connection &c, int empresa, int numero);

// the mirror on pages of 66 lines by 96 columns, zoom 159
void ImprimirEspelhoEntrada(TextReport &rel, const DadosEspelho &d, bool fechar = true);
#pragma GCC visibility pop
