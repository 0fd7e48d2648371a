// Standard histories (reusable narrative texts of postings) of the working
// company: the register "MANUTENÇÃO HISTÓRIO PADRÃO" (TCADHistoricoPadrao)
// and its search "Histórico" (TPESQUISA_HISTORICO).
#pragma once
#pragma GCC visibility push(default)

#include "registers_base.h"

class TPESQUISA_HISTORICO : public PesquisaBase
{
    Q_OBJECT
public:
    explicit TPESQUISA_HISTORICO(QWidget *parent = nullptr);
    static DefinicaoPesquisa definicao();
};

class TCADHistoricoPadrao : public CadastroContabil
{
    Q_OBJECT
public:
    explicit TCADHistoricoPadrao(QWidget *parent = nullptr);
    static DefinicaoCadastro definicao();
};
#pragma GCC visibility pop
