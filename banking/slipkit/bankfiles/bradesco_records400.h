// The records of Bradesco's CNAB 400 files, of the descriptions
// bradesco/cnab400_remessa.json and bradesco/cnab400_retorno.json: one set
// for the program's own remittance and return (banking/files) and the slip
// kit's. A constant of a record is what the program's own remittance
// writes; the kit sets its own values over it, as they stand
// (Linha::setComoEsta).
#pragma once
#pragma GCC visibility push(default)

#include "core/utils/fixed_record.h"

namespace TBradesco {

const RegistroFixo::Registro &CNAB400_REMESSA_HEADER();
const RegistroFixo::Registro &CNAB400_REMESSA_T01();
const RegistroFixo::Registro &CNAB400_REMESSA_T02();
const RegistroFixo::Registro &CNAB400_REMESSA_TRAILER();
const RegistroFixo::Registro &CNAB400_RETORNO_HEADER();
const RegistroFixo::Registro &CNAB400_RETORNO_T01();

} // namespace TBradesco
#pragma GCC visibility pop
