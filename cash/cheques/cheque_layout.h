#pragma once
#pragma GCC visibility push(default)

// The cheque as the company prints it on the dot-matrix printer, one layout
// for every place that prints one (the cash book's current row and the
// cheque issue form), and the file copy of an issued cheque. Both write on a
// TextReport; the caller closes it (preview or print).

#include "core/data/decimal.h"

#include <QDate>
#include <QString>

class TextReport;

struct DadosCheque {
    Decimal valor;
    QString nominal;
    QString cidade;    // the company's city
    QDate emissao;     // the day printed on the cheque (today)
    QDate vencimento;  // printed under "PARA O DIA" when after `emissao`
};

// what the file copy adds below the cheque
struct DadosCopiaCheque {
    QString cheque;
    QString nomeBanco;
    QString agencia;
    QString contaCorrente;
    QString historico;
};

// The month names printed on the cheque, nine characters each ("MARCO    ").
QString MesCheque(int mes);

// The amount in words as both lines of the cheque take it: upper case,
// filled with "*" to 180 characters.
QString ExtensoCheque(const Decimal &valor);

// Sets up a report for one cheque (20 lines by 80 columns, 12 cpi, six lines
// per inch, Epson) and opens it.
void AbrirRelatorioCheque(TextReport &r);
// Writes the cheque on lines 1 to 14 of the open report's page, all bold.
void ImprimirCheque(TextReport &r, const DadosCheque &d);

// Sets up the report of the file copy (34 lines by 96 columns) and opens it.
void AbrirRelatorioCopiaCheque(TextReport &r);
// The cheque, then the copy's heading, the bank, the purpose and the
// signature box (lines 16 to 33).
void ImprimirCopiaCheque(TextReport &r, const DadosCheque &d, const DadosCopiaCheque &copia);

// The refusal of a cheque that cannot be printed (no due date, no number);
// empty when it can.
QString ChequeSemDadosParaImprimir(const QDate &vencimento, const QString &cheque);
#pragma GCC visibility pop
