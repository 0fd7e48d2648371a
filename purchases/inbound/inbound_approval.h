// What moves an inbound invoice through its life: the approval (the
// invoice S, its quantities into stock and the supplier's payable with the
// plan's instalments), the payables of an approved invoice, the return
// (stock out, D) and the removal of an invoice with what it wrote.
//
// Each operation is one user action and one transaction on the caller's
// connection (inside a transaction the caller holds, it joins it). None
// shows a box: the form asks first and shows the texts that come back. Each
// takes the invoice's header row first (its status read under that lock),
// then the payables, then the products by code. A row another workstation
// holds is waited for, and the action runs again whole once that
// workstation's transaction ends.
//
// The invoice records that its quantities are in stock (ESTOQUE_LANCADO):
// approving it again, or running the stock update again, adds nothing; the
// return and the removal take out only what went in, with the decimals of
// the quantities.
#pragma once
#pragma GCC visibility push(default)

#include "purchases/orders/purchase_order_approval.h"

#include <QString>
#include <QStringList>

class Connection;

struct ResultadoEntrada {
    bool ok = false;
    QStringList mensagem; // the lines of the box to show (refusal or success)
    QString situacao;     // the invoice's status afterwards
    bool estoqueLancado = false; // this action put the quantities into stock
    int pagar = 0;               // the invoice's payable (found or written), 0 none
    bool pagarNovo = false;      // written by this action
    bool nadaMudou = false;      // everything was done before: nothing written
};

// the invoice's payable: the company's payable of that supplier whose title
// is the invoice's number; 0 when none
int PagarDaEntrada(Connection &c, int empresa, int fornecedor, long long nf);

// Approval: refused for a returned invoice, or when the payable must be
// written and cannot be (cost centre 1 missing, the plan missing or its
// intervals not days), with nothing written. Otherwise, together: the
// invoice S, the quantities into stock once, and the payable when the
// invoice has none.
ResultadoEntrada AprovarEntrada(Connection &c, int empresa, int numero, const AutorCompra &quem);

// The payable of an approved invoice: found, or written now (the checks of
// the approval); refused for an invoice that is not approved.
//
// An invoice typed from a purchase order (COMPRA) is one purchase with it:
// the order's approval moved its stock and wrote its payable, so the
// invoice's approval puts into stock only the difference of its quantities
// to the order's (ESTOQUE_LANCADO and each line's QTD_ESTOQUE keep what it
// moved) and its payable holds only what the order's invoices bill beyond
// what the company owes for the order already; nothing beyond, nothing
// written (the answer names the order's payable).
ResultadoEntrada ContasPagarEntrada(Connection &c, int empresa, int numero, const AutorCompra &quem);

// What the payable step of the invoice would write now: its total, the
// difference to its order's payables, or 0 when it has its payable or the
// order's covers it (read only: what the form asks about).
Decimal PagarPendenteEntrada(Connection &c, int empresa, int numero);

// The return: refused for an invoice returned already; the quantities that
// went into stock go back out; the invoice D.
ResultadoEntrada DevolverEntrada(Connection &c, int empresa, int numero);

// The removal: refused while a payable of the invoice has a settlement;
// otherwise its quantities in stock go back out, its unpaid payable goes with
// its instalments, and its book rows, items and header are deleted.
ResultadoEntrada ExcluirEntrada(Connection &c, int empresa, int numero);
#pragma GCC visibility pop
