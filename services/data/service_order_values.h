// The figures of a service order and of its lines, without the database:
// the situation in words, the amount due, a line's unit price after its
// discount and its total, the price taken from a register, the discount
// from a percentage and back, and the order's sums. Money is rounded to 2
// places with halves to the even neighbour (ArredondarDinheiro).
#pragma once
#pragma GCC visibility push(default)

#include "core/data/decimal.h"

#include <QString>

#include <vector>

// "PENDENTE    ", "FATURADO    " ... (twelve characters) for N, S, B, L, E, D;
// empty for any other letter
QString NomeSituacaoOS(const QString &situacao);

// TOTAL - TOTAL_ENTRADA - TOTAL_DESCONTO, as it stands
Decimal TotalCalculadoOS(const Decimal &total, const Decimal &entrada, const Decimal &desconto);

// VALOR - DESCONTO rounded to 2 places
Decimal ValorComDesconto(const Decimal &valor, const Decimal &desconto);

// a service line's quantity counts as a whole number (half to even: 2.5 -> 2, 3.5 -> 4)
Decimal QuantidadeServico(const Decimal &qtd);

// the line totals: a service line by its whole quantity, a product line by its quantity as it is
Decimal TotalLinhaServico(const Decimal &qtd, const Decimal &valor, const Decimal &desconto);
Decimal TotalLinhaProduto(const Decimal &qtd, const Decimal &valor, const Decimal &desconto);

// a register price taken into a line: 2 places
Decimal PrecoDaLinha(const Decimal &preco);

// DESCONTO from "% Desconto": VALOR x percentage / 100, 2 places
Decimal DescontoDoPercentual(const Decimal &valor, const Decimal &percentual);
// "% Desconto" from DESCONTO: DESCONTO / VALOR x 100, 2 places; 0 when VALOR is 0
Decimal PercentualDoDesconto(const Decimal &valor, const Decimal &desconto);

// what a save stores: the sums of the line totals (each line as calculated) and their sum
struct TotaisOS {
    Decimal servicos;
    Decimal produtos;
    Decimal total;
};
TotaisOS SomarTotaisOS(const std::vector<Decimal> &totaisServicos, const std::vector<Decimal> &totaisProdutos);
#pragma GCC visibility pop
