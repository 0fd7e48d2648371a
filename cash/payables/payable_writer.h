// The one writer of a payable made by a document (an approved purchase
// order, an approved inbound invoice): the PAGAR row and one PAGAR_PARCELA
// per instalment of the document's payment plan (GerarParcelas), numbered
// from GEN_PAGAR and GEN_PAGAR_FATURA, inside the caller's transaction.
#pragma once
#pragma GCC visibility push(default)

#include "titles/payment_plan_installments.h"

#include "core/data/decimal.h"

#include <QDate>
#include <QString>
#include <QTime>

class Connection;

// a payment plan as the payables read it; `existe` false when there is no
// such plan
struct PlanoDoPagar {
    bool existe = false;
    PlanoParcelas parcelas;
};
PlanoDoPagar LerPlanoDoPagar(Connection &c, int plano);

// the refusal of a plan that cannot make the instalments (missing, or
// intervals that are not days), as the lines of a box; empty when it can
QStringList RecusaDoPlanoDoPagar(const PlanoDoPagar &p);

// whether cost centre 1 of the company exists (every document's payable
// is booked there)
bool CentroCustoPadraoExiste(Connection &c, int empresa);

struct NovoPagar {
    int empresa = 0;
    int fornecedor = 0;
    QString titulo;
    QDate emissao; // base of the due dates
    Decimal total;
    int plano = 0;
    int especie = 1;
    QString anotacao; // cut to the column
    int compra = 0;
    QString usuario, terminal; // stamped through NomeProprio
    QDate hoje;
    QTime agora;
};

// Writes the payable (PLANO_CONTAS = the company's PLANO_PAGAR, CENTROCUSTO
// 1, PARCELAS = the plan's, never below 0) and its instalments; answers the
// payable's number.
int GravarPagarDoDocumento(Connection &c, const NovoPagar &p, const PlanoDoPagar &plano);
#pragma GCC visibility pop
