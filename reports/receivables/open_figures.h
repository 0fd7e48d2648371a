// The figures of an open instalment and of a returned cheque as the
// receivables reports print them, and the sums of a report's lines. No
// widgets and no database: the rows come from the reports' queries.
//
// Every printed figure is money rounded to cents (halves to even) and every
// sum adds the printed figures, so a total always equals the sum of the rows
// above it.
#pragma once
#pragma GCC visibility push(default)

#include "core/data/decimal.h"

#include <QDate>

// the remainder above which an instalment is still open (0,01 or less is
// taken as settled)
inline const Decimal kResiduoAberto = Decimal::fromScaled(1, 2);
// the daily rate of a returned cheque, in per cent
inline const Decimal kJuroChequeDevolvido = Decimal::fromScaled(3, 1);

// VALOR - VALOR_RECEBIDO above 0,01
bool ParcelaEmAberto(const Decimal &valor, const Decimal &recebido);

struct FigurasParcela {
    Decimal saldo;    // VALOR - VALOR_RECEBIDO
    Decimal desconto; // VALOR_DESCONTO (whatever the days late)
    int dias = 0;     // today - due date (negative before it)
    Decimal juros;    // JURO_MORA % of the balance a day, once late
    Decimal total;    // balance + interest - discount
};

// `hoje` is the workstation's date (a test passes its own). A report that
// shows no discount passes 0.
FigurasParcela CalcularFigurasParcela(const Decimal &valor, const Decimal &recebido, const Decimal &desconto,
                                      const Decimal &juroMora, const QDate &vencimento, const QDate &hoje);

struct FigurasCheque {
    int dias = 0;  // today - the cheque's due date, for a returned cheque
    Decimal juros; // 0,3 % of the value a day, once late
};
FigurasCheque CalcularFigurasCheque(const Decimal &valor, bool devolvido, const QDate &vencimento,
                                    const QDate &hoje);

// The sums of a block of rows (a customer, a group, the report).
struct SomaParcelas {
    int faturas = 0;  // every row counted, also one printed without figures
    Decimal saldo, desconto, juros, total;

    void contar() { ++faturas; }
    void somar(const FigurasParcela &f);
    SomaParcelas &operator+=(const SomaParcelas &o);
};
#pragma GCC visibility pop
