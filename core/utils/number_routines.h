// Reading numbers written with the Brazilian decimal comma.
#pragma once
#pragma GCC visibility push(default)

#include "core/data/decimal.h"

#include <QString>

// The trimmed text with every "." read as the decimal comma: "12.5" and
// "12,5" are twelve and a half. An optional sign, digits and at most one
// separator; anything else (an empty text, "1.234,56", letters) throws
// ErroConversao. The value is exact: amounts never pass through binary
// floating point.
Decimal TextoParaValor(const QString &s);

// A fixed-point field whose last n characters are the decimals: "000150"
// with 2 decimals is 1,50; "150" with 0 decimals is 150; "5" with 2 decimals
// is 0,05. Read as
// TextoParaValor reads it; a bad field throws ErroConversao.
Decimal ValorComDecimais(const QString &s, int decimais);

// A number as the database layer writes it as text, whatever the machine's
// locale: the decimal comma, no thousands points and no trailing zeros
// after the comma (1234,50 -> "1234,5"; 2,000 -> "2"; -0,75 -> "-0,75").
QString TextoNumero(const Decimal &v);
#pragma GCC visibility pop
