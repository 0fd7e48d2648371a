// TDMMaquina: the fiscal printers' data module, made at start-up on the
// main data module's connection and living for the whole run. Four chains,
// each holding one current row set:
//  - CUPOM: a daily reduction (MAQUINA) by company and entry number, with
//    the printer's name, the weekday, the model's name and the net sale
//    (gross sale less services, discounts and cancellations);
//  - ESCRITA: the fiscal rows of a reduction (MAQUINA_ESCRITURA), with the
//    rate's description and its three flags and the CFOP's description;
//  - ECF: a printer (ECF) with the names of its model, fiscal transaction,
//    customer and the two accounts of its posting;
//  - ALIQUOTA: the rate map of a reduction machine (MAQUINA_ALIQUOTA).
// Every refusal of the database on the first three is told with its text.
#pragma once
#pragma GCC visibility push(default)

#include "core/data/clientdataset.h"
#include "core/data/query.h"

class TDMMaquina
{
public:
    TDMMaquina();
    TDMMaquina(const TDMMaquina &) = delete;
    TDMMaquina &operator=(const TDMMaquina &) = delete;

    ::Query SQL_CUPOM;
    DataSetProvider DSP_CUPOM;
    ClientDataSet CUPOM;
    ::Query SQL_ESCRITA;
    DataSetProvider DSP_ESCRITA;
    ClientDataSet ESCRITA;
    ::Query SQL_ECF;
    DataSetProvider DSP_ECF;
    ClientDataSet ECF;
    ::Query SQL_ALIQUOTA;
    DataSetProvider DSP_ALIQUOTA;
    ClientDataSet ALIQUOTA;

    static void CUPOMCalcFields(ClientDataSet &ds);
    static void ESCRITACalcFields(ClientDataSet &ds);
    static void ECFCalcFields(ClientDataSet &ds);
    static void ALIQUOTACalcFields(ClientDataSet &) {}
};

extern TDMMaquina *DMMaquina;

// The program makes DMMaquina at start-up (creation order "TDMMaquina").
// CriarDMMaquina makes one on the main data module when there is none (a
// form opened without the start-up, tests); LiberarDMMaquina frees that one.
void CriarDMMaquina();
void LiberarDMMaquina();
#pragma GCC visibility pop
