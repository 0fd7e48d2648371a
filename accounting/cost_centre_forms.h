// Cost centres of the working company: the register "MANUTENÇÃO CENTRO DE
// CUSTO" (TCADCENTRO_CUSTO) and its search "CENTRO DE CUSTO"
// (TPESQUISA_CENTRO_CUSTO).
#pragma once

#include "registers_base.h"

class TPESQUISA_CENTRO_CUSTO : public PesquisaBase
{
    Q_OBJECT
public:
    explicit TPESQUISA_CENTRO_CUSTO(QWidget *parent = nullptr);
    static DefinicaoPesquisa definicao();
};

class TCADCENTRO_CUSTO : public CadastroContabil
{
    Q_OBJECT
public:
    explicit TCADCENTRO_CUSTO(QWidget *parent = nullptr);
    static DefinicaoCadastro definicao();
    static ExtrasCadastro extras();
};
