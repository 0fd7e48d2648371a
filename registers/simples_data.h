// TDMSimples: the Simples Nacional table, one activity (annex) at a time:
// "SELECT * FROM SIMPLES_TABELA WHERE ATIVIDADE = :ATIVIDADE" through its
// provider into TABELA, written by the band key (ATIVIDADE, CODIGO); a
// refusal of the database is told with its own text. One instance, made at
// start-up on the main data module's connection, lives for the whole run.
#pragma once
#pragma GCC visibility push(default)

#include "core/data/clientdataset.h"
#include "core/data/query.h"

class TDMSimples
{
public:
    TDMSimples();
    TDMSimples(const TDMSimples &) = delete;
    TDMSimples &operator=(const TDMSimples &) = delete;

    ::Query SQL_TABELA;
    DataSetProvider DSP_TABELA;
    ClientDataSet TABELA;
};

extern TDMSimples *DMSimples;

// The program makes DMSimples at start-up (creation order "TDMSimples").
// CriarDMSimples makes one on the main data module when there is none (a
// form opened without the start-up, tests); LiberarDMSimples frees that one.
void CriarDMSimples();
void LiberarDMSimples();
#pragma GCC visibility pop
