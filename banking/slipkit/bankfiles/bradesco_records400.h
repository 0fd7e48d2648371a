// The record tables of Bradesco's CNAB 400 files, one set for the program's
// own remittance and return (banking/files) and the slip kit's: the fields
// a writer sets are its own values; a constant of a table is what the
// program's own remittance writes and a writer that differs sets its value.
#pragma once

#include "core/utils/fixed_record.h"

namespace TBradesco {

const RegistroFixo::Registro &CNAB400_REMESSA_HEADER();
// the type 1 detail; "numero_documento" is text (the kit writes the slip's
// own number there), the program's remittance fills it with the bill's zeros
const RegistroFixo::Registro &CNAB400_REMESSA_T01();
const RegistroFixo::Registro &CNAB400_REMESSA_T02();
const RegistroFixo::Registro &CNAB400_REMESSA_TRAILER();
const RegistroFixo::Registro &CNAB400_RETORNO_HEADER();
const RegistroFixo::Registro &CNAB400_RETORNO_T01();

} // namespace TBradesco
