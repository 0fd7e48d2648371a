// The printed checkout order ("Saída"): the order the depot checkout has
// just closed, read back from the database, on text pages of 66 lines by 96
// columns: the customer heading on every page, up to 29 items a page in
// 17 cpi with their batches, the page's sums, "AGUARDANDO APROVACAO..." and
// the separation and conference box. It writes nothing.
#pragma once
#pragma GCC visibility push(default)

#include "checkout_data.h"

#include "sales/prints/order_print_rows.h"

#include "core/data/decimal.h"

#include <QDateTime>
#include <QString>

#include <vector>

class Connection;
class TextReport;

struct ItemSaidaCheckout {
    int item = 0;
    int produto = 0;
    QString descricao, medida, marca, lote;
    Decimal qtd, valor, descontoPercentual;
};

struct DadosSaidaCheckout {
    int pedido = 0;
    ClienteImpressao cliente;
    QString nomeVendedor;
    int formaPagamento = 0;
    QString nomeFormaPagamento;
    QString usuario, terminal;
    std::vector<ItemSaidaCheckout> itens;
};

inline constexpr int kItensPorPaginaSaida = 29;

// The order's items by ITEM (brand and unit by outer joins: an item whose
// brand or unit row is missing is printed all the same) and the heading
// of the checkout's picks (customer, salesperson, payment plan); the user
// and terminal of the working context.
DadosSaidaCheckout LerSaidaCheckout(Connection &c, int empresa, int pedido, const SelecoesCheckout &sel);

// Writes the pages into `rel` (opening it; settings as the print uses
// them). No items: nothing is opened and false comes back.
bool MontarSaidaCheckout(TextReport &rel, const DadosSaidaCheckout &d, const QDateTime &agora);

// the print as the checkout runs it: read, laid out and shown in the
// preview (nothing at all for an order without items)
void ImprimirSaidaCheckout(Connection &c, int empresa, int pedido, const SelecoesCheckout &sel);
#pragma GCC visibility pop
