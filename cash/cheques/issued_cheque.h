#pragma once
#pragma GCC visibility push(default)

// Cheques the company writes on its bank accounts. An issued cheque has no
// table of its own: it is a cash-book row (CAIXA) of TIPO "D" on the
// movement account, carrying the cheque number, the date from which it may
// be cashed and the payee, CONCILIADO "N" until it is reconciled as cleared.
// The account (CONTA_CORRENTE.CHEQUE) counts the cheques issued on it.
//
// GravarChequeEmitido is the one routine that writes an issued cheque: the
// issue form TEMISSAO_CHEQUE calls it on save and the settlement of a
// payable calls it inside its own transaction, where the cheque row is the
// payment's cash row.

#include "core/data/decimal.h"

#include <QDate>
#include <QString>

#include <optional>
#include <stdexcept>

class Connection;

struct ChequeEmitido {
    int contaCorrente = 0; // CONTA_CORRENTE.CODIGO of a bank account
    QString numero;        // the cheque number (digits); empty: the account's next free number
    QDate data;            // issue date; invalid: the server's date
    QDate vencimento;      // date from which it may be cashed; invalid: 30 days after the issue date
    Decimal valor;         // amount, above zero
    QString nominal;       // payee (kept in upper case)
    int planoContas = 0;
    int centroCusto = 0;
    QString historico;     // kept in upper case
};

// A cheque the routine will not write; what() is the message for the user.
class ChequeRecusado : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// Writes the issued cheque of company `empresa` inside the caller's
// transaction on `c` (with none active it runs in one of its own) and
// answers the CAIXA NUMERO of its row. The account's counter is raised by a
// relative update that waits for another workstation holding the account,
// so cheques issued at the same moment on one account are written one after
// the other: a number given in `ch.numero` is refused when a cheque of that
// number is already issued on the account, and an empty one becomes the
// account's next free number (the counter then points past it); with a
// number given the counter rises by one, whatever number the cheque
// carries. Refused (ChequeRecusado, nothing written, the caller's
// transaction usable) are: an account not of the company, a cash account
// (TIPO "C"), a closed account (ENCERRADA "S"), a number already issued on
// the account, an amount not above zero and texts longer than their
// columns. `numeroGravado`, when given, receives the cheque number written.
int GravarChequeEmitido(Connection &c, int empresa, const ChequeEmitido &ch, QString *numeroGravado = nullptr);

// The message of a cheque issued on a cash account.
extern const char *const AvisoChequeEmContaCaixa;

// The issue form opened for a payment. The settlement of a payable sets the
// values of the new cheque (NumeroCheque, ValorCheque, HistoricoCheque,
// NominalCheque, PlanoCheque and ContaChequeEmitido), calls
// PrepararChequeParaPagamento() and opens TEMISSAO_CHEQUE. That opening
// writes nothing: its save fills NumeroChequeEmitido and ContaChequeEmitido
// and hands the cheque typed to EntregarChequeParaPagamento; afterwards
// ChequeParaPagamento() answers it (once), and the settlement writes it
// with GravarChequeEmitido in its own transaction.
void PrepararChequeParaPagamento();
// whether the issue form being opened works for a payment
bool ChequeEmModoPagamento();
// the issue form's side: the cheque typed for the payment (ends the mode)
void EntregarChequeParaPagamento(const ChequeEmitido &ch);
// the opener's side: the cheque handed back, or nothing when the form was
// left without one; ends the mode either way
std::optional<ChequeEmitido> ChequeParaPagamento();
#pragma GCC visibility pop
