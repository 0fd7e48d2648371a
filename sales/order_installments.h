// The instalments of a sale come from the payment plan's one routine, which
// the receivable title uses too.
#pragma once
#pragma GCC visibility push(default)

#include "titles/payment_plan_installments.h"
#pragma GCC visibility pop
