// The reversal of one settlement of a receivable: the instalment's
// VALOR_RECEBIDO lowered by the settled principal, the journal and cash-book
// rows the settlement posted deleted, and the settlement row deleted, all
// in the caller's transaction (or in one of its own), under the lock order
// of the settlement (the customer's row, then the instalment's).
#pragma once

#include "core/data/decimal.h"

#include <QDate>
#include <QString>

#include <vector>

class Connection;

inline constexpr const char *kAvisoBaixaNaoEncontrada = "Registro não Encontrado !";

// a settlement of the working company as the reversal form shows it
struct BaixaEstorno {
    bool existe = false;
    int numero = 0;
    int fatura = 0;
    QString cliente; // code + "-" + RAZAO
    QString titulo;
    int parcela = 0;
    QDate vencimento;
    Decimal valor; // the instalment's
    Decimal valorRecebido; // the settlement's principal
    QDate dataRecebimento;
};
BaixaEstorno LerBaixaEstorno(Connection &c, int empresa, int numero);

// Reverses the settlement `numero` of the company; false (nothing changed)
// when the company has no such settlement, for instance because another
// workstation reversed it first.
bool EstornarBaixa(Connection &c, int empresa, int numero);

// one line of the settlement view: a settlement of the bill, of the
// company, whose movement account, chart account and species exist
struct BaixaDaFatura {
    int numero = 0;
    QDate dataRecebimento, emissao, vencimento;
    int atraso = 0; // the receipt date less the due date
    Decimal juros, descontos, valorRecebido, total;
    QString especie;
    int cheque = 0;
    QString contaCorrente, planoContas, historico;
    QDate lactoData;
    QString lactoHora, lactoUsuario, lactoTerminal;
};
std::vector<BaixaDaFatura> LerBaixasDaFatura(Connection &c, int empresa, int fatura);
