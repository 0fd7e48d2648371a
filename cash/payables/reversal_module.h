// The reversal of one settlement of a payable: the instalment's VALOR_PAGO
// lowered by the settled principal, the journal and cash-book rows the
// settlement posted deleted, and the settlement row deleted, all in one
// transaction (the caller's or one of its own), under the instalment's
// lock. And the reads of the settlement view.
#pragma once

#include "core/data/decimal.h"

#include <QDate>
#include <QString>

#include <vector>

class Connection;

inline constexpr const char *kAvisoBaixaPagarNaoEncontrada = "Registro não Encontrado !";

// a settlement of the company as the reversal form shows it
struct BaixaPagarEstorno {
    bool existe = false;
    int numero = 0;
    int fatura = 0;
    QString fornecedor; // code + "-" + RAZAO
    QString titulo;
    int parcela = 0;
    QDate vencimento;
    Decimal valor;     // the instalment's
    Decimal valorPago; // the settlement's principal
    QDate dataPagamento;
};
BaixaPagarEstorno LerBaixaPagarEstorno(Connection &c, int empresa, int numero);

// Reverses the settlement `numero` of the company; false (nothing changed)
// when the company has no such settlement, for instance because another
// workstation reversed it first. The cheque that paid it is deleted with
// its postings; one the bank has cleared (reconciled) refuses the reversal
// (BaixaPagarRecusada, nothing changed).
bool EstornarBaixaPagar(Connection &c, int empresa, int numero);

// one line of the settlement view: a settlement of the bill, of the
// company, whose movement account, chart account and species exist
struct BaixaPagarDaFatura {
    int numero = 0;
    QDate dataPagamento, emissao, vencimento;
    int atraso = 0; // the payment date less the due date
    Decimal juros, descontos, valorPago, total;
    QString especie;
    int cheque = 0;
    int codigoConta = 0;
    QString contaCorrente, planoContas, historico;
    QDate lactoData;
    QString lactoHora, lactoUsuario, lactoTerminal;
};
std::vector<BaixaPagarDaFatura> LerBaixasDaFaturaPagar(Connection &c, int empresa, int fatura);
