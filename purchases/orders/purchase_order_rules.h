// The arithmetic of a purchase order and of a quotation: the texts of the
// order's situations, the header totals and percentages, a line's values as
// the grid recomputes them, and the quantities approval moves. Pure: no
// database, no widgets.
#pragma once
#pragma GCC visibility push(default)

#include "core/data/decimal.h"

#include <QString>

// COMPRA.SITUACAO letters
namespace situacao_compra
{
inline const QString Pendente = QStringLiteral("N");
inline const QString Aprovada = QStringLiteral("S");
inline const QString Devolvida = QStringLiteral("D");
inline const QString Cancelada = QStringLiteral("C");
} // namespace situacao_compra

// the text shown for a situation letter (trailing blanks belong to it);
// empty for any other letter
QString NomeSituacaoCompra(const QString &situacao);

// the values of the order's header the totals are made of
struct ValoresCompra {
    Decimal totalProduto; // TOTAL_PRODUTO
    Decimal desconto;     // DESCONTO
    Decimal frete;        // FRETE
    Decimal seguro;       // SEGURO
    Decimal outras;       // OUTRAS_DEPESAS
    Decimal entrada;      // ENTRADA
};

// TOTAL: products + freight + insurance + other expenses - down payment -
// discount (what the payables take)
Decimal TotalCompra(const ValoresCompra &v);
// TOTAL_CALCULADO: the same without the freight (the closing dialog's total)
Decimal TotalCalculadoCompra(const ValoresCompra &v);
// PDESCONTO: discount / products x 100, 0 when the products total is not above 0
Decimal PercentualDescontoCompra(const ValoresCompra &v);
// PFRETE: freight / (products - discount) x 100, 0 when that base is not above 0
Decimal PercentualFreteCompra(const ValoresCompra &v);

// A line's values; each change the grid makes recomputes the others
struct ValoresItemCompra {
    Decimal quant;      // QUANT
    Decimal valorUnit;  // VALOR_UNIT
    Decimal desconto;   // DESCONTO, per unit
    Decimal percentual; // PERCENTUAL_DESCONTO
    Decimal total;      // TOTAL
};

// TOTAL := quantity x (unit price - discount), to the cent
void RecalcularTotalItem(ValoresItemCompra &i);
// a discount amount typed: the percentage of the unit price follows (0 over
// a unit price of 0), then the total
void DescontoDigitado(ValoresItemCompra &i);
// a discount percentage typed: the amount follows, then the total
void PercentualDigitado(ValoresItemCompra &i);
// a total typed: with a quantity above 0 the unit price follows and the
// discount is dropped; otherwise nothing changes
void TotalDigitado(ValoresItemCompra &i);

// the quantity that enters (and leaves) stock: quantity x the package
// quantity of the product's unit (0 when the unit has none)
Decimal QuantidadeEstoqueCompra(const Decimal &quant, const Decimal &qtddEmbalagem);
// the product's last purchased quantity: quantity, times the conversion
// factor when CONVERTER begins with "S" and the factor is above 0
Decimal QuantidadeCompradaProduto(const Decimal &quant, const QString &converter, const Decimal &fator);

// "PD" + the order number with zeros on the left to 7 digits (the payable's title)
QString TituloPagarCompra(int compra);

// a quotation line's total: (price - price x discount % / 100) x quantity, to the cent
Decimal TotalItemCotacao(const Decimal &preco, const Decimal &descontoPercentual, const Decimal &quantidade);
#pragma GCC visibility pop
