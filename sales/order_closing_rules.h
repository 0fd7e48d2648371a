// The closing of an order: its total from the commercial values the closing
// form completes, and the checks before that form saves. Pure arithmetic.
#pragma once
#pragma GCC visibility push(default)

#include "core/data/decimal.h"

#include <QString>

#include <optional>

struct ValoresFechamento {
    Decimal subtotal;       // SUBTOTAL: the products
    Decimal entrada;        // ENTRADA: down payment
    Decimal frete;          // FRETE
    Decimal seguro;         // SEGURO
    Decimal outros;         // OUTROS
    Decimal desconto;       // DESCONTO: the order's own discount
    Decimal descontoTabela; // DESCONTO_TABELA: the items' discounts
};

struct TotalFechamento {
    // products less the down payment and the discounts, plus freight,
    // insurance and other costs the customer pays; not rounded, never below zero
    Decimal total;
    // DESCONTO over SUBTOTAL in percent; nothing when there are no products
    std::optional<Decimal> descontoPercentual;
};

TotalFechamento TotalDoFechamento(const ValoresFechamento &v);

enum class ValidacaoFechamento {
    Aceito,
    // no freight mode: "9" is put in and the save stops without a word
    // (saving again stores it)
    FreteAjustado,
    // an invoice discount of 100% or more
    DescontoNotaInvalido,
};

ValidacaoFechamento ValidarFechamento(const QString &tipoFrete, const Decimal &descontoNF);

inline const char *const AvisoDescontoNota = "Desconto não pode ser >= 100% !!!";
// a down payment is part of what the products cost, never more
inline const char *const AvisoEntradaAcimaDosProdutos = "A entrada não pode ser maior que o valor dos produtos !!!";
#pragma GCC visibility pop
