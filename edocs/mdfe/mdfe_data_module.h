// TDMMDFe: the manifests' data module, made at start-up on the main data
// module's connection and living for the whole run: the look-ups of the
// manifest form and of its transmission, each holding one current row.
//  - VEICULO: a vehicle of the company (EMPRESA, CODIGO);
//  - MOTORISTA: a driver of the company (EMPRESA, CODIGO);
//  - CTE: a CT-e of the company by its number (its key and total).
// A code without a row leaves the look-up empty (empty names).
#pragma once
#pragma GCC visibility push(default)

#include "core/data/clientdataset.h"
#include "core/data/query.h"

#include <QString>

class TDMMDFe
{
public:
    TDMMDFe();
    TDMMDFe(const TDMMDFe &) = delete;
    TDMMDFe &operator=(const TDMMDFe &) = delete;

    ::Query SQL_VEICULO;
    DataSetProvider DSP_VEICULO;
    ClientDataSet VEICULO;
    ::Query SQL_MOTORISTA;
    DataSetProvider DSP_MOTORISTA;
    ClientDataSet MOTORISTA;
    ::Query SQL_CTE;
    DataSetProvider DSP_CTE;
    ClientDataSet CTE;

    // the look-ups opened for the working company and a code; true when found
    bool AbrirVeiculo(int codigo);
    bool AbrirMotorista(int codigo);
    bool AbrirCTe(int numero);
};

extern TDMMDFe *DMMDFe;

// The program makes DMMDFe at start-up (creation order "TDMMDFe").
// CriarDMMDFe makes one on the main data module when there is none (a form
// opened without the start-up, tests); LiberarDMMDFe frees that one.
void CriarDMMDFe();
void LiberarDMMDFe();
#pragma GCC visibility pop
