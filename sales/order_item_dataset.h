// The item rules over the rows of the item list (VIVudorov.ITEM): reading
// and writing the columns the rules set, and the products of the order's
// other items, for the order form's grid and the item form alike.
#pragma once
#pragma GCC visibility push(default)

#include "order_item_rules.h"

#include "core/data/clientdataset.h"

#include <utility>
#include <vector>


// a column's value of the current row (any dataset), 0 when null
Decimal DecimalDaColuna(ClientDataSet &ds, const char *coluna);
long long InteiroDaColuna(ClientDataSet &ds, const char *coluna);

ValoresItem ValoresDoItem(ClientDataSet &itens);
// writes the values into the current item (put into edit when browsed)
void EscreverValoresItem(ClientDataSet &itens, const ValoresItem &v);
// the bounds of what is typed into an item, in the grid and in the item
// form alike: a quantity above 0 with at most 4 decimals, a price never negative
void DeclararLimitesDoItem(ClientDataSet &itens);
// The item form holds the item to its own checks, with their own messages,
// when it saves: while it is open the grid's bounds are lifted (the labels
// stay); the answer is what RestaurarLimitesDoItem puts back.
using LimitesDoItem = std::vector<std::pair<QString, FieldRules>>;
LimitesDoItem SuspenderLimitesDoItem(ClientDataSet &itens);
void RestaurarLimitesDoItem(ClientDataSet &itens, const LimitesDoItem &limites);
// (item, product) of every row but the one being typed
std::vector<std::pair<int, int>> ProdutosDosOutrosItens(ClientDataSet &itens);
#pragma GCC visibility pop
