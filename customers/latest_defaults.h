// The defaults of the customer and supplier registers taken from their
// latest documents: every customer gets the fiscal transaction, payment
// plan, payment species, salesperson and carrier of its highest-numbered
// sales order of the company (in any situation), every supplier those of its
// highest-numbered purchase, with the buyer in place of the salesperson. A
// value the document lacks becomes 0. No widgets.
#pragma once
#pragma GCC visibility push(default)

#include "batch_run.h"

#include <QVariant>

#include <vector>

// one partner and the values of its latest document
struct PadraoParceiro {
    long long codigo = 0;
    long long documento = 0; // the document's number
    QString razao;
    long long transacao = 0, formapgto = 0, especie = 0, transportador = 0;
    long long responsavel = 0; // salesperson (customers) or buyer (suppliers)
};

// the customers with orders of the company and their highest-numbered order
std::vector<PadraoParceiro> PadroesClientes(Connection &c, int empresa);
// the suppliers with purchases of the company and their highest-numbered purchase
std::vector<PadraoParceiro> PadroesFornecedores(Connection &c, int empresa);

// writes the rows, each partner in a transaction of its own
ResultadoLote GravarPadroesClientes(Connection &c, const std::vector<PadraoParceiro> &p, const ProgressoLote &progresso);
ResultadoLote GravarPadroesFornecedores(Connection &c, const std::vector<PadraoParceiro> &p,
                                        const ProgressoLote &progresso);
#pragma GCC visibility pop
