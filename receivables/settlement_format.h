// the settlement forms' formats, shared with the payables
#pragma once

#include "titles/settlement_format.h"
