// The depot checkout's database routines on the caller's connection. They
// never show a box: a refusal comes back as the text the form shows.
//
// The order is written as the clerk goes: the PEDIDO row when it opens, one
// statement per item added or removed, and the closing (order and customer
// stamps) or the cancel (items, order, receivables) each in one
// transaction. Every write after the opening acts only on an order of the
// company still in situation N: an order another workstation approved,
// cancelled or deleted meanwhile is refused and nothing is written.
#pragma once
#pragma GCC visibility push(default)

#include "core/data/decimal.h"
#include "sales/checkout/checkout_list.h"

#include <QDate>
#include <QString>
#include <QTime>

#include <optional>
#include <utility>
#include <vector>

class Connection;

// the product found by a scanned bar code
struct ProdutoCheckout {
    int produto = 0;
    QString codigoBarras;
    QString descricao;
    QString medida; // MEDIDA.DESCRICAO ("" when the unit row is missing)
    Decimal estoque;
    Decimal precoVenda;
    Decimal precoCusto;
    Decimal bonificacao; // the default discount (%)
};

// the customer dialog's picks; 0 where nothing was picked
struct SelecoesCheckout {
    int cliente = 0;
    int formaPagamento = 0;
    int vendedor = 0;
    int especie = 0;
};

// one item as it is written to PEDIDO_ITEM
struct ItemGravadoCheckout {
    int item = 0;
    int produto = 0;
    Decimal quantidade;
    Decimal valor;
    Decimal custo;
    Decimal descontoPercentual;
    QString lote;
};

namespace TextosCheckout
{
inline const QString PedidoNaoPendente =
    QStringLiteral("Atenção: O pedido %1 não está mais pendente (foi alterado em outra estação).\n"
                   "Nada foi gravado.");
inline const QString PedidoComRecebimento =
    QStringLiteral("Atenção: O pedido %1 tem parcela recebida no financeiro.\nO cancelamento não foi feito.");
} // namespace TextosCheckout

// The product of the company whose CODIGOBARRAS is the code, with its unit.
std::optional<ProdutoCheckout> ProdutoPorCodigoBarras(Connection &c, int empresa, const QString &codigo);

// The batch of the product's latest inbound invoice item that has one (the
// highest NUMERO); empty when none.
QString LoteDaUltimaEntrada(Connection &c, int empresa, int produto);

// A new order number (GEN_PEDIDO) and its PEDIDO row in situation N: today,
// the user stamps, and code 1 in CLIENTE, TRANSACAO, FORMAPGTO, ESPECIE,
// VENDEDOR, MENSAGEM and TRANSPORTADOR. Answers the number.
int AbrirPedidoCheckout(Connection &c, int empresa, const QString &usuario, const QString &terminal,
                        const QDate &hoje, const QTime &agora);

// The item's PEDIDO_ITEM row (numbers to 4 decimal places; DESCONTO the
// discount per unit), in a transaction of its own, written only while the
// order is in N; the refusal text otherwise.
std::optional<QString> GravarItemCheckout(Connection &c, int empresa, int pedido, const ItemGravadoCheckout &item);

// an order a checkout left open, with its items under their numbers
struct PedidoDeixadoCheckout {
    int pedido = 0;
    std::vector<std::pair<int, ItemCupom>> itens;
};

// The latest order of the company that the user's checkout at the terminal
// opened and never closed (still in N, no SUBTOTAL: the window closed
// without F5, the program ended inside the closing), with its items;
// nullopt when there is none.
std::optional<PedidoDeixadoCheckout> PedidoDeixadoNoCheckout(Connection &c, int empresa, const QString &usuario,
                                                             const QString &terminal);

// Deletes the item, only while the order is in N; the refusal text otherwise.
std::optional<QString> ExcluirItemCheckout(Connection &c, int empresa, int pedido, int item);

// The closing, in one transaction: the picks that were made (a box left
// without a pick keeps the order's code) and the order's amounts worked
// from its stored items as the order's save works them: SUBTOTAL the
// gross, DESCONTO_TABELA the items' discounts, DESCONTO 0 (the counter
// gives no discount beyond its items') and TOTAL their difference; and the
// order customer's ULTIMO_PEDIDO, ULTIMO_PEDIDO_DATA and ULTIMO_PEDIDO_TOTAL
// (the gross total). The refusal text when the order is no longer in N.
std::optional<QString> FecharPedidoCheckout(Connection &c, int empresa, int pedido, const SelecoesCheckout &sel,
                                            const QDate &hoje);

// The cancel, in one transaction: the order's items, its row, and its
// receivables with their instalments. Refused when the order is no longer
// in N or an instalment was received.
std::optional<QString> CancelarPedidoCheckout(Connection &c, int empresa, int pedido);
#pragma GCC visibility pop
