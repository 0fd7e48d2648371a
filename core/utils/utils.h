// Every utility routine of the core in one include.
#pragma once
#pragma GCC visibility push(default)

#include "core/korvat/korvat.h"
#include "core/utils/account_codes.h"
#include "core/utils/conversion_error.h"
#include "core/utils/date_routines.h"
#include "core/utils/identifiers.h"
#include "core/utils/masks.h"
#include "core/utils/nfe_key.h"
#include "core/utils/number_routines.h"
#include "core/utils/system_routines.h"
#include "core/utils/text_routines.h"
#if __has_include("core/utils/state_registration.h")
#include "core/utils/state_registration.h"
#endif
#pragma GCC visibility pop
