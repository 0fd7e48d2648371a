// The price-table price of a product as an order item takes it: the product's
// wholesale price (PRECO_VENDA) and the index of the order's table, both of
// the working company, through the rule of price_table_rules.h.
#pragma once
#pragma GCC visibility push(default)

#include "core/data/decimal.h"

#include <QVariant>

class Connection;

// INDEXADOR of the company's table; 0 for no table (null or 0), a table
// that does not exist or an empty index
Decimal IndexadorDaTabela(Connection &conexao, int empresa, const QVariant &tabela);

// the list price of the product in the table (the wholesale price, rounded
// to 2 decimals, when the order has no table); 0 for a product that does
// not exist in the company
Decimal PrecoTabelaDoProduto(Connection &conexao, int empresa, int produto, const QVariant &tabela);
#pragma GCC visibility pop
