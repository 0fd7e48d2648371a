// The state search "PESQUISA ESTADO" (TPESQUISA_ESTADO) over the official
// state table: every state in name order, the typed text only locates
// (F5 reloads them all); the pick answers the two-letter code.
#pragma once
#pragma GCC visibility push(default)

#include "core/forms/search_form.h"

class TPESQUISA_ESTADO : public PesquisaBase
{
    Q_OBJECT
public:
    explicit TPESQUISA_ESTADO(QWidget *parent = nullptr);
    static DefinicaoPesquisa definicao();

protected:
    bool FormKeyDown(QKeyEvent *e) override;
};
#pragma GCC visibility pop
