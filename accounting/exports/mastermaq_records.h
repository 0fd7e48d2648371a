// The records of the MASTERMAQ files: fixed widths, no separators.
#pragma once
#pragma GCC visibility push(default)

#include "core/utils/fixed_record.h"

namespace Mastermaq {

const RegistroFixo::Registro &RegistroPeriodo(); // periodo.txt (16)
const RegistroFixo::Registro &Cliente();    // cliente.txt (362)
const RegistroFixo::Registro &Produto();    // produto.txt (179)
const RegistroFixo::Registro &Saida();      // saida.txt (300)
const RegistroFixo::Registro &Inventario(); // inventario.txt (61)

} // namespace Mastermaq
#pragma GCC visibility pop
