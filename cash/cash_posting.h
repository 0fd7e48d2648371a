#pragma once
#pragma GCC visibility push(default)

// Posting into the cash book CAIXA: one row per movement of money in or out
// of a movement account. GravarLinhaCaixa is the one statement that writes a
// cash row, with every column as its caller gives it; the routines below it
// (InserirCaixa, LancadorCaixa, the issued cheque, the cash-book form's typed
// rows) decide the columns and hand the row to it. Like the journal writer
// it opens no transaction of its own; InserirContabilCaixa writes a
// movement's journal row and its cash row in one transaction, or under a
// savepoint of the caller's, so that either both rows stay or neither does.
// (It and the movement it posts are declared with the titles, in
// titles/cash_movement.h, since the settlements there post through it.)
//
// The daily balance CAIXA_SALDO (one row per company, account and day: the
// reconciled credits and debits of the rows dated that day and what the
// rows not reconciled add up to) is kept by the database with every change
// of a cash row, in the transaction of that change, whoever makes it (this
// writer, a reconciliation, a deletion). RefazerSaldosCaixa rebuilds it
// from the rows.

#include "core/data/decimal.h"
#include "titles/cash_movement.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>

#include <map>
#include <memory>
#include <optional>
#include <tuple>
#include <utility>
#include <vector>

class Connection;

// the next cash-book number (consumed even when the row is never written)
int NumeroCaixaSeguinte(Connection &conexao);

// Every column of one cash row as it is stored: texts and amounts as given
// (upper case, rounding and lengths are the caller's rules), a column left
// empty (nullopt, an invalid date) stored null.
struct LinhaCaixa {
    int numero = 0; // NUMERO; 0: the next of GEN_CAIXA, drawn by the insert itself
    int empresa = 0;
    int contaCorrente = 0;
    QDate data;
    int planoContas = 0;
    std::optional<QString> codigoPadrao;
    QString historico;
    QString tipo; // "C" money in, "D" money out
    Decimal credito;
    Decimal debito;
    bool conciliado = true;
    QDate conciliadoData;
    std::optional<QString> cheque; // the number of an issued cheque
    QDate vencimento;              // the date from which the cheque may be cashed
    std::optional<QString> nominal; // the cheque's payee
    QString devolvido = QStringLiteral("N");
    QDate devolvidoData;
    std::optional<QString> devolvidoMotivo;
    std::optional<int> contabilidade; // the journal row that posts the movement
    std::optional<int> centroCusto;
    std::optional<QString> transferido;
    QString usuario;
    QString terminal;
    QDate lactoData;
    QTime lactoHora;
};

// Writes the row on `c`, inside the caller's transaction when there is one,
// and answers its NUMERO. The day's balance row of the account is written
// with it; a wait on another workstation writing the same account and day
// ends with this row written after that one, never in place of it.
int GravarLinhaCaixa(Connection &c, const LinhaCaixa &linha);

// Writes one cash row and answers its NUMERO, also left in NumeroCaixa.
// The row always belongs to the working company (`empresa` is not used),
// is written reconciled on its movement date (`conciliado` and
// `dataConciliado` are not used either), HISTORICO in upper case, the
// amounts as given (not rounded), user and terminal in proper case and the
// date and time of the database server. `contabilidade` is the number of the
// journal row that posts the movement (0 for none).
int InserirCaixa(int empresa, int contaCorrente, const QDate &data, int planoContas, const QString &codigoPadrao,
                 const QString &historico, const QString &tipo, const QString &conciliado,
                 const QDate &dataConciliado, const Decimal &debito, const Decimal &credito, int contabilidade);

// Many cash rows of one action (a statement import): the same row as
// InserirCaixa, the numbers drawn from GEN_CAIXA in one block of `quantos`
// and the server's date and time read once (or given by a caller that read
// them for a whole run). Opens no transaction; each Lancar answers the
// row's NUMERO (also left in NumeroCaixa). At most `quantos` rows.
class LancadorCaixa
{
public:
    // `numerosDaInsercao`: each row draws its number in its own insert
    // instead (no block taken for a few rows)
    // `servidor`: the server's date and time as the caller read them
    // (invalid: read here)
    // `conexao`: the connection whose transaction the rows join (none: the
    // main data module's)
    explicit LancadorCaixa(int quantos, bool numerosDaInsercao = false, const QDateTime &servidor = {},
                           Connection *conexao = nullptr);
    ~LancadorCaixa();
    LancadorCaixa(const LancadorCaixa &) = delete;
    LancadorCaixa &operator=(const LancadorCaixa &) = delete;

    int Lancar(int contaCorrente, const QDate &data, int planoContas, const QString &codigoPadrao,
               const QString &historico, const QString &tipo, const Decimal &debito, const Decimal &credito,
               int contabilidade);

private:
    struct Estado;
    std::unique_ptr<Estado> e_;
};

// Hands InserirCaixa to the cash data module (TDMCaixa::LancarCaixa): at the
// program's start-up, and in the set-up of a test program that posts
// through the module.
void RegistrarLancadorCaixa();

// ---------------------------------------------------------------- the daily balance

// one account's day: its reconciled rows' credits and debits, and what its
// rows not reconciled add up to (credits less debits)
struct SaldoDiaCaixa {
    Decimal creditos;
    Decimal debitos;
    Decimal pendente;
    bool operator==(const SaldoDiaCaixa &) const = default;
    bool vazio() const { return creditos.isZero() && debitos.isZero() && pendente.isZero(); }
};
// by account and day
using SaldosDiariosCaixa = std::map<std::tuple<int, QDate>, SaldoDiaCaixa>;

// The days of the company's accounts as stored in CAIXA_SALDO, and as the
// company's cash rows add them up; both leave out the days that add up to
// nothing, so the two compare equal when the stored balance is right.
SaldosDiariosCaixa SaldosDiariosGuardados(Connection &c, int empresa);
SaldosDiariosCaixa SaldosDiariosDasLinhas(Connection &c, int empresa);

// A run that posts many cash rows in one transaction (a bank return's
// chunk of settlements) adds them to their days once, summed by account and
// day, instead of row by row: after AdiarSaldoCaixa the transaction's new
// cash rows are only noted, and AplicarSaldoCaixaAdiado adds the noted rows
// as they then stand (those a savepoint took back are gone with their
// notes); a commit with notes left applies them itself. Rows of other
// transactions and rows changed or deleted that were not noted keep the
// per-row balance. Both need the caller's transaction; the application
// waits for a day another workstation holds.
void AdiarSaldoCaixa(Connection &c);
void AplicarSaldoCaixaAdiado(Connection &c);

// Writes the company's daily balance anew from its cash rows, in one
// transaction of its own (or the caller's); a workstation posting meanwhile
// waits for it, and a conflict with one runs the rebuild again.
void RefazerSaldosCaixa(Connection &c, int empresa);
#pragma GCC visibility pop
