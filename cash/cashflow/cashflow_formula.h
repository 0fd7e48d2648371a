// The formulas of a cash-flow statement: a line's formula is a string of
// chart-of-accounts codes joined by "+", "-", "*" and "/"; the statement's
// overall formula joins the lines' formulas with "+". Evaluating one takes
// the cash-book balance of each account in the period from the caller.
//
// Operators keep their arithmetic meaning: "-" subtracts, "*" and "/" bind
// before "+" and "-", left to right. A division by zero gives no value (the
// caller shows a message and leaves the amount blank).
#pragma once
#pragma GCC visibility push(default)

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

// The overall formula of a statement: each line's formula with blanks and
// control characters cut from both ends, joined with "+" (empty: no lines).
QString FormulaGeral(const QStringList &formulasDasLinhas);

struct TermoFormula {
    QChar operador; // the operator before the operand ('+' for the first)
    long long conta = 0;
    QString texto;  // the operand as written, trimmed
};

// The operands of a formula, each with the operator before it. A formula
// that is empty, starts or ends with an operator, holds two operators in a
// row or an operand that is not a whole number gives an empty list and the
// reason in `erro`.
std::vector<TermoFormula> LerFormula(const QString &formula, QString *erro);

// the balance of one account in the period
using SaldoConta = std::function<double(long long conta)>;

// A line's sign rule: "+" makes every amount of the line non-negative, "-"
// non-positive, anything else leaves it.
double AplicarSinal(double valor, const QString &sinal);

struct ParcelaLinha {
    TermoFormula termo;
    double valor = 0; // the account's balance after the line's sign rule
};

struct ResultadoFormula {
    std::vector<ParcelaLinha> parcelas;
    std::optional<double> total; // none: the formula is malformed or divides by zero
    QString erro;                // why there is no total
};

// A line of the statement: every operand's balance under the line's sign,
// combined by the operators as written.
ResultadoFormula AvaliarLinha(const QString &formula, const QString &sinal, const SaldoConta &saldo);

// The base total the percentages are taken of: the overall formula over the
// accounts' magnitudes (a percentage base measures size, so each balance
// counts by its absolute value), combined by the operators as written; a
// base of exactly 0 takes the last operand's magnitude; then the
// statement's sign rule (OPERACAO, as a line's).
ResultadoFormula AvaliarBase(const QString &formula, const QString &sinalDemonstrativo, const SaldoConta &saldo);

// value / base x 100 when the base is above 0
std::optional<double> Percentual(double valor, double base);
#pragma GCC visibility pop
