// The depot checkout's item list (CUPOM) and its arithmetic, without
// widgets: the records of the items scanned into the order being entered,
// the two running totals, the line the list shows for each item, the sums
// the closing writes and the counter change.
//
// Money and quantities are exact decimals; nothing is rounded here except
// where a text shows a value.
#pragma once
#pragma GCC visibility push(default)

#include "core/data/decimal.h"

#include <QString>

#include <array>
#include <functional>

// One CUPOM record, its fields in the order of the record.
struct RegistroCupom {
    QString item;          // the item number, zero-filled to 4 digits
    QString produto;       // the product code as text
    QString codigoBarras;  // the scanned code, trimmed
    QString descricao;     // the description, blank-filled on the right to 25
    QString medida;        // the first 2 characters of the unit description
    QString texto;         // always empty
    Decimal quantidade;
    QString zeros = QStringLiteral("0000");
    Decimal bruto;         // unit price × quantity
    Decimal liquido;       // bruto − bruto × discount / 100
    Decimal descontoPercentual;
    QChar status = QLatin1Char(' '); // ' ' in the order, 'X' once removed
    // kept beside the record: the unit price and the description as the
    // list line shows them
    Decimal valorUnitario;
    QString descricaoCompleta;

    bool vazio() const { return item.isEmpty(); }
    bool removido() const { return status == QLatin1Char('X'); }
};

// what an item is made of when the clerk adds it
struct ItemCupom {
    int produto = 0;
    QString codigoBarras;
    QString descricao;
    QString medida; // the unit's description
    Decimal quantidade;
    Decimal valor;               // unit price
    Decimal descontoPercentual;  // 0..100
};

// what the closing writes to the order
struct FechamentoCupom {
    Decimal subtotal; // the gross total
    Decimal desconto; // gross − net
    Decimal total;    // subtotal − desconto
};

// The list of one checkout order: 1000 slots, slot 0 unused, so an order
// holds at most 999 items. Item numbers run from 1 and are never reused:
// a removed item keeps its number and the next added item takes the next.
class CupomCheckout
{
public:
    static constexpr int kSlots = 1000;
    static constexpr int kMaximoItens = kSlots - 1;

    CupomCheckout() { limpar(); }

    // every slot empty, next item 1, totals 0
    void limpar();

    int proximoItem() const { return proximo_; }
    bool cheio() const { return proximo_ > kMaximoItens; }

    // Fills the next record from `dados` and hands it to `gravar` (the
    // item's insert); only when that returns does the record enter the list
    // and its amounts the totals. A `gravar` that throws leaves the list as
    // it was and the exception passes on. Answers the item number; 0 (and
    // nothing done) when the list is full.
    int adicionar(const ItemCupom &dados, const std::function<void(const RegistroCupom &)> &gravar = {});

    // An item the order already holds, under its own number, when a
    // checkout takes up an order it left open: the numbers between the last
    // one and this (items removed then) count as removed, and the next item
    // added takes the number after it. 0 (nothing done) for a number not
    // after the last one or past the list.
    int repor(int item, const ItemCupom &dados);

    // Marks the item removed and takes its amounts off the totals; false
    // for a number not in the list or already removed.
    bool remover(int item);

    // the record of a slot (1..999), empty when never filled
    const RegistroCupom &registro(int item) const;
    // the items still in the order
    int quantidadeItens() const;

    const Decimal &totalBruto() const { return bruto_; }
    const Decimal &totalLiquido() const { return liquido_; }

    // SUBTOTAL, DESCONTO and TOTAL of the order as the closing writes them
    FechamentoCupom fechamento() const;

    // the list line of an item (empty for an empty or removed slot)
    QString linha(int item) const;

private:
    RegistroCupom montar(int n, const ItemCupom &dados) const;
    void entrar(int n, const RegistroCupom &r);

    std::array<RegistroCupom, kSlots> registros_;
    int proximo_ = 1;
    Decimal bruto_;
    Decimal liquido_;
};

// gross − gross × discount / 100, the net amount of an item
Decimal LiquidoDoItem(const Decimal &bruto, const Decimal &descontoPercentual);

// The list line: the item zero-filled to 3, the quantity right-aligned in 4,
// the unit left-aligned in 4, the description left-aligned in 35, the unit
// price "##0.00" in 6, the discount "##0" in 3 and the gross "#,##0.00" in 8,
// one blank between the fields. A longer unit or description is cut so that
// the columns stay in place; a wider number is shown whole.
QString LinhaCupom(int item, const Decimal &quantidade, const QString &medida, const QString &descricao,
                   const Decimal &valorUnitario, const Decimal &descontoPercentual, const Decimal &bruto);

// the item number a list line starts with (its first 3 characters); 0 when
// they are not a number
int ItemDaLinhaCupom(const QString &linha);

// The counter change: received − total when the amount received is greater
// than the order's total, otherwise 0.
Decimal TrocoDoPedido(const Decimal &recebido, const Decimal &total);
#pragma GCC visibility pop
