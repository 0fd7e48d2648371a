// TDMProducao: the data module of the production batches, made at start-up
// on the main data module's connection and shared by both batch forms for
// the whole run:
//  - PRODUCAO, one batch of the working company, with its weekday and the
//    name of its situation;
//  - ITEM, the batch's rows (of the same company), each with its product's
//    description, unit and stock from CONSULTA_PRODUTO.
#pragma once
#pragma GCC visibility push(default)

#include "core/data/clientdataset.h"
#include "core/data/query.h"

class TDMProducao
{
public:
    TDMProducao();
    TDMProducao(const TDMProducao &) = delete;
    TDMProducao &operator=(const TDMProducao &) = delete;

    ::Query SQL_PRODUCAO;
    DataSetProvider DSP_PRODUCAO;
    ClientDataSet PRODUCAO;
    ::Query SQL_ITEM;
    DataSetProvider DSP_ITEM;
    ClientDataSet ITEM;
    // a product's description, unit and stock (:EMPRESA, :PRODUTO)
    ::Query CONSULTA_PRODUTO;

    static void PRODUCAOCalcFields(ClientDataSet &ds);
    static void ITEMCalcFields(ClientDataSet &ds);

    // the company's batch and its rows (0: both empty); true when found
    bool AbrirLote(int empresa, int producao);
};

extern TDMProducao *DMProducao;

// The program makes DMProducao at start-up (creation order "TDMProducao");
// CriarDMProducao makes one on the main data module when there is none
// (tests); LiberarDMProducao frees that one.
void CriarDMProducao();
void LiberarDMProducao();
#pragma GCC visibility pop
