// Brazilian identifiers: states (UF) with their names and IBGE codes, the
// CNPJ check digit for bank layouts and the EAN-13 check of a bar code.
// The CPF and CNPJ checks themselves are CHKCpf and CHKCgc (core/korvat).
#pragma once
#pragma GCC visibility push(default)

#include <QString>

// True for exactly the codes a state field may hold: the 26 states, "DF" and
// "FN", in any case ("sp" passes); true also for an empty text. "EX" (abroad)
// and every other text, parts of codes included ("S", "P-"), are refused.
bool ValidarUF(const QString &uf);

// The state's name for its exact upper-case code ("SP" -> "SAO PAULO",
// "EX" -> "EXTERIOR"); "INVALIDO" for any other text.
QString NomeEstado(const QString &uf);
// The state's two-digit IBGE code for its exact upper-case code ("SP" ->
// "35"); "00" for "EX" and for any other text.
QString CodigoUF(const QString &uf);

// The last digit of a valid CNPJ (punctuation allowed; numeric, or
// alphanumeric since July 2026) as a one-character text, so a valid CNPJ
// ending in 0 gives "0". An invalid CNPJ (wrong check digits, wrong length,
// characters a CNPJ cannot hold) gives an empty text.
QString DigitoCNPJ(const QString &cnpj);

// A vehicle plate in the form it is stored, letters in capitals: the former
// national plate "ABC-1234" (typed with or without its hyphen: "ABC1234"
// gives "ABC-1234", the form the plates held before the Mercosul ones), or
// the Mercosul plate "ABC1D23" as it is written, without a hyphen. Empty for
// any other text.
QString PlacaArmazenada(const QString &placa);

// The EAN-13 check of a product bar code, trimmed: a code of another length
// passes; a 13-character code passes when its last character is the check
// digit of the first twelve (weights 1, 3, 1, 3, ... from the left). A
// non-digit among the first twelve throws ErroConversao.
bool ValidarEAN13(const QString &codigo);
#pragma GCC visibility pop
