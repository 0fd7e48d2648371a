// The failure of a text-to-number or time conversion: the data layer's
// conversion error, which the application-wide error handler reports as an
// invalid entry.
#pragma once

#include "core/data/dberror.h"

using ErroConversao = ConvertError;
