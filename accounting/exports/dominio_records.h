// The records of the DOMINIO files: fixed widths, no separators.
#pragma once

#include "core/utils/fixed_record.h"

namespace Dominio {

const RegistroFixo::Registro &Cabecalho();  // "01" (54), first line of each invoice file
const RegistroFixo::Registro &Cliente();    // "22" (390)
const RegistroFixo::Registro &Fornecedor(); // "11" (385)
const RegistroFixo::Registro &Grupo();      // product group, no type (57)
const RegistroFixo::Registro &Unidade();    // unit of measure, no type (134)
const RegistroFixo::Registro &Produto();    // "4" (791)

} // namespace Dominio
