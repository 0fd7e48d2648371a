// Cardinal numbers in Brazilian Portuguese words, shared by the amount and
// the date routines of this library. Not part of its public interface.
#pragma once
#pragma GCC visibility push(default)

#include <QString>

namespace korvat_detail {

// 0..999 in upper-case words ("CENTO E VINTE E TRÊS"); empty for 0.
QString centenaPorExtenso(int n);

// How the groups of a number are joined: amounts on cheques write "UM MIL"
// and a comma between groups ("UM MIL, DUZENTOS E TRINTA E QUATRO"); years
// read "MIL NOVECENTOS E NOVENTA E NOVE".
struct EstiloNumero
{
    bool umMil = true;
    QString separadorGrupos = QStringLiteral(", ");
};

// any non-negative integer in upper-case words with the groups MIL, MILHÃO,
// BILHÃO, ...; "ZERO" for 0. The last group is joined with "E" when it is
// below a hundred or a whole hundred ("MIL E UM", "DOIS MILHÕES E QUINHENTOS
// MIL"). wholeMillions tells whether the number is a non-zero multiple of a
// million (an amount then reads "... DE REAIS").
QString inteiroPorExtenso(unsigned __int128 n, const EstiloNumero &estilo = {},
                          bool *wholeMillions = nullptr);

} // namespace korvat_detail
#pragma GCC visibility pop
