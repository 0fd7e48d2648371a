// The search of the federal referential chart PLANO_CONTAS_RFB (shared by
// every company): on opening every referential account by its code; F5 those
// whose name begins with the typed text, still by code; typing moves the grid
// to the first name that begins with the text. Answers the referential
// account's CODIGO in RetornoPesquisa (empty on Esc).
#pragma once
#pragma GCC visibility push(default)

#include "core/forms/search_form.h"

class TPESQUISA_PLANO_CONTAS_RFB : public PesquisaBase
{
    Q_OBJECT
public:
    explicit TPESQUISA_PLANO_CONTAS_RFB(Connection *conexao = nullptr, QWidget *parent = nullptr);
    static DefinicaoPesquisa definicao();
};
#pragma GCC visibility pop
