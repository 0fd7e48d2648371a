// Code 128, subset C (pairs of digits): the bar code of the NF-e access key
// on the DANFE and of other numeric keys. The symbol is given as the widths
// of its elements, in modules, bars and spaces alternating from a bar: start
// C, one symbol per pair of digits, the check symbol (modulus 103) and the
// stop with its final bar. The quiet zones on either side are the drawer's.
#pragma once
#pragma GCC visibility push(default)

#include <QString>

#include <vector>

// Throws ErroConversao for a text that is not an even count of digits.
std::vector<int> Code128C(const QString &digitos);

// the modules the symbol takes (its widths summed)
int ModulosCode128(const std::vector<int> &larguras);
#pragma GCC visibility pop
