// F1 in a code field of the customer registers: the search of the class
// opened through the launcher, and its answer written into the column.
#pragma once

#include <QString>

class ClientDataSet;
class DataSource;

// Opens the search `classe` and writes its answer into `coluna` of the
// record being edited: an empty answer (or "0", nothing picked) empties the
// column, unless `somenteEscolha`, where only a picked code is written.
// False when the search is not available.
bool EscreverRespostaPesquisa(DataSource *fonte, ClientDataSet &dados, const QString &classe, const QString &coluna,
                              bool somenteEscolha = false);
