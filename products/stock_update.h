// The one stock movement of the system: every document that moves a
// product's stock (sales approval, purchases, returns, production) calls it.
#pragma once

#include "core/data/decimal.h"

#include <QString>

class Connection;

// Moves the stock of the company's product by one relative update:
// Tipo "E" adds the quantity, "S" takes it away (stock may go below zero),
// any other type does nothing. The statement runs on `conexao` inside the
// caller's transaction when one is active (so it commits or rolls back with
// the caller's other writes), else in a transaction of its own. It touches
// no client dataset and stamps nothing. `pedido` names the document for the
// caller's reading only. Answers the rows changed (0: other type, or no such
// product in the company).
int AtualizarEstoque(Connection &conexao, int empresa, const QString &tipo, int produto, const Decimal &quantidade,
                     int pedido);
