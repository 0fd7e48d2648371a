// The item rules over the rows of the item list (VIVudorov.ITEM): reading
// and writing the columns the rules set, and the products of the order's
// other items, for the order form's grid and the item form alike.
#pragma once

#include "order_item_rules.h"

#include <utility>
#include <vector>

class ClientDataSet;

// a column's value of the current row (any dataset), 0 when null
Decimal DecimalDaColuna(ClientDataSet &ds, const char *coluna);
long long InteiroDaColuna(ClientDataSet &ds, const char *coluna);

ValoresItem ValoresDoItem(ClientDataSet &itens);
// writes the values into the current item (put into edit when browsed)
void EscreverValoresItem(ClientDataSet &itens, const ValoresItem &v);
// (item, product) of every row but the one being typed
std::vector<std::pair<int, int>> ProdutosDosOutrosItens(ClientDataSet &itens);
