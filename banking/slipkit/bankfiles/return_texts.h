// The description texts of the occurrence and rejection codes that the
// kit's banks send in their return files. Each text starts with its
// code; a code a bank does not list has no text.
#pragma once
#pragma GCC visibility push(default)

#include <span>

struct TextoCodigo {
    int codigo;
    const char *texto; // UTF-8
};

// by bank number (745, 291, 320, 353, 394, 409, 422, 756, 237, 104); empty for a bank
// without such a table
std::span<const TextoCodigo> TabelaOcorrencias400(int banco);
std::span<const TextoCodigo> TabelaRejeicoes400(int banco);
// the rejection texts of the CNAB 240 returns (104)
std::span<const TextoCodigo> TabelaRejeicoes240(int banco);
#pragma GCC visibility pop
