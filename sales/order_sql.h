// The statement helpers of the order routines: those of every routine that
// binds its values by name (core/data/named_statement.h).
#pragma once

#include "core/data/named_statement.h"

namespace pedido_sql
{
using namespace sql_nomeado;
} // namespace pedido_sql
