// The instalments a payment plan makes of an amount: values and due dates.
// Pure arithmetic over dates and amounts, shared by every writer of
// instalments (the approval of an order, the receivable title), so that the
// amounts always add up the same way.
#pragma once
#pragma GCC visibility push(default)

#include "core/data/decimal.h"

#include <QDate>
#include <QString>

#include <vector>

// the FORMAPGTO columns the instalments use
struct PlanoParcelas {
    int parcelas = 0;            // PARCELAS
    QString intervalos;          // INTERVALOS: days after the base date, "30-60-90"
    QString tipo;                // TIPO: "P" moves weekend due dates to Monday
    bool fixarDiaSemana = false; // FIXAR_DIA_SEMANA "S"
    QString fixarDiaFixo;        // FIXAR_DIA_FIXO: its first two characters, 1 Sunday ... 7 Saturday
};

struct ParcelaGerada {
    int parcela = 0; // 1, 2, ...
    Decimal valor;
    QDate vencimento;
    int dias = 0; // days from the base date to the due date
};

// The numbers of INTERVALOS in order ("30-60" gives 30, 60); blanks and
// pieces that are not whole numbers are left out.
std::vector<int> IntervalosDoPlano(const QString &intervalos);

// Whether every piece of INTERVALOS is a whole number of days ("30-60-90";
// a last "-" is let be) and there is at least one: a list that fails this
// cannot date instalments.
bool IntervalosInteiros(const QString &intervalos);

// The weekday a plan fixes (1 Sunday ... 7 Saturday), 0 when it fixes none
// (FIXAR_DIA_SEMANA not "S", FIXAR_DIA_FIXO empty or not 1 to 7).
int DiaSemanaFixo(const PlanoParcelas &plano);

// The instalments of `valor` under the plan, from the base date:
//  - none when the plan has fewer than 1 instalment;
//  - each is valor / N rounded to 2 places half to even, the first takes the
//    difference so that they add up to valor rounded to 2 places
//    (100.00 in 3: 33.34, 33.33, 33.33; 0.05 in 3: 0.01, 0.02, 0.02);
//    when that would leave the first more than a cent below the others,
//    each is valor / N cut down to 2 places and the first takes the rest,
//    so none is below zero (0.03 in 5: 0.03, 0, 0, 0, 0);
//  - instalment k falls the k-th number of INTERVALOS days after the base
//    date, the last number repeating when the list runs out (no numbers: 0);
//  - a plan fixing a weekday moves each due date on to the next date of that
//    weekday (0 to 6 days, none when it already falls on it);
//  - a plan that fixes no weekday (DiaSemanaFixo 0) and is of TIPO "P"
//    moves a Saturday due date 2 days and a Sunday 1 day on, to the Monday.
// DIAS is the distance in days from the base date to the due date.
std::vector<ParcelaGerada> GerarParcelas(const Decimal &valor, const PlanoParcelas &plano, const QDate &base);
#pragma GCC visibility pop
