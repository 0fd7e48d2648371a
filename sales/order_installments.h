// The instalments of a sale come from the payment plan's one routine, which
// the receivable title uses too.
#pragma once

#include "cash/payables/payment_plan_installments.h"
