// The instalments of a sale come from the payment plan's one routine, which
// the receivable title uses too.
#pragma once

#include "titles/payment_plan_installments.h"
