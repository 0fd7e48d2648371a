// The records of the Sintegra file (Convênio ICMS 57/95): lines of 126
// characters, each a table of the fixed-width layer, and the rules that
// several records share for the counterpart's document, registration and
// state and for the model code.
#pragma once
#pragma GCC visibility push(default)

#include "core/data/decimal.h"
#include "core/utils/fixed_record.h"

#include <QString>

namespace Sintegra {

constexpr int kComprimento = 126;

const RegistroFixo::Registro &Registro10();
const RegistroFixo::Registro &Registro11();
const RegistroFixo::Registro &Registro50();
const RegistroFixo::Registro &Registro54();
const RegistroFixo::Registro &Registro60M();
const RegistroFixo::Registro &Registro60A();
const RegistroFixo::Registro &Registro61();
const RegistroFixo::Registro &Registro70();
const RegistroFixo::Registro &Registro75();
const RegistroFixo::Registro &Registro90();

// the record whose counterpart document is asked for
enum class Documento { Registro50, Registro54, Registro70 };

// The counterpart's CNPJ or CPF as its field holds it (14 characters):
// "J" the CNPJ, "F" the CPF, "P" the CPF (except in record 70), any other
// kind nothing; zeros left, but a CNPJ of record 70 is blank-filled on the
// right; fourteen zeros when there is no document (see DocumentoVazio).
QString CampoDocumento(Documento registro, const QString &pessoa, const QString &cnpj, const QString &cpf);
// whether the counterpart has no document for the record (the field is
// then fourteen zeros)
bool DocumentoVazio(Documento registro, const QString &pessoa, const QString &cnpj, const QString &cpf);

// The registration field of records 50 and 70: the digits of INSCRICAO, or
// "ISENTO" when there are none or when the counterpart is a natural person
// on an own invoice ("F", and "P" too on an outbound invoice) or in record 70.
enum class Inscricao { Saida50, Entrada50, Registro70 };
QString CampoInscricao(Inscricao regra, const QString &pessoa, const QString &inscricao);

// The state of the counterpart in 2 characters; "EX" for an inbound line
// whose CFOP begins with 3 (imports).
QString CampoUF(const QString &uf, bool entrada, int cfop);

// The two-digit model: the digits of the model code, zero-filled ("1-A" is
// 01, "55" is 55).
QString CampoModelo(const QString &modelo);

// A document number in the 6 digits of its field: a longer one (a power
// bill's, an NF-e's up to 9 digits) is written by its last 6 digits.
long long CampoNumero(long long numero);

// The phone with its area code: the register's code before a number typed
// without it (the trunk zero dropped), a number of 10 digits or more as it
// is.
QString CampoTelefone(const QString &ddd, const QString &fone);

// A rate with two implied decimals in 4 digits (7 % is 0700); CampoInvalido
// for a negative rate or one of 100 % or more.
QString CampoAliquota(const Decimal &aliquota);

} // namespace Sintegra
#pragma GCC visibility pop
