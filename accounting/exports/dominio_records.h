// The records of the DOMINIO files: fixed widths, no separators.
#pragma once
#pragma GCC visibility push(default)

#include "core/utils/fixed_record.h"

namespace Dominio {

const RegistroFixo::Registro &Cabecalho();  // "01" (54), first line of each invoice file
const RegistroFixo::Registro &Cliente();    // "22" (390)
const RegistroFixo::Registro &Fornecedor(); // "11" (385)
const RegistroFixo::Registro &Grupo();      // product group, no type (57)
const RegistroFixo::Registro &Unidade();    // unit of measure, no type (134)
const RegistroFixo::Registro &Produto();    // "4" (791)

// the invoice files: a document per invoice and CFOP, its tax lines and its
// items; the outbound and the inbound layouts differ
const RegistroFixo::Registro &Saida02();    // "02" (874)
const RegistroFixo::Registro &Saida03();    // "03" (191)
const RegistroFixo::Registro &Saida04();    // "04" (814)
const RegistroFixo::Registro &Entrada02();  // "02" (839)
const RegistroFixo::Registro &Entrada03();  // "03" (223)
const RegistroFixo::Registro &Entrada04();  // "04" (1389)
const RegistroFixo::Registro &Trailer();    // the last line of both: 100 "9"

} // namespace Dominio
#pragma GCC visibility pop
