// TDMCTe: the CT-e data module, made at start-up on the main data module's
// connection and living for the whole run, shared by the CT-e forms:
//  - CTe: one CT-e (CTE) by company and internal number, with the weekdays
//    of its dates, the names of its fiscal transaction (and the transaction's
//    two accounts), of its four parties, of its cities, payment form,
//    species, product and of the document model 46;
//  - DOCUMENTO: its transported documents (CTE_DOCUMENTO) in sequence order;
//  - CLIENTE: the customer look-up the party names and cities are read by
//    (its row left on the last party looked up).
// Every refusal of the database on either dataset is told with its text.
#pragma once
#pragma GCC visibility push(default)

#include "core/data/clientdataset.h"
#include "core/data/query.h"

class TDMCTe
{
public:
    TDMCTe();
    TDMCTe(const TDMCTe &) = delete;
    TDMCTe &operator=(const TDMCTe &) = delete;

    ::Query SQL_CTE;
    DataSetProvider DSP_CTE;
    ClientDataSet CTe;
    ::Query SQL_DOCUMENTO;
    DataSetProvider DSP_DOCUMENTO;
    ClientDataSet DOCUMENTO;
    // CLIENTE, RAZAO, CIDADE, ENDERECO, BAIRRO, NUMERO, CEP, CNPJ, INSCRICAO, DDD, FONE
    ::Query CLIENTE;

    // the city of a customer (0 when none), through CLIENTE
    int CidadeDoCliente(int cliente);

    static void CTeCalcFields(ClientDataSet &ds);
};

extern TDMCTe *DMCTe;

// The program makes DMCTe at start-up (creation order "TDMCTe"); CriarDMCTe
// makes one on the main data module when there is none (tests);
// LiberarDMCTe frees that one.
void CriarDMCTe();
void LiberarDMCTe();
#pragma GCC visibility pop
