// The database side of received cheques and their deposit lots: the save
// checks of a cheque, the duplicate lookup, lot numbers and the approval of
// a lot. Each routine runs on the caller's connection.
#pragma once
#pragma GCC visibility push(default)

#include "core/data/decimal.h"

#include <QDate>
#include <QString>

#include <optional>

class Connection;

struct ChequeRecebido {
    long long codigo = 0;
    int banco = 0;
    QString agencia, conta, numero;
    int cliente = 0;
    QString titular;
    QDate emissao, vencimento;
};

// the first check a cheque fails before it is saved: the message and the
// control the focus goes to (empty: stays)
struct RecusaCheque {
    QString mensagem;
    QString controle;
};

// The save checks, in order: the bank exists and is filled, the customer is
// filled, the issue is not after the due day, the holder is filled, and no
// other cheque (of any company) has the same bank, agency, account and number.
std::optional<RecusaCheque> ConferirCheque(Connection &c, const ChequeRecebido &ch);

// the code of another cheque with this bank, agency, account and number
// (any company), 0 when there is none
long long ChequeJaCadastrado(Connection &c, const ChequeRecebido &ch);
QString AvisoChequeDuplicado(long long codigo);

// the next lot number (over every company; no two workstations get the same)
long long NovoNumeroLote(Connection &c);

// Approves a lot of the company as one action: the lot becomes approved and
// every cheque of the company listed in it is settled on `dia` with the lot's
// number, all in one transaction (the caller's, or one of its own retried
// when it meets another workstation's). Answers the cheques settled; a lot
// that does not exist is refused.
int AprovarLote(Connection &c, int empresa, long long lote, const QDate &dia);
#pragma GCC visibility pop
