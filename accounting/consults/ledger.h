#pragma once
#pragma GCC visibility push(default)

// The ledger of one account of one company over a period: the balances
// (opening, debits, credits, closing; debit-positive, each amount rounded
// half to even to 2 places before it is summed), the period's entries that
// touch the account (an entry with the account on both sides once, counted
// on both sides), filtered by amount or history, and the printed analytic
// ledger with its running balance.

#include "core/data/decimal.h"

#include <QDate>
#include <QString>
#include <QTime>

#include <optional>
#include <vector>

class Connection;
class TextReport;

struct SaldosRazao {
    Decimal anterior, debito, credito, atual;
};
SaldosRazao CalcularSaldosRazao(Connection &c, int empresa, int conta, const QDate &inicio, const QDate &fim);

struct LinhaRazao {
    int lancamento = 0;
    QDate data;
    QString tipo; // TIPO as stored
    int contaDevedora = 0, contaCredora = 0;
    QString contaDebito, debitoDescricao, contaCredito, creditoDescricao; // dotted codes and names
    QString historico;
    Decimal valor;
    QString usuario, terminal;
    QDate lctData;
    QTime lctHora;
};

// "Normal" for "N", "Encerramento" for "E", empty otherwise
QString TipoLancamentoRazao(const QString &tipo);

struct FiltroRazao {
    std::optional<Decimal> valorDe, valorAte; // both included
    QString historico;                        // contained anywhere, taken literally
};
// the period's entries of the account, by date and number
std::vector<LinhaRazao> ListarRazao(Connection &c, int empresa, int conta, const QDate &inicio, const QDate &fim,
                                    const FiltroRazao &filtro = {});

// what the printed ledger shows: the account, the period and the opening
// balance of the computation the entries belong to
struct RazaoImpresso {
    int conta = 0;
    QString contaPlano, descricao;
    QDate inicio, fim;
    Decimal saldoAnterior;
    std::vector<LinhaRazao> linhas;
    QDateTime emissao;
};
// the pages of the analytic ledger into an opened-anew report (66 x 96)
void ImprimirRazao(TextReport &relatorio, const RazaoImpresso &dados);
#pragma GCC visibility pop
