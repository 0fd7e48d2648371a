// the settlement forms' formats, shared with the payables
#pragma once
#pragma GCC visibility push(default)

#include "titles/settlement_format.h"
#pragma GCC visibility pop
