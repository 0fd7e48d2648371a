// Text routines: digit filters, comma/dot conversions, accents, proper names
// and the centring of a text on a printed line.
#pragma once
#pragma GCC visibility push(default)

#include <QString>

#include <type_traits>

// Only the digits 0-9 of s, in order; empty for an empty text.
QString SomenteNumeros(const QString &s);
// The digits and blanks of s, in order, nothing trimmed.
QString SomenteNumerosEspacos(const QString &s);
// The digits and "/" of s, in order.
QString SomenteNumerosBarra(const QString &s);
// The digits of s read as an integer; 0 when there are none. A number too
// large for a 32-bit integer throws ErroConversao.
int SomenteNumerosInteiro(const QString &s);

// s without the characters of code 32 or less at either end (the trim every
// routine here means; unlike QString::trimmed it leaves U+00A0 alone).
QString Aparar(const QString &s);

// The trimmed text with every "," turned into "." (decimal numbers for XML
// and export files): " 1.234,56 " -> "1.234.56".
QString TrocarVirgulaPorPonto(const QString &s);

// Keeps the letters a-z and A-Z, the digits and the blank, then trims; every
// other character, accented letters included, is dropped.
QString RemoverCaracteresEspeciais(const QString &s);
// Each accented letter replaced by its plain letter ("São João" -> "Sao
// Joao", "ç" -> "c"), every other character kept; the result is trimmed.
QString RemoverAcentos(const QString &s);

// Trimmed, lower-cased, then the first character and every character after
// a blank upper-cased; accented letters too, so "TRANSPORTE PRÓPRIO" ->
// "Transporte Próprio" and "ÉRICA" -> "Érica".
QString NomeProprio(const QString &s);

// The column (from 1) at which the trimmed text stands centred on a line of
// the given width: (width - length) / 2 - 1, a half going to the even
// neighbour; 1 when the text fills the line or it would fall left of column 1.
int ColunaCentralizada(const QString &s, int largura);

// valorSeVerdadeiro when condicao holds, else valorSeFalso (both are
// evaluated, as with any function call).
template <typename T>
T IIf(bool condicao, const T &valorSeVerdadeiro, const std::type_identity_t<T> &valorSeFalso)
{
    return condicao ? valorSeVerdadeiro : valorSeFalso;
}
#pragma GCC visibility pop
