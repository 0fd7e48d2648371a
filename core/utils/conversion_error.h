// The failure of a text-to-number or time conversion: the data layer's
// conversion error, which the application-wide error handler reports as an
// invalid entry.
#pragma once
#pragma GCC visibility push(default)

#include "core/data/dberror.h"

using ErroConversao = ConvertError;
#pragma GCC visibility pop
