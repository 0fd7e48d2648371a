// What Enter does in a column of an ICMS book row of an invoice (inbound or
// outbound: the same rules, each side with its own wording): the values it
// fills from the others and the message it shows, and the CFOP a partner's
// state refuses. Pure.
#pragma once
#pragma GCC visibility push(default)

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

// the texts of one side's book-row form
struct MensagensLivroFiscal {
    QString informeCfop;       // Enter on an empty CFOP
    QString baseDifere;        // the base differs from the accounting value
    QString cfopEstadual;      // a "1..." CFOP with the partner in another state
    QString cfopInterestadual; // a "2..." CFOP with the partner in the company's state
    QString graveInformacoes;  // a close refused while a row is being typed
};
const MensagensLivroFiscal &MensagensLivroEntrada();
const MensagensLivroFiscal &MensagensLivroSaida();

// the rule of the column (VALOR_CONTABIL, BASE_CALCULO, ALIQUOTA, ISENTAS;
// any other column has none); `avisoBase`: the side's base-difference text
EfeitoEnterLivro RegraEnterLivroEntrada(const QString &campo, const LinhaLivroICMS &l, const QString &avisoBase);

// The message that refuses the CFOP typed for the states of the partner
// (the supplier, the customer) and of the company (empty when it passes): a
// "1..." CFOP needs the partner in the company's state, a "2..." one a
// partner elsewhere; other first digits pass unchecked.
QString RecusaCFOPEntrada(const QString &cfop, const QString &ufParceiro, const QString &ufEmpresa,
                          const MensagensLivroFiscal &m);
#pragma GCC visibility pop
