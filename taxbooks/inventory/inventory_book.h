// The inventory book ("R E G I S T R O  D E  I N V E N T A R I O"): the
// snapshot of a date on pages of 66 lines by 96 columns, rows from line 10
// to 63, each page but the last closed by its subtotal, the last by the
// grand total.
#pragma once
#pragma GCC visibility push(default)

#include "inventory_snapshot.h"

#include <QString>

#include <vector>

class TextReport;

struct CabecalhoLivroInventario {
    QString fantasia;  // the company's trade name
    QString inscricao; // its state registration
    QString cnpj;
    QString data;      // the inventory date as typed
};

// the report's page settings for the book (preview forced, zoom 159)
void ConfigurarLivroInventario(TextReport &r);
// writes the whole book into `r` (opened here, left open for the caller to
// close)
void ImprimirLivroInventario(TextReport &r, const CabecalhoLivroInventario &cabecalho,
                             const std::vector<LinhaLivroInventario> &linhas);
#pragma GCC visibility pop
