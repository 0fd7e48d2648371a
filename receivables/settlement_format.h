// the settlement forms' formats, shared with the payables
#pragma once

#include "cash/settlement_format.h"
