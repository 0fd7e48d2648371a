// The records of the BTS franchise file: fixed widths, no separators.
#pragma once
#pragma GCC visibility push(default)

#include "core/utils/fixed_record.h"

namespace Bts {

const RegistroFixo::Registro &Ordem();   // "REG01" (1211), a service order
const RegistroFixo::Registro &Produto(); // "REG02" (2430), a product of an order
const RegistroFixo::Registro &Servico(); // "REG03" (322), a service of an order

} // namespace Bts
#pragma GCC visibility pop
