// What the cheque forms share: the cheque data module they stand on and the
// declaration of a field of theirs.
#pragma once
#pragma GCC visibility push(default)

#include "core/forms/register_form.h"
#include "core/kernel/area_data_modules.h"

#include <stdexcept>

// the cheque data module of the running program (made at start-up)
inline TDMCheque &ModuloCheque()
{
    if (!DMCheque)
        throw std::logic_error("o módulo de cheques não foi criado");
    return *DMCheque;
}

// a field of a cheque form, with no tab
inline CampoCadastro CampoCheque(const char *controle, const char *coluna, const char *rotulo, int largura = 0)
{
    return CampoNaAba(QString::fromLatin1(controle), QString::fromLatin1(coluna), QString::fromUtf8(rotulo), largura, {});
}
#pragma GCC visibility pop
