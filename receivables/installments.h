// The instalments of a receivable title: amounts and due dates from the
// payment plan through the plan's one instalment routine (the remainder on
// the first instalment, as every writer of instalments puts it), due dates
// on plain calendar days from the issue date; and the situation an
// instalment shows.
#pragma once
#pragma GCC visibility push(default)

#include "settlement_rules.h" // the situation an instalment shows
#include "titles/payment_plan_installments.h"

// the instalments of a title of `total` under a plan of `parcelas` and the
// day list `intervalos`, from the issue date
std::vector<ParcelaGerada> ParcelasDoTitulo(const Decimal &total, int parcelas, const QString &intervalos,
                                            const QDate &emissao);
#pragma GCC visibility pop
