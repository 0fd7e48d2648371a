// The book of entries ("REGISTRO DE ENTRADAS") of the working company for a
// month: one line group per ICMS book row of the inbound invoices entered
// in the month, then the summary by CFOP (grouped by the first digit) and
// by the issuer's state, framed by the book terms when asked. Every book
// row is listed, also when its supplier or the supplier's city is missing
// (those columns stay empty). Cancelled documents (situation 2 or 3) print
// "C A N C E L A D A" and stay out of the summaries. Qt Core/Gui only.
#pragma once
#pragma GCC visibility push(default)

#include "book_frame.h"

#include <vector>

struct LinhaLivroEntrada : ValoresLivro {
    QDate entrada, emissao;
    int nf = 0;
    int situacao = 0;
    QString serie, razao, cnpj, uf;
    int cfop = 0; // the amounts: the row's ICMS as imposto
};

struct FonteLivroEntrada {
    std::vector<LinhaLivroEntrada> linhas; // by entry date, then supplier's trade name
    NomesLivro nomes;
};

FonteLivroEntrada LerLivroEntrada(Connection &c, int empresa, const QDate &inicio, const QDate &fim);

// the whole book on the report (opened here, not closed)
void ImprimirLivroEntrada(TextReport &r, const EmpresaLivro &empresa, const ParametrosLivro &p,
                          const FonteLivroEntrada &fonte);
#pragma GCC visibility pop
