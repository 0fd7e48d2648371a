// The reversal of one settlement of a payable, on the titles' one reversal
// (titles/title_settlement.h): the instalment's VALOR_PAGO lowered by the
// settled principal, the journal and cash-book rows the settlement posted
// deleted, and the settlement row deleted, all in one transaction (the
// caller's or one of its own), under the instalment's lock. And the reads
// of the settlement view.
#pragma once
#pragma GCC visibility push(default)

#include "titles/title_settlement.h"

inline constexpr const char *kAvisoBaixaPagarNaoEncontrada = kAvisoBaixaNaoEncontrada;

// the payable side of the settlements
const LadoBaixa &LadoBaixaPagar();

// a settlement of the company as the reversal form shows it, under the
// payable's names
struct BaixaPagarEstorno : BaixaEstornoTitulo {
    QString fornecedor;
    Decimal valorPago;
    QDate dataPagamento;
};
BaixaPagarEstorno LerBaixaPagarEstorno(Connection &c, int empresa, int numero);

// Reverses the settlement `numero` of the company; false (nothing changed)
// when the company has no such settlement, for instance because another
// workstation reversed it first. The cheque that paid it is deleted with
// its postings; one the bank has cleared (reconciled) refuses the reversal
// (BaixaPagarRecusada, nothing changed).
bool EstornarBaixaPagar(Connection &c, int empresa, int numero);

// one line of the settlement view
using BaixaPagarDaFatura = BaixaDaFaturaTitulo;
std::vector<BaixaPagarDaFatura> LerBaixasDaFaturaPagar(Connection &c, int empresa, int fatura);
#pragma GCC visibility pop
