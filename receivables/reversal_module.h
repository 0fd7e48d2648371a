// The reversal of one settlement of a receivable, on the titles' one
// reversal (titles/title_settlement.h): the instalment's VALOR_RECEBIDO
// lowered by the settled principal, the journal and cash-book rows the
// settlement posted deleted, and the settlement row deleted, all in the
// caller's transaction (or in one of its own), under the lock order of the
// settlement (the customer's row, then the instalment's).
#pragma once
#pragma GCC visibility push(default)

#include "titles/title_settlement.h"

// the receivable side of the settlements
const LadoBaixa &LadoBaixaReceber();

// a settlement of the working company as the reversal form shows it, under
// the receivable's names
struct BaixaEstorno : BaixaEstornoTitulo {
    QString cliente;
    Decimal valorRecebido;
    QDate dataRecebimento;
};
BaixaEstorno LerBaixaEstorno(Connection &c, int empresa, int numero);

// Reverses the settlement `numero` of the company; false (nothing changed)
// when the company has no such settlement, for instance because another
// workstation reversed it first.
bool EstornarBaixa(Connection &c, int empresa, int numero);

// one line of the settlement view
using BaixaDaFatura = BaixaDaFaturaTitulo;
std::vector<BaixaDaFatura> LerBaixasDaFatura(Connection &c, int empresa, int fatura);
#pragma GCC visibility pop
