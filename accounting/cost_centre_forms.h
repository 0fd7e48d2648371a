// Cost centres of the working company: the register "MANUTENÇÃO CENTRO DE
// CUSTO" (TCADCENTRO_CUSTO) and its search "CENTRO DE CUSTO"
// (TPESQUISA_CENTRO_CUSTO). Unlike the other registers, its Consult action
// stays enabled in every state.
#pragma once
#pragma GCC visibility push(default)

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

    // the search stays at hand while a record is typed: a pick opens that
    // record in place of the one being typed
    void Manutencao(ClientDataSet &dados, int tag) override;

private:
    void consultaHabilitada();
};
#pragma GCC visibility pop
