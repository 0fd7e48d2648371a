#pragma once
#pragma GCC visibility push(default)

// The rules of the cash book that the form TLCT_CAIXA applies to one
// movement account and one day: the balances, the day lock of a cash box,
// the deletion rule, the reconciliation toggle and the posting of a row to
// the accounting journal. The routines that write join the caller's
// transaction (with none active each runs in one of its own).

#include "core/data/decimal.h"

#include <QDate>
#include <QString>

class ClientDataSet;
class Connection;

struct SaldosCaixa {
    Decimal anterior;  // reconciled rows before the day
    Decimal creditos;  // reconciled rows of the day
    Decimal debitos;
    Decimal atual;     // anterior + creditos - debitos
    Decimal conciliar; // rows not reconciled, any day
    int chequesVencendo = 0; // cheques not reconciled due on the day
};

// The balances of the account of company `empresa` on `dia`, read from its
// daily balance (CAIXA_SALDO), a row a day. A reconciled row counts on its
// own DATA, whenever it was reconciled (an issued cheque moves to the day it
// cleared when it is reconciled).
SaldosCaixa ProcessarSaldos(Connection &c, int empresa, int conta, const QDate &dia);

// the warning of cheques due on the day ("" when none)
QString AvisoChequesVencendo(const QString &usuario, int quantos);

// A cash box ("C") shown on a day other than the server's is locked; bank
// accounts never are.
bool DiaTravado(const QString &tipoConta, const QDate &dia, const QDate &hoje);
inline const char *const AvisoDiaTravado =
    "Atenção: Você não poderá [Excluir/Alterar/Incluir] lançamentos nessa data\nO Caixa já foi fechado !";
// the refusal of a new row on a locked day ("" when the row may be added)
QString RecusaNovoLancamento(const QString &encerrada, bool travado, const QDate &dia, const QDate &hoje);

// The check every save of a hand-typed row runs: a row needs an amount.
// Answers the refusal ("" when the row may be saved).
QString ValidarLancamento(const Decimal &credito, const Decimal &debito);

// A row of a cash box dated another day than the server's is never deleted
// (the day's cash count would no longer match).
bool ExclusaoNegada(const QString &tipoConta, const QDate &dataLinha, const QDate &hoje);
inline const char *const AvisoExclusaoNegada =
    "Atenção: Exclusão negada !\nA data do lançamento é diferente da data atual !\n"
    "Para evitar erros/dúvidas nas conferências no caixa diário esse lançamento não poderá ser apagado !!!";

// Toggles CONCILIADO of the row `numero` (of company `empresa`) that was
// read with `lido`: "S" becomes "N" with no date, anything else "S" on
// `dia`. Refused (std::runtime_error with the user's message) on a cheque
// row, which clears through the issued-cheque form, and when another
// workstation changed the flag since it was read. Answers the new flag.
QString AlternarConciliacao(Connection &c, int empresa, int numero, const QString &lido, const QDate &dia);
inline const char *const AvisoCompensacaoCheque = "A Compensação de Cheques  não deverá ser realizada aqui !!!";

// The journal row of a cash row: a debit posts the row's chart account
// against the movement account's, a credit the other way round; the
// journal row carries the movement's date and history. Written with
// InserirContabil and linked in CAIXA.CONTABILIDADE only while the row has
// none (a second call posts nothing and answers the existing entry). A row
// with no amount or no chart account posts nothing and answers 0.
// Runs on the main data module's connection, like the journal writer.
int ContabilizarLancamento(int empresa, int numero, int planoDaConta);

// Reconciles the issued cheque `numero` (its CAIXA row): CONCILIADO "S" and
// both DATA and CONCILIADO_DATA the day it cleared. Refused
// (std::runtime_error) with no date, and for a row that is no cheque of the
// company.
void ConciliarChequeEmitido(Connection &c, int empresa, int numero, const QDate &compensacao);

// The rows typed in the cash-book forms (new rows of the cash data module's
// CAIXA, `caixa`) are written by the cash row writer (GravarLinhaCaixa) when
// the forms save; changes and deletions go through the dataset. A row
// lacking a value its column requires is left to the dataset, whose insert
// the database refuses with its own message.
void GravarLinhasDigitadasPeloLancador(ClientDataSet &caixa);
#pragma GCC visibility pop
