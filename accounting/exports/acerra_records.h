// The records of the sell-out files for the outside data collector: fields
// of fixed widths separated by "|".
#pragma once
#pragma GCC visibility push(default)

#include "core/utils/fixed_record.h"

namespace Acerra {

const RegistroFixo::Registro &Cabecalho();   // VMIP, VMIE, VMIS, VMIV | CNPJ | file date (28)
const RegistroFixo::Registro &PontoVenda();  // "VMIQ" (344)
const RegistroFixo::Registro &Venda();       // "VMIT" of a sale, no reference date (115)
const RegistroFixo::Registro &VendaDatada(); // "VMIT" of a cancellation or a return, with its date (123)
const RegistroFixo::Registro &Vendedor();    // "VMIX" (72)
const RegistroFixo::Registro &Rodape();      // VMIR, VMIG, VMIU, VMIZ (4)

} // namespace Acerra
#pragma GCC visibility pop
