// The one stock movement of the system: every document that moves a
// product's stock (sales approval, purchases, returns, production) calls it.
//
// Lock order: a document that moves the stock of several products updates
// their rows in product-code order, each row once, so two workstations
// moving the same products at the same time wait for each other instead
// of deadlocking (see core/data/conflict_retry.h).
#pragma once
#pragma GCC visibility push(default)

#include "core/data/decimal.h"

#include <QDate>
#include <QString>

#include <map>
#include <memory>
#include <optional>

class Connection;
class Query;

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

// The stock moves of one document, "E" or "S", as AtualizarEstoque makes
// them, gathered first and written at once: the quantities of one product
// add up, and aplicar() updates each product row once, in product-code
// order, with one statement prepared once. A sale's last-sale stamps of a
// product (ULTIMA_VENDA, ULTIMA_VENDA_QTDD, ULTIMA_VENDA_DATA) go in that
// same update. A row another transaction holds is waited for (the update
// runs again in place when the other ends; nothing it writes depends on
// what was read before); a product no longer in the register moves nothing.
//
// A document that puts some products in and takes others out (a production
// order: the product made in, its raw materials out) is one move of both
// kinds, made without a type: entrada() and saida() gather its rows, and a
// product that is both in and out is updated once with the difference.
class MovimentoEstoque
{
public:
    MovimentoEstoque(Connection &conexao, int empresa, const QString &tipo);
    // a move of both kinds (entrada / saida; adicionar counts as entrada)
    MovimentoEstoque(Connection &conexao, int empresa);
    ~MovimentoEstoque();
    MovimentoEstoque(const MovimentoEstoque &) = delete;
    MovimentoEstoque &operator=(const MovimentoEstoque &) = delete;

    // `quantidade` more of the product in the move
    void adicionar(int produto, const Decimal &quantidade);
    // in a move of both kinds: `quantidade` more in, or out, of the product
    void entrada(int produto, const Decimal &quantidade);
    void saida(int produto, const Decimal &quantidade);
    // the sale's stamps of the product: the document, `quantidade` more of
    // the quantity sold, the date
    void carimbarVenda(int produto, int pedido, const Decimal &quantidade, const QDate &data);
    // Writes the moves (nothing for a type other than "E" or "S") and
    // answers the product rows changed; the move is empty afterwards.
    int aplicar();

private:
    struct Linha {
        Decimal quantidade; // signed: in above 0, out below
        bool carimbo = false;
        int pedido = 0;
        Decimal vendida;
        QDate data;
    };
    Connection &conexao_;
    int empresa_;
    int sinal_; // +1 "E" (and a move of both kinds), -1 "S", 0 nothing
    bool misto_ = false;
    std::map<int, Linha> linhas_; // by product code: the lock order
    std::unique_ptr<Query> update_;
};

// The rule every document that moves stock and money applies before it is
// approved or its items are saved: an item of no quantity, or of no total,
// would raise the stock on a sale (or lower it on a purchase) and write
// negative or empty titles and postings. A document's items are named by
// their table and columns (constants of the caller, never outside text).
struct ItensDoDocumento {
    const char *tabela;     // PEDIDO_ITEM
    const char *documento;  // the document's column beside EMPRESA: PEDIDO
    const char *quantidade; // QTD
    const char *total;      // the item's total over its columns: COALESCE(TOTAL, QTD * VALOR)
};
struct ItemNaoPositivo {
    int item = 0;
    int produto = 0;
};
// the first item (by ITEM) of the company's document with a quantity or a
// total at or below zero (or none), if any
std::optional<ItemNaoPositivo> PrimeiroItemNaoPositivo(Connection &conexao, const ItensDoDocumento &itens, int empresa,
                                                       int documento);
// "Atenção: O item 2 (produto 7) do <documento> tem quantidade ou total menor ou igual a zero !!!"
QString MensagemItemNaoPositivo(const ItemNaoPositivo &i, const QString &documento);
// the same check of one item's values, before it is saved
bool ItemPositivo(const Decimal &quantidade, const Decimal &total);
#pragma GCC visibility pop
