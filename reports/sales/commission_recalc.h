// The commission recalculation of one salesperson's approved orders of a
// period: the items' rates refreshed from their products first, then each
// order's rate from its refreshed items, all in one transaction (a failure
// anywhere leaves every rate as it was). An order whose items sum to zero
// keeps its rate.
#pragma once
#pragma GCC visibility push(default)

#include <QDate>

#include <functional>

class Connection;

struct ResultadoCorrecaoComissao {
    int pedidos = 0;   // orders looked at
    int alterados = 0; // orders whose rate changed
    int itens = 0;     // item rows refreshed from their products
};

// `aoPedido` is told each order as it is done (the status bar), inside the
// transaction; what it throws undoes the run
ResultadoCorrecaoComissao CorrigirComissaoVendedor(Connection &c, int empresa, int vendedor, const QDate &inicio,
                                                   const QDate &fim,
                                                   const std::function<void(int pedido)> &aoPedido = {});
#pragma GCC visibility pop
