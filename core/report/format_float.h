// Numbers formatted by a mask, by the float-format rules the reports were
// written for. Qt Core only.
//
//   0   a digit, a zero where the value has none
//   #   a digit where the value has one
//   .   the decimal point (the first one; printed as the decimal separator)
//   ,   anywhere before the decimal point: thousands separators every three
//       integer digits
//   "x" 'x'  literal text; any other character is copied as it stands
//   ;   separates sections: positive;negative;zero. With one section a
//       negative value gets a leading "-"; an empty or missing section takes
//       the first one.
//
// The value is rounded half away from zero to the places the mask shows; a
// double is first taken to its 15 significant digits, so 2.675 rounds to
// 2,68. Integer digits beyond the mask's placeholders are all printed. A
// value that rounds to zero prints without a sign.
//
//   E+ E- e+ e-  scientific notation: the mantissa has as many significant
//       digits as the placeholders before the "E" and as many integer digits
//       as the placeholders before the point; up to four '0's after the sign
//       give the exponent's least number of digits. "E+" writes the sign of
//       every exponent, "E-" only a minus. "0.00E+00": 1234.5 -> "1,23E+03",
//       0.000123 -> "1,23E-04". No thousands separators in the mantissa;
//       text after the exponent is copied. An "E" followed by anything else
//       is a literal.
#pragma once
#pragma GCC visibility push(default)

#include "core/data/decimal.h"

#include <QChar>
#include <QString>

QString FormatFloat(const QString &mascara, double valor, QChar milhar = QLatin1Char('.'),
                    QChar decimal = QLatin1Char(','));
QString FormatFloat(const QString &mascara, const Decimal &valor, QChar milhar = QLatin1Char('.'),
                    QChar decimal = QLatin1Char(','));

// the width a mask gives its field: its length up to the first ';'
int LarguraMascara(const QString &mascara);

// the formatted value right-aligned in the mask's width (left-filled with
// blanks); a longer text comes back whole
QString FormatarNaMascara(const QString &mascara, double valor);
QString FormatarNaMascara(const QString &mascara, const Decimal &valor);
#pragma GCC visibility pop
