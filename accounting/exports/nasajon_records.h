// The records of the NASAJON files: fixed widths, no separators.
#pragma once
#pragma GCC visibility push(default)

#include "core/utils/fixed_record.h"

namespace Nasajon {

const RegistroFixo::Registro &Cabecalho(); // "A0" (32)
const RegistroFixo::Registro &Empresa();   // "A1" (201)
const RegistroFixo::Registro &Nota();      // "B1" (408)
const RegistroFixo::Registro &Item();      // "B2" (467)

} // namespace Nasajon
#pragma GCC visibility pop
