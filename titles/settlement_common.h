// What a settlement of either side (a receivable, a payable) reads of the
// cash registers and works out of an instalment: the species, the movement
// account and the chart account typed; the days late, the arrears
// interest, the situation an instalment shows.
#pragma once
#pragma GCC visibility push(default)

#include "core/data/decimal.h"

#include <QDate>
#include <QString>

class Connection;

// days from the due date to the date interest is counted to (negative
// before the due date)
int DiasAtraso(const QDate &vencimento, const QDate &data);
// dias x (juroMora x aberto / 100) when dias > 0, else 0; juroMora is the
// payment plan's daily rate in per cent
Decimal JurosAtraso(const Decimal &aberto, const Decimal &juroMora, int dias);

// "Quitada", "Pagamento Parcial" or "Aberto - Vencer"
QString SituacaoParcela(const Decimal &valor, const Decimal &recebido);

// instalment and count with two digits each: "01/03"
QString ParcelaDeParcelas(int parcela, int parcelas);

struct EspecieBaixa {
    bool existe = false;
    QString descricao;
    QString baixa;       // "N": not to be settled with
    QString lancarCaixa; // "S": posts to the cash book
    QString lancarCheque;
    int contaCorrente = 0;
};
EspecieBaixa LerEspecieBaixa(Connection &c, int especie);

struct ContaMovimento {
    bool existe = false;
    int codigo = 0;
    QString descricao;
    QString numero; // CONTA_CORRENTE.CONTA_CORRENTE
    QString tipo;   // "C" cash, else a bank account
    QString nomeBanco, agencia;
    int cheque = 0; // the next cheque number of the account
    bool encerrada = false;
    int planoContas = 0;
    bool planoExiste = false; // its chart account is in the company's chart
};
ContaMovimento LerContaMovimento(Connection &c, int empresa, int codigo);

// the description of the company's chart account; empty when there is none
bool PlanoContasExiste(Connection &c, int empresa, int codigo, QString *descricao = nullptr);
#pragma GCC visibility pop
