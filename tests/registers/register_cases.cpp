/*
 * Gathers the areas' rows in a function-local static, built on first use, so files may add theirs
 * in any order.
 */
#include "register_cases.h"

namespace {
std::vector<CasoCadastro> &tabela()
{
    static std::vector<CasoCadastro> t;
    return t;
}
} // namespace

bool AcrescentarCasos(std::vector<CasoCadastro> casos)
{
    for (CasoCadastro &c : casos)
        tabela().push_back(std::move(c));
    return true;
}

const std::vector<CasoCadastro> &casosCadastro()
{
    return tabela();
}
