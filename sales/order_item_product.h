// What an order item reads of its product: the prices and percentages the
// item rules need, with the price-table price of the order's table.
#pragma once
#pragma GCC visibility push(default)

#include "order_item_rules.h"

#include <QString>
#include <QVariant>

#include <optional>

class Connection;

struct ProdutoLido {
    ProdutoDoPedido regras;
    QString descricao;
    QString ncm;
    Decimal unidadesPorCaixa; // the conversion factor of a product sold by the box; 0 when none
    Decimal precoVarejo;
};

// The product of the company, or nothing when the company has no such
// product or it lacks its brand or unit (such a product counts as not
// registered).
std::optional<ProdutoLido> LerProdutoDoPedido(Connection &conexao, int empresa, int produto, const QVariant &tabela);

// the product of a bar code in the company (the first one), 0 when none
int ProdutoDoCodigoBarras(Connection &conexao, int empresa, const QString &codigoBarras);
#pragma GCC visibility pop
