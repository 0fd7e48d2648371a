// The records of the ASTERSOFT files: fixed widths, no separators.
#pragma once
#pragma GCC visibility push(default)

#include "core/utils/fixed_record.h"

namespace Astersoft {

const RegistroFixo::Registro &Pessoa();     // cliente.txt and fornecedor.txt (132)
const RegistroFixo::Registro &Nota();       // nf_saida.txt and nf_entrada.txt (210)
const RegistroFixo::Registro &Item();       // saida_item.txt (183)
const RegistroFixo::Registro &Inventario(); // inventario.txt (89)

} // namespace Astersoft
#pragma GCC visibility pop
