// The record tables of the CNAB 240 collection files, one set for the
// program's own files (banking/files) and the slip kit's: file header,
// batch header, segments P, Q and R, batch trailer and file trailer of the
// remittance, segments T and U of the return. A
// constant of a table is what the program's own remittance writes; the
// kit's banks set their own values over it, as they stand
// (Linha::setComoEsta: blanks where the program writes zeros, the slip's
// own number where it writes the bill's).
#pragma once

#include "core/utils/fixed_record.h"

namespace cnab240 {

const RegistroFixo::Registro &Header();
const RegistroFixo::Registro &HeaderLote();
const RegistroFixo::Registro &SegmentoP();
const RegistroFixo::Registro &SegmentoQ();
const RegistroFixo::Registro &SegmentoR();
const RegistroFixo::Registro &TrailerLote();
const RegistroFixo::Registro &Trailer();

// The collection return's detail segments, read by the program's general
// reader and the kit's Caixa reader: T (the title) and U (what was paid).
// Fields are read as they stand, amounts with two implied places and the
// dates ddmmyyyy of segment U (blanks or zeros: no date).
const RegistroFixo::Registro &SegmentoT();
const RegistroFixo::Registro &SegmentoU();

} // namespace cnab240
