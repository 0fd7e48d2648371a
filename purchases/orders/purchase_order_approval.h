// What moves a purchase order through its life: approval (stock in, the
// products' and the supplier's purchase data, the order's payables), the
// payables of an approved order, the return (stock out) and the
// cancellation.
//
// Each operation is one user action and one transaction on the caller's
// connection: every write of it commits together or none does (inside a
// transaction the caller already holds, the operation joins it and leaves
// the commit to the caller). None shows a box: the form asks its questions
// first and shows the texts that come back. Every operation takes its rows
// in one fixed order: the order row first (its situation is read under that
// lock, so what another workstation did to the order meanwhile is seen and
// never acted over), then the supplier, the order's payables, and the
// products by code last, each product row once. A row another workstation
// holds is waited for, and the operation runs again whole when that
// workstation's transaction ends (RepetirEmConflito); a row still held past
// the lock timeout refuses the operation with nothing written.
//
// Stock moves only through the products' stock routine; payables are
// numbered from GEN_PAGAR / GEN_PAGAR_FATURA and their instalments come
// from the one instalment routine of the payment plans.
#pragma once
#pragma GCC visibility push(default)

#include "core/data/decimal.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QTime>

#include <map>

class Connection;

// who acts and when
struct AutorCompra {
    QString usuario; // stamps, through NomeProprio
    QString terminal;
    QDate hoje;      // the workstation's date
    QTime agora;     // the workstation's time
    bool supervisor = false;         // UsuarioSuper "S"
    bool liberadoSupervisor = false; // the supervisor release dialog granted this action
};

// the signed-in user, the workstation and its clock; takes LiberadoSupervisor
// and puts it back to false, so a release lets exactly one action through
AutorCompra AutorCompraAtual();

enum class RecusaCompra {
    Nenhuma,
    NaoEncontrada,          // no such order in the company
    JaAprovada,             // approval of an order in S
    NaoAprovada,            // payables of an order not in S
    JaDevolvida,            // return of an order in D
    EspecieInexistente,     // species 1 missing
    CentroCustoInexistente, // cost centre 1 of the company missing
    PlanoInexistente,       // the order's payment plan missing
    IntervalosInvalidos,    // the plan's interval text cannot date instalments
    ParcelaPaga,            // cancelling while a payable of the order has a payment
    SemLiberacao,           // cancelling without the supervisor's release
    Concorrencia,           // another workstation holds the order past the lock timeout
    ItemNaoPositivo,        // an item of quantity or total at or below zero
};

struct ResultadoCompra {
    bool ok = false;
    RecusaCompra recusa = RecusaCompra::Nenhuma;
    QStringList mensagem; // the lines of the box to show (refusal or success)
    QStringList avisos;   // further boxes, one text each
    QString situacao;     // the order's situation afterwards
    int pagar = 0;        // the order's payable (written now or found), 0 none
    bool pagarNovo = false; // the payable was written by this action
};

// the order's payable (PAGAR.COMPRA), 0 when it has none
int PagarDaCompra(Connection &c, int empresa, int compra);

// What the order's approval put into stock, by product (QUANT x the
// package quantity of its unit): empty unless the order is approved (S).
std::map<int, Decimal> EstoqueDaCompra(Connection &c, int empresa, int compra);

// What the company owes the supplier for the order: the TOTAL of every
// payable of the company that names it (PAGAR.COMPRA), the order's own and
// those of invoices typed from it.
Decimal TotalPagarDaCompra(Connection &c, int empresa, int compra);

// Approval, refused for an order already approved ("<user>,Essa compra já foi
// aprovada !!!"). Otherwise, together: the supplier's last order, date and
// value; every line's product: last purchase (order, EMISSAO, the purchased
// quantity, PREVISAO_CHEGADA, VALOR_UNIT as PRECO_COMPRA) and stock in by
// QUANT x the package quantity of its unit; the order S; and, when the order
// has no payable yet, its payable with the plan's instalments (as
// GerarContasPagar; its refusals refuse the approval, nothing written).
ResultadoCompra AprovarCompra(Connection &c, int empresa, int compra, const AutorCompra &quem);

// The checks the payables of an approved order make before asking whether
// to write them: not approved, species 1 or cost centre 1 missing; when the
// order has a payable already the result names it (ok, pagar, pagarNovo false).
ResultadoCompra VerificarContasPagar(Connection &c, int empresa, int compra);

// The payable of an approved order, when it has none: the PAGAR row ("PD" +
// the number, the order's total, plan and species, the company's payables
// account, cost centre 1) and one PAGAR_PARCELA per instalment of the plan,
// due EMISSAO + the interval's days, adding up exactly to the total. A plan
// whose intervals are not whole numbers of days is refused before anything
// is written. An order that has a payable answers it and writes nothing.
ResultadoCompra GerarContasPagar(Connection &c, int empresa, int compra, const AutorCompra &quem);

// The return, refused for an order already returned: the order D and, for
// an order in S, its stock out by what approval put in (QUANT x the unit's
// package quantity). Payables and purchase data stay.
ResultadoCompra DevolverCompra(Connection &c, int empresa, int compra, const AutorCompra &quem);

// The cancellation (the caller confirmed it): needs a supervisor or the
// supervisor's release; refused while a payable of the order has a payment.
// An approved order's stock goes back out and its unpaid payable is removed
// with its instalments; the order C with the audit stamps.
ResultadoCompra CancelarCompra(Connection &c, int empresa, int compra, const AutorCompra &quem);
#pragma GCC visibility pop
