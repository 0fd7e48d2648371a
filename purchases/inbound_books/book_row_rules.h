// What Enter does in a column of an ICMS book row of an inbound invoice:
// the values it fills from the others and the message it shows. Pure.
#pragma once

#include "core/data/decimal.h"

#include <QString>

#include <optional>

struct LinhaLivroICMS {
    Decimal valorContabil, baseCalculo, aliquota, valorIcms, isentas, outras;
};

struct EfeitoEnterLivro {
    std::optional<Decimal> baseCalculo, aliquota, valorIcms, isentas, outras;
    QString aviso; // shown before the cursor moves on
    bool escreve() const { return baseCalculo || aliquota || valorIcms || isentas || outras; }
};

// the rule of the column (VALOR_CONTABIL, BASE_CALCULO, ALIQUOTA, ISENTAS;
// any other column has none)
EfeitoEnterLivro RegraEnterLivroEntrada(const QString &campo, const LinhaLivroICMS &l);

// The message that refuses the CFOP typed for the states of the supplier and
// of the company (empty when it passes): an entry from the same state ("1...")
// needs the supplier in the company's state, one from another state ("2...")
// a supplier elsewhere; other first digits pass unchecked.
QString RecusaCFOPEntrada(const QString &cfop, const QString &ufFornecedor, const QString &ufEmpresa);
