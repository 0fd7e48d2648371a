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

#include <QDate>
#include <QTime>

namespace cnab240 {

const RegistroFixo::Registro &Header();
const RegistroFixo::Registro &HeaderLote();
const RegistroFixo::Registro &SegmentoP();
const RegistroFixo::Registro &SegmentoQ();
const RegistroFixo::Registro &SegmentoR();
const RegistroFixo::Registro &TrailerLote();
const RegistroFixo::Registro &Trailer();

// Caixa's collection arrangement (SIGCB) over a file header (`arquivo`) or
// a batch header: bank 104; the beneficiary's code (`beneficiario`, its 6
// digits) followed by 6 zeros where the layout has the account, the
// account's digit and the agency-and-account digit "0"; the file header's
// agreement (33-52, reserved to the bank) zeros, the bank's name, the time
// of generation (zeros when `hora` is not valid) and layout 050; the batch
// header's agreement the code followed by 14 zeros, "00" at 12-13, layout
// 030 and the recording and credit dates; the reserved tails blank. The
// rest (agency, company, sequence) is the writer's.
void CabecalhoSIGCB(RegistroFixo::Linha &h, bool arquivo, const QString &beneficiario, const QDate &geracao,
                    const QTime &hora);

// The collection return's detail segments, read by the program's general
// reader and the kit's Caixa reader: T (the title) and U (what was paid).
// Fields are read as they stand, amounts with two implied places and the
// dates ddmmyyyy of segment U (blanks or zeros: no date).
const RegistroFixo::Registro &SegmentoT();
const RegistroFixo::Registro &SegmentoU();

} // namespace cnab240
