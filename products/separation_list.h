// The separation list the depot picks a document's goods by: the products
// grouped by storage sector, with quantity, unit and gross weight, and a
// closing block for the checker's counts and signature. Sales orders and
// purchase orders print the same sheet; only the document line, the title
// and the order's extra closing lines differ.
#pragma once
#pragma GCC visibility push(default)

#include "core/data/decimal.h"

#include <QString>

#include <vector>

class Connection;
class TextReport;

struct LinhaSeparacao {
    int setor = 0, produto = 0;
    QString nomeSetor, descricao, medida;
    Decimal quantidade, valor, pesoBruto, pesoLiquido;
    // the product's packing factor (units per volume); 0 when it has none
    Decimal fator;
};

struct CabecalhoSeparacao {
    QString documento;            // line 3 at column 1, e.g. "PEDIDO : 1234"
    QString titulo;               // the report's title
    // the sales order's closing block: the checked weight beside the gross
    // weight and the "VOLUME ESTIMADO:" line (quantity / factor)
    bool conferenciaPedido = false;
};

// The rows of one document, one per sector and product, by sector
// description and product description. `itens` names the item table with
// its quantity, unit-value and discount columns, e.g.
// {"PEDIDO_ITEM", "PEDIDO", "QTD", "VALOR"}; the document column and the
// company pick the document's rows.
struct FonteSeparacao {
    const char *tabela, *documento, *quantidade, *valor;
};
std::vector<LinhaSeparacao> LerLinhasSeparacao(Connection &c, const FonteSeparacao &fonte, int empresa, int documento);

// 66 lines of 96 columns: heading on the first page, rows in 17 cpi, two
// blank lines after each sector, and the closing block moved to a new page
// when it would not fit under the last row.
void ImprimirListaSeparacao(TextReport &rel, const std::vector<LinhaSeparacao> &linhas, const CabecalhoSeparacao &cab,
                            bool fechar = true);

// the sums of the closing block: quantities, gross weight, and the
// estimated volumes (quantity / factor of the rows whose factor is above 0)
struct SomasSeparacao {
    Decimal quantidade, pesoBruto, volumes;
};
SomasSeparacao SomarSeparacao(const std::vector<LinhaSeparacao> &linhas);
#pragma GCC visibility pop
