#pragma once

// Posting into the cash book CAIXA: one row per movement of money in or out
// of a movement account. Like the journal writer, InserirCaixa opens no
// transaction of its own; InserirContabilCaixa writes a movement's journal
// row and its cash row in one transaction, or under a savepoint of the
// caller's, so that either both rows stay or neither does. The cash data
// module's LancarCaixa (core/kernel/area_data_modules.h) is InserirCaixa
// under the name other areas call; its body is in cash_posting.cpp.

#include "core/data/decimal.h"

#include <QDate>
#include <QString>

#include <memory>

class Connection;

// the next cash-book number (consumed even when the row is never written)
int NumeroCaixaSeguinte(Connection &conexao);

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
// InserirCaixa, written with one prepared statement, the numbers drawn from
// GEN_CAIXA in one block of `quantos` and the server's date and time read
// once. Opens no transaction; each Lancar answers the row's NUMERO (also
// left in NumeroCaixa). At most `quantos` rows.
class LancadorCaixa
{
public:
    explicit LancadorCaixa(int quantos);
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

// a movement that is posted in the journal and in the cash book
struct MovimentoCaixa {
    // journal row
    int empresa = 0;
    QString contabilizar = QStringLiteral("S");
    QDate data;
    QString documento;
    int contaDevedora = 0;
    int contaCredora = 0;
    QString historico;
    Decimal valor;
    // cash row (same date; history of the journal unless one is given)
    int contaCorrente = 0;
    int planoContas = 0;
    QString codigoPadrao;
    QString historicoCaixa;
    QString tipo; // "C" money in, "D" money out
    Decimal debito;
    Decimal credito;
};

// The journal row, then the cash row pointing at it, as one step: in a
// transaction of its own, or under a savepoint inside the caller's (a
// failure leaves neither row and the caller's transaction usable); answers the cash number (LancamentoContabil and NumeroCaixa are left set).
int InserirContabilCaixa(const MovimentoCaixa &m);
