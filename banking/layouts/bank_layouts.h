// The banks' file layouts as data: one JSON description per bank (or family
// of banks), layout and file kind under banking/layouts/, compiled in as the
// resources ":/leiautes/...". A description lists its records, each a list
// of named fields with their first and last positions, kind and constant; a
// description with "base" starts from another's records and names only what
// differs (a field replaces the base fields it overlaps, "omitir" drops a
// record, a record of a new name is added). Every record is built once into
// a RegistroFixo::Registro, which checks the coverage of the line, and kept
// for the program's life: readers and writers look fields up by name.
#pragma once
#pragma GCC visibility push(default)

#include "core/utils/fixed_record.h"

#include <QString>
#include <QStringList>

namespace LeiauteBancario {

// The record `registro` of the description `arquivo` ("cnab240/caixa_remessa.json"),
// built once (inheritance applied) and kept for the program's life; names
// used by RegistroFixo::Campo are kept alive by the loader.
// Throws std::logic_error naming file, record and field for a malformed
// description, an unknown file or record.
const RegistroFixo::Registro &Registro(const QString &arquivo, const QString &registro);
// the line length of every record of the description
int Comprimento(const QString &arquivo);
// every description in the resources, for the tests
QStringList Arquivos();
// the names of the description's records in file order (inheritance applied)
QStringList Registros(const QString &arquivo);
// the "cnab_yaml" key: the description's counterpart in @banco-br/cnab_yaml, empty when none
QString CnabYaml(const QString &arquivo);
// the record's "nota" (where the program follows the bank's manual over the
// package), empty when none
QString Nota(const QString &arquivo, const QString &registro);

// Reads a description from `texto` as if it were the resource `arquivo`
// (its "base" still taken from the resources or from other texts given
// before): for the tests of malformed descriptions. Throws as Registro().
void Carregar(const QString &arquivo, const QByteArray &texto);

// The characters of the field `campo` of `registro` in `linha` as they
// stand, fewer when the line ends first (a reader that looks at one field
// of a line before knowing its record: the record type, the segment).
// std::logic_error for a field the record does not have.
QString Trecho(const RegistroFixo::Registro &registro, const char *campo, const QString &linha);

// For a reader that refuses a line breaking its layout: the first field
// of `linha` with a written constant (a "fixo" other than blanks or zeros,
// such as a record type or a segment letter) that does not hold it, or null.
const RegistroFixo::Campo *CampoForaDoFixo(const RegistroFixo::Registro &registro, const QString &linha);

} // namespace LeiauteBancario
#pragma GCC visibility pop
