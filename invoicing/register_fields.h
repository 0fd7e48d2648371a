// A piece the invoicing registers declare their fields with.
#pragma once
#pragma GCC visibility push(default)

#include "core/forms/register_form.h"

namespace faturamento {

// a field of a register: its control, column, label and width in pixels
inline CampoCadastro Campo(const char *controle, const char *coluna, const char *rotulo, int largura)
{
    CampoCadastro c;
    c.controle = QString::fromLatin1(controle);
    c.campo = QString::fromLatin1(coluna);
    c.rotulo = QString::fromUtf8(rotulo);
    c.largura = largura;
    return c;
}

} // namespace faturamento
#pragma GCC visibility pop
