// The figures the payables reports print of an open instalment and of a
// payment. No widgets and no database: the rows come from the reports'
// queries. Every printed figure is money rounded to cents (halves to even)
// and every sum adds the printed figures.
#pragma once
#pragma GCC visibility push(default)

#include "payables_open.h"

#include <QDate>

struct FigurasPagar {
    Decimal saldo;    // VALOR - VALOR_PAGO
    int dias = 0;     // today - due date (negative before it)
    Decimal desconto; // VALOR_DESCONTO while today is on or before the due date, else 0
    Decimal total;    // balance - discount
};
FigurasPagar CalcularFigurasPagar(const Decimal &valor, const Decimal &pago, const Decimal &desconto,
                                  const QDate &vencimento, const QDate &hoje);

struct FigurasPagamento {
    Decimal valor, juros, descontos;
    Decimal total; // paid + interest - discount
    int atraso = 0; // due date - payment date: positive when paid early, negative when late
};
FigurasPagamento CalcularFigurasPagamento(const Decimal &valor, const Decimal &juros, const Decimal &descontos,
                                          const QDate &vencimento, const QDate &pagamento);

// the sums of a block of open instalments
struct SomaPagar {
    int n = 0;
    Decimal saldo, desconto, total;
    void somar(const FigurasPagar &f)
    {
        ++n;
        saldo += f.saldo;
        desconto += f.desconto;
        total += f.total;
    }
};

// the sums of a block of payments; the end total is the sums' own
struct SomaPagamentos {
    int n = 0;
    Decimal valor, juros, descontos;
    void somar(const FigurasPagamento &f)
    {
        ++n;
        valor += f.valor;
        juros += f.juros;
        descontos += f.descontos;
    }
    Decimal total() const { return valor + juros - descontos; }
};
#pragma GCC visibility pop
