// Short forms of the record layer's fields for the tables of the bank files:
// a constant, blanks, text, digits, a date (ddmmyy), an amount with implied
// places, and a field a reader takes as it stands.
#pragma once

#include "core/utils/fixed_record.h"

namespace campos {

using RegistroFixo::Campo;
using RegistroFixo::Tipo;

inline Campo fixo(const char *nome, int pos, int largura, const char *valor)
{
    return {nome, pos, largura, Tipo::Alfa, 0, valor};
}
inline Campo brancos(const char *nome, int pos, int largura) { return {nome, pos, largura, Tipo::Alfa, 0, ""}; }
// text; `cortar` for names and addresses, which are cut to the width
inline Campo alfa(const char *nome, int pos, int largura, bool cortar = false)
{
    return {nome, pos, largura, Tipo::Alfa, 0, nullptr, cortar};
}
inline Campo num(const char *nome, int pos, int largura) { return {nome, pos, largura, Tipo::Numerico}; }
inline Campo data(const char *nome, int pos, int largura = 6) { return {nome, pos, largura, Tipo::Data}; }
inline Campo valor(const char *nome, int pos, int largura, int decimais = 2)
{
    return {nome, pos, largura, Tipo::Valor, decimais};
}
// read as it stands (nothing in it is refused)
inline Campo lido(const char *nome, int pos, int largura) { return {nome, pos, largura, Tipo::Alfa, 0, ""}; }

} // namespace campos
