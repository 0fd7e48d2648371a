// "MANUTENÇÃO DE IMPOSTOS" (TfrmCadImposto): the register of the taxes the
// working company assesses, one code per tax within the company (the next
// one is the highest + 1, taken again inside the saving transaction), on the
// tabs "Identificação" and "Recolhimento"; F7 searches the company's taxes,
// F8 prints "LISTAGEM DE IMPOSTOS". Enter in Código opens the tax typed.
#pragma once
#pragma GCC visibility push(default)

#include "core/forms/register_form.h"

class TfrmCadImposto : public CadastroBase
{
    Q_OBJECT
public:
    explicit TfrmCadImposto(QWidget *parent = nullptr);
    static DefinicaoCadastro definicao();

protected:
    void AbrirPesquisa() override;
};

void RegistrarCadastroImposto();
#pragma GCC visibility pop
