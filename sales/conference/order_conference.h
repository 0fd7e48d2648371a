// The picking conference of a sales order, without widgets: the count of one
// product against the order's items, the uncount of an item, the
// confirmation and the cancel of the whole conference, and the order's
// separation-list rows. Every write is one transaction of its own on the
// caller's connection and touches only the working company's order.
#pragma once
#pragma GCC visibility push(default)

#include "core/data/decimal.h"
#include "products/separation_list.h"

#include <QDateTime>
#include <QString>

#include <vector>

class Connection;

namespace conferencia
{

enum class Contagem {
    Concluida,     // the item reached its ordered quantity: CONFERENCIA "S"
    Parcial,       // counted, still short of the ordered quantity
    Ultrapassou,   // the count would pass the ordered quantity: nothing written
    ForaDoPedido,  // the order has no item of that product
};

struct ResultadoContagem {
    Contagem resultado = Contagem::ForaDoPedido;
    int item = 0;
    Decimal pedido, conferido; // ordered and counted quantities after the count
};

// Adds `quantidade` to the counted quantity of the order's first item of the
// product still short of its ordered quantity (the first item when every one
// is complete). The sum is checked in the update itself, so no number of
// terminals counting at once takes an item past its ordered quantity. An
// item already complete (after a cancelled conference) is marked counted
// again without adding anything.
ResultadoContagem ContarProduto(Connection &c, int empresa, int pedido, int produto, int quantidade);

// Delete in the counted grid: the item back to waiting with its counted
// figures at 0; only an item that is counted ("S"). True when it changed.
bool DesfazerConferenciaItem(Connection &c, int empresa, int pedido, int item);

struct ItemPendente {
    int produto = 0;
    QString descricao;
    Decimal qtd, conferido;
};

// the order's items not yet counted, by item
std::vector<ItemPendente> ItensPendentes(Connection &c, int empresa, int pedido);

// the message the confirmation shows for an item not counted
QString MensagemItemPendente(const QString &usuario, const ItemPendente &i);

// Marks the order counted with the clerk's stamps when every item is; the
// items are read again inside the write's transaction, so an item uncounted
// meanwhile at another terminal stops it. Answers the items still pending
// (the order is left as it was when there is one).
std::vector<ItemPendente> ConfirmarConferencia(Connection &c, int empresa, int pedido, const QString &usuario,
                                               const QString &terminal, const QDateTime &quando);

// Every item and the order back to "N", the counted quantities kept.
void CancelarConferencia(Connection &c, int empresa, int pedido);

// the order's rows of the separation list
std::vector<LinhaSeparacao> LinhasSeparacaoPedido(Connection &c, int empresa, int pedido);

} // namespace conferencia
#pragma GCC visibility pop
