// The evaluation and print of a cash-flow statement over a period: the gross
// revenue of sales and services, the base total of the statement's overall
// formula, each line with the accounts behind it and their share of the base
// total, the operating cost, the open payables and receivables per month of
// the financial period and the product sales per group.
#pragma once
#pragma GCC visibility push(default)

#include <QDate>
#include <QString>
#include <QStringList>

class Connection;
class TextReport;

struct PedidoDemonstrativo {
    int empresa = 0;
    long long dre = 0;
    QDate inicio, fim;                     // the period of the accounts and the sales
    QDate inicioFinanceiro, fimFinanceiro; // the period of the open instalments
    QString fantasia, endereco;            // the company as the page header shows it
};

// Writes the statement into `relatorio` (opened here, closed by the caller).
// An account total that cannot be worked out (a division by zero, a
// malformed formula) leaves its amount blank and its reason in `avisos`.
// A statement that does not exist is refused (std::runtime_error).
void ImprimirDemonstrativo(Connection &c, TextReport &relatorio, const PedidoDemonstrativo &p, QStringList *avisos);
#pragma GCC visibility pop
