// The records of the CERPROSOFT file: fields separated by commas (literal
// fields of the tables), quoted values with their quotes inside the field.
#pragma once
#pragma GCC visibility push(default)

#include "core/utils/fixed_record.h"

namespace Cerprosoft {

const RegistroFixo::Registro &Cabecalho(); // "M"
const RegistroFixo::Registro &Cliente();   // "S", ending in a comma
const RegistroFixo::Registro &Nota();      // the invoice by rate, after its "S"
const RegistroFixo::Registro &Item();      // "IS"
const RegistroFixo::Registro &Produto();   // "PR"

} // namespace Cerprosoft
#pragma GCC visibility pop
