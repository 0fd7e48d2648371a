// Approved sales orders made from the outbound invoices of a period that
// have none (invoices typed by hand), so that the statistics of orders
// count them: per invoice an order in situation S with the invoice's items
// at their net unit value, the invoice linked to it and the customer's
// last-order and visit stamps. The order moves no stock and makes no
// receivable or journal entry.
//
// One user action, one transaction: every order of the run commits
// together or none does. Each invoice's row is locked before its order is
// made and taken only while it still has no order, so two workstations
// running over the same period never make two orders of one invoice;
// meeting the other's transaction runs the whole action again.
#pragma once
#pragma GCC visibility push(default)

#include <QDate>
#include <QString>

#include <functional>

class Connection;

struct ResultadoNFPedido {
    int pedidos = 0; // orders made
    int itens = 0;
};

// `status` (may be empty) hears the texts of the form's status bar as the
// run goes: "Aguarde Processamento de dados...", "Importando Nota
// Fiscal....[dd/mm/yyyy]  -  " + NF, "Gerando Pedido...." + order + " Item[" + item + "]"
ResultadoNFPedido ImportarNFPedido(Connection &conexao, int empresa, const QDate &de, const QDate &ate,
                                   const QString &usuario, const QString &terminal,
                                   const std::function<void(const QString &)> &status = {});
#pragma GCC visibility pop
