// The invoices of a shipping list at once (no button of the list offers
// it): every approved order of the list without an invoice gets its NF-e
// through the one invoicing road of an order (GerarNFe: its checks, fiscal
// numbers from the company's numbering row, lines, book rows), which copies
// the list's number and carrier from the order. The whole list is one user
// action and one transaction: an order that cannot be invoiced (no tax set,
// a number already used) stops the run naming the order, and nothing of any
// order is written nor any fiscal number taken.
#pragma once
#pragma GCC visibility push(default)

#include "invoicing/order_invoicing.h"

class Connection;

struct ResultadoNotasRomaneio {
    bool ok = false;
    QStringList mensagens;    // the boxes to show, in order
    std::vector<int> pedidos; // the orders invoiced, in number order
    std::vector<int> numeros; // NF_SAIDA.NUMERO of the invoices written
    std::vector<int> fiscais; // their fiscal numbers
};

ResultadoNotasRomaneio GerarNotaFiscal(Connection &conexao, int empresa, int romaneio, const AutorNota &autor);
#pragma GCC visibility pop
