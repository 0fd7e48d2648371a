// The book of exits ("REGISTRO DE SAIDAS") of the working company for a
// month, in three variants: ICMS, ICMS substitution and IPI, each from its
// own book rows of the outbound invoices issued in the month. The detail
// lists every invoice by number (cancelled and voided ones by name only; an
// invoice that refers to a fiscal-printer receipt by its reference, adding
// nothing), its totals stand on line 62 of the last detail page, then the
// summaries by CFOP and by the customer's state (invoices without receipt,
// not cancelled, not voided), framed by the book terms when asked.
// Qt Core/Gui only: the receipt lines' warnings come back to the caller.
#pragma once
#pragma GCC visibility push(default)

#include "book_frame.h"

#include <QStringList>

#include <vector>

enum class VarianteSaida { ICMS, ST, IPI };

struct LinhaLivroSaida : ValoresLivro {
    int nf = 0, numero = 0, situacao = 0, cupom = 0, ecf = 0;
    QString serie, uf;
    bool cancelada = false; // CANCELADA = "S"
    QDate emissao;
    int cfop = 0;
};

struct FonteLivroSaida {
    std::vector<LinhaLivroSaida> linhas; // by invoice number
    NomesLivro nomes;
};

FonteLivroSaida LerLivroSaida(Connection &c, int empresa, const QDate &inicio, const QDate &fim, VarianteSaida v);

// the whole book on the report (opened here, not closed); answers the
// warnings of the receipt lines in the order they arose
QStringList ImprimirLivroSaida(TextReport &r, const EmpresaLivro &empresa, const ParametrosLivro &p, VarianteSaida v,
                               const FonteLivroSaida &fonte);
#pragma GCC visibility pop
